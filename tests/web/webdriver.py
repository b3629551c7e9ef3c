"""A small client of the W3C WebDriver protocol over chromedriver, with the standard library only."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriverError(Exception):
    pass


class Browser:
    """Headless Chromium driven through chromedriver; one session, one tab."""

    def __init__(self, width=1100, height=800):
        self.port = free_port()
        # The profile, and the scratch folders the browser makes in TMPDIR, in one folder that
        # close removes: a browser ended before its own clean-up leaves nothing elsewhere.
        self.scratch = tempfile.mkdtemp(prefix="dama-chromium-")
        self.profile = os.path.join(self.scratch, "profile")
        os.mkdir(os.path.join(self.scratch, "tmp"))
        self.driver = subprocess.Popen(
            ["chromedriver", f"--port={self.port}", "--allowed-ips=127.0.0.1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, TMPDIR=os.path.join(self.scratch, "tmp")))
        self.base = f"http://127.0.0.1:{self.port}"
        self._wait_for_driver()
        args = ["--headless=new", f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
                "--disable-gpu", "--no-first-run"]
        # Chromium's sandbox cannot start as root; an ordinary user keeps it.
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:loggingPrefs": {"browser": "ALL"},
            "goog:chromeOptions": {"binary": shutil.which("chromium") or "chromium", "args": args}}}}
        self.session = self._call("POST", "/session", caps)["sessionId"]

    def _wait_for_driver(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            try:
                urllib.request.urlopen(self.base + "/status", timeout=1).read()
                return
            except OSError:
                time.sleep(0.1)
        raise WebDriverError("chromedriver did not start")

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            raise WebDriverError(error.read().decode(errors="replace")) from None

    def _session(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def open(self, url):
        self._session("POST", "/url", {"url": url})

    def reload(self):
        self._session("POST", "/refresh", {})

    def new_tab(self):
        """Opens a tab and gives its handle; the session stays in the tab it was in."""
        return self._session("POST", "/window/new", {"type": "tab"})["handle"]

    def tab(self):
        return self._session("GET", "/window")

    def switch_to(self, handle):
        self._session("POST", "/window", {"handle": handle})

    def close_tab(self):
        self._session("DELETE", "/window")

    def window(self, width, height):
        self._session("POST", "/window/rect", {"width": width, "height": height})

    def run(self, script, *args):
        return self._session("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """The script's last argument is the callback that gives its result."""
        return self._session("POST", "/execute/async", {"script": script, "args": list(args)})

    def cdp(self, command, params=None):
        """A command of the DevTools protocol: network conditions, touch, device metrics."""
        return self._session("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def element(self, css):
        found = self._session("POST", "/element", {"using": "css selector", "value": css})
        return next(iter(found.values()))

    def type_into(self, css, text):
        """Focuses the element and types the text, or names the file for a file input."""
        self._session("POST", f"/element/{self.element(css)}/value", {"text": text})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self._session("GET", "/screenshot")))

    def pointer(self, actions):
        self._session("POST", "/actions", {"actions": [
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})

    def keys(self, actions):
        self._session("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def close(self):
        try:
            self._session("DELETE", "")
        except (WebDriverError, OSError):
            pass
        self.driver.terminate()
        try:
            self.driver.wait(10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        shutil.rmtree(self.scratch, ignore_errors=True)
