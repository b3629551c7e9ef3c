"""dama-engine in a browser page: the engine built with emscripten as the game is, run in
headless Chromium on as many threads as it is asked for; prints the tool's lines as it gives
them and ends with its exit status. The page is served with the headers that isolate it, so
that its threads have shared memory.

    cmake --build build-web --target dama-engine
    python3 tests/web/bench.py build-web/bench [COMMAND] [options...]

COMMAND is bench unless another of the tool's commands is named (search, think, ...):

    taskset -c 0-3 python3 tests/web/bench.py build-web/bench bench --threads 4
    python3 tests/web/bench.py build-web/bench search start --style normal --depth 17 --threads 4
    python3 tests/web/bench.py build-web/bench think --time 10 --threads 4
"""
import functools
import http.server
import json
import os
import sys
import threading
import time

import webdriver

# Threads: the workers made before the program starts, one for each thread a search may use
# (the --threads asked for, or every core the browser offers).
PAGE = """<!DOCTYPE html><meta charset="utf-8"><title>bench</title>
<script>
window.lines = [];
const asked = %s;
const threads = asked.indexOf('--threads');
window.Module = {
  print: t => lines.push(t), printErr: t => lines.push(t),
  threadPool: threads >= 0 ? Number(asked[threads + 1]) : navigator.hardwareConcurrency,
  // Started once its threads' workers are loaded: it makes its threads before any of its waits
  // gives the page a turn in which a worker could load.
  noInitialRun: true,
  onRuntimeInitialized: function start() {
    if (!Module.PThread.unusedWorkers.every(worker => worker.loaded)) return setTimeout(start, 10);
    Module.callMain(asked);
  },
  // The program's status. A wait that hands the thread to the page returns from main too, and
  // emscripten takes that for an end: while the program is so parked (Asyncify's data held)
  // it is not one.
  quit: (status, thrown) => {
    if (!Asyncify.currData) window.exitStatus = status;
    throw thrown;
  },
};
</script><link rel="icon" href="data:,"><script src="dama-engine.js"></script>"""

COMMANDS = ("bench", "search", "think", "perft", "selfplay", "moves")


def main():
    folder = os.path.abspath(sys.argv[1])
    arguments = sys.argv[2:]
    if not arguments or arguments[0] not in COMMANDS:
        arguments = ["bench"] + arguments

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm"}

        def end_headers(self):
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            super().end_headers()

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
            lines, status = browser.run(
                "return [window.lines, typeof window.exitStatus === 'number' ? exitStatus : null];")
            for line in lines[shown:]:
                print(line, flush=True)
            shown = len(lines)
            if status is not None:
                return status
            time.sleep(0.5)
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
