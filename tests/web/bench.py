"""dama-engine's bench in a browser page: the engine built with emscripten as the game is,
run in headless Chromium; prints the bench's lines as it gives them.

    cmake --build build-web --target dama-engine
    python3 tests/web/bench.py build-web/bench [bench options...]
"""
import functools
import http.server
import json
import os
import sys
import threading
import time

import webdriver

PAGE = """<!DOCTYPE html><meta charset="utf-8"><title>bench</title>
<script>
window.lines = [];
window.Module = {arguments: %s, print: t => lines.push(t), printErr: t => lines.push(t)};
</script><link rel="icon" href="data:,"><script src="dama-engine.js"></script>"""


def is_last(line):
    """The bench's totals: the nodes a second of both styles, or of the one asked for."""
    return '"nps"' in line and ('"style"' not in line or "--style" in sys.argv)


def main():
    folder = os.path.abspath(sys.argv[1])
    arguments = ["bench"] + sys.argv[2:]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            if self.path.startswith("/bench.html"):
                body = (PAGE % json.dumps(arguments)).encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            else:
                super().do_GET()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = webdriver.Browser()
    try:
        browser.open(f"http://127.0.0.1:{server.server_port}/bench.html")
        shown = 0
        while True:
            lines = browser.run("return window.lines;")
            for line in lines[shown:]:
                print(line, flush=True)
                if is_last(line):
                    return 0
            shown = len(lines)
            time.sleep(0.5)
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
