"""The computer's threads on the web page, in headless Chromium: the page isolated by its
service worker (or by a server's own headers) thinks on every core, the page that cannot be
isolated plays on one thread and says so, and both search as the native program does on one.

    python3 threads_test.py <site folder> <web dama-engine folder> <native dama-engine> [tests...]

The web dama-engine folder holds dama-engine.js, .wasm and .worker.js, the tool built for the
page as the game is (cmake --build <web tree> --target dama-engine); its searches run in a page
of the site, under the site's service worker, set up for threads by the site's isolation.js.
"""
import json
import os
import subprocess
import sys
import unittest
import urllib.request

import page_test
import webdriver
from page_test import Page, Site, wait_for

ENGINE_FOLDER = None
NATIVE = None
SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/serve-web.py")

# A handful of positions of both styles, an ending of kings and a capture under way, each
# deep enough that the threads split the work many times over.
SEARCHES = [
    ["start", "--style", "normal", "--depth", "14"],
    ["W:Wa1,c1,e1,g1,b2,d2,f2,a3,c3,f4:Be5,b6,h6,a7,c7,e7,b8,d8,f8,h8", "--style", "normal",
     "--depth", "14"],
    ["W:Wa1,c1,e1,g1,f2,c5,h6:Bg3,d4,h4,a5,f6,a7,f8,h8", "--style", "zrava", "--depth", "16"],
    ["W:Wa1,g1,Kd8:BKe1,a3,g3", "--style", "normal", "--depth", "11"],
    ["W:Wa1,c1,e1,g1,b2,Kd4:Bc5,e5,b6,a7,c7,e7,b8,d8,f8,h8", "--continue", "d4",
     "--style", "normal", "--depth", "14"],
]

# The tool in a page of the site: as many threads as asked for when the page is isolated, else
# the one isolation.js allows; its lines, then its exit status.
ENGINE_PAGE = """<!DOCTYPE html><meta charset="utf-8"><title>dama-engine</title>
<link rel="icon" href="data:,"><script src="isolation.js"></script>
<script>
const asked = JSON.parse(decodeURIComponent(location.search.slice(1)));
const threads = DamaIsolation.isolated ? asked.threads : DamaIsolation.threads;
window.result = {lines: [], errors: [], threads, isolated: DamaIsolation.isolated};
// A browser without Atomics.waitAsync, as some still are.
if (asked.withoutWaitAsync) delete Atomics.waitAsync;
window.Module = {
  noInitialRun: true,
  onRuntimeInitialized: function start() {
    if (!Module.PThread.unusedWorkers.every(worker => worker.loaded)) return setTimeout(start, 10);
    Module.callMain(['search'].concat(asked.search, ['--threads', String(threads)]));
  },
  print: text => result.lines.push(text),
  printErr: text => result.errors.push(text),
  // Not an end while the program waits with its thread handed to the page (as bench.py).
  quit: (status, thrown) => {
    if (Asyncify.currData) throw thrown;
    result.workers = Module.PThread.runningWorkers.length;
    result.status = status;
    throw thrown;
  },
  instantiateWasm: (imports, done) => {
    fetch('dama-engine.wasm').then(response => response.arrayBuffer())
      .then(bytes => WebAssembly.instantiate(DamaIsolation.wasm(bytes), imports))
      .then(made => done(made.instance, made.module), error => { result.status = String(error); });
    return {};
  },
};
DamaIsolation.prepare(Module);
if (DamaIsolation.isolated) Module.threadPool = threads;
</script><script src="dama-engine.js"></script>"""

ENGINE_FILES = ("dama-engine.js", "dama-engine.wasm", "dama-engine.worker.js")


def native_lines(search):
    run = subprocess.run([NATIVE, "search"] + search + ["--threads", "1"], capture_output=True,
                         text=True, check=True)
    return run.stdout.splitlines()


class EngineSite(Site):
    """The site with the web dama-engine and its page beside the game's files."""

    def __init__(self, **site):
        super().__init__(**site)
        for name in ENGINE_FILES:
            os.symlink(os.path.join(ENGINE_FOLDER, name), os.path.join(self.folder, name))
        with open(os.path.join(self.folder, "engine.html"), "w") as f:
            f.write(ENGINE_PAGE)


class Threads(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.native = [native_lines(search) for search in SEARCHES]
        cls.browser = webdriver.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.sites = []

    def tearDown(self):
        for site in self.sites:
            site.close()

    def site(self, **what):
        site = EngineSite(**what)
        self.sites.append(site)
        return site

    def started(self, url):
        """The game's page opened and started: whether it is isolated, its workers, the status
        line about threads."""
        if url:
            self.browser.open(url)
        wait_for("the game to start", lambda: self.browser.run(
            "return !!(window.Module && Module.calledRun)"), timeout=60)
        return self.browser.run("""
            const line = document.getElementById('status-threads');
            return {isolated: self.crossOriginIsolated, pool: Module.threadPool,
                    cores: navigator.hardwareConcurrency, threads: line && line.textContent};""")

    def searches_as_one_thread(self, site, threads, searches=range(len(SEARCHES)), **page):
        """Each search (by its index in SEARCHES) in the tool's page, asking for threads, with
        what page says of the browser: its lines are the native program's on one thread.
        Returns how each page ran: (isolated, threads, the workers of its threads)."""
        ran = []
        for search, native in ((SEARCHES[i], self.native[i]) for i in searches):
            with self.subTest(search=" ".join(search)):
                asked = json.dumps({"search": search, "threads": threads, **page})
                self.browser.open(site.url + "engine.html?" + urllib.request.quote(asked))
                result = wait_for("the search", lambda: self.browser.run(
                    "return window.result && 'status' in result && result;"), timeout=300, step=0.2)
                self.assertEqual(result["status"], 0, result["errors"])
                self.assertEqual(result["lines"], native)
                ran.append((result["isolated"], result["threads"], result["workers"]))
        return ran

    def test_isolated_by_the_service_worker_the_page_thinks_on_every_core(self):
        site = self.site()
        page = self.started(site.url)
        # A first visit loads itself again for the worker's headers; every core has a worker.
        self.assertEqual(page, {"isolated": True, "pool": page["cores"], "cores": page["cores"],
                                "threads": None})
        # So does a later visit, and a reload that passes the worker by.
        self.assertTrue(self.started(site.url)["isolated"])
        self.browser.reload()
        self.assertTrue(self.started(None)["isolated"])
        self.assertEqual(self.searches_as_one_thread(site, 4), [(True, 4, 4)] * len(SEARCHES))
        # Where the browser has no Atomics.waitAsync, the page's thread waits by its timers.
        self.assertEqual(self.searches_as_one_thread(site, 4, (3, 4), withoutWaitAsync=True),
                         [(True, 4, 4)] * 2)

    def test_without_a_service_worker_the_page_plays_on_one_thread(self):
        site = self.site(without=("sw.js",))
        page = self.started(site.url)
        self.assertFalse(page["isolated"])
        self.assertEqual(page["pool"], 0)
        self.assertIn("one thread", page["threads"])
        # It plays: the board is drawn and a move is made.
        game = Page(self.browser, site.url)
        self.assertEqual(game.open_board(reload=None), page_test.START)
        game.click(*page_test.PLAYER_PLAYER)
        game.click_square("c3")
        game.click_square("d4")
        wait_for("the move", lambda: game.board().get("d4") == "w")
        self.assertEqual(self.searches_as_one_thread(site, 4), [(False, 1, 0)] * len(SEARCHES))

    def test_a_server_that_sends_the_headers_isolates_the_first_load(self):
        site = self.site(without=("sw.js",))
        site.stop()
        port = webdriver.free_port()
        server = subprocess.Popen([sys.executable, SERVER, site.root, "--port", str(port)],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            self.assertIn(f"http://127.0.0.1:{port}/", server.stdout.readline())
            url = f"http://127.0.0.1:{port}/dama/"
            for name, kind in (("", "text/html"), ("dama.worker.js", "text/javascript"),
                               ("dama.wasm", "application/wasm")):
                with urllib.request.urlopen(url + name) as response:
                    headers = response.headers
                    self.assertEqual((headers["Cross-Origin-Opener-Policy"],
                                      headers["Cross-Origin-Embedder-Policy"],
                                      headers["Content-Type"].split(";")[0]),
                                     ("same-origin", "require-corp", kind))
            # The site has no service worker: only the headers isolate it.
            page = self.started(url)
            self.assertEqual((page["isolated"], page["pool"], page["threads"]),
                             (True, page["cores"], None))
            # A port in use is said in a line, with status 2.
            taken = subprocess.run([sys.executable, SERVER, site.root, "--port", str(port)],
                                   capture_output=True, text=True, timeout=30)
            self.assertEqual(taken.returncode, 2)
            self.assertIn(f"cannot serve at 127.0.0.1:{port}", taken.stderr)
        finally:
            server.terminate()
            server.wait()
            server.stdout.close()


if __name__ == "__main__":
    page_test.SITE = os.path.abspath(sys.argv[1])
    ENGINE_FOLDER = os.path.abspath(sys.argv[2])
    NATIVE = os.path.abspath(sys.argv[3])
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
