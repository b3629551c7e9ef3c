"""The game's web page in headless Chromium: served from 127.0.0.1 under a sub-path as any
static server would, played with real pointer, touch and key events through WebDriver.

    python3 page_test.py <site folder> <dama-engine> [screenshot folder [test names...]]

dama-engine is the native tool, whose pdn and dat the page's PDN must equal; axe-core comes
from scripts/deps.sh (or DAMA_AXE names axe.min.js).
"""
import functools
import gzip
import http.server
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import webdriver

SITE = None
ENGINE = None
SHOTS = None
AXE = os.environ.get("DAMA_AXE") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "dama/npm/node_modules/axe-core/axe.min.js")

# Palette colours as the canvas shows them.
DARK_SQUARE = (170, 85, 0)
LIGHT_SQUARE = (255, 170, 0)

FILES = "abcdefgh"


def square_centre(name):
    """Screen pixel at the middle of a square, the board seen from White's side."""
    f, r = FILES.index(name[0]), int(name[1]) - 1
    return 40 + 50 * f + 25, 30 + 50 * (7 - r) + 25


def square_sample(name):
    """A pixel of the square's piece up and left of the middle, clear of the game's pointer
    after a click on the middle."""
    x, y = square_centre(name)
    return x - 6, y - 6


def dark(name):
    return (FILES.index(name[0]) + int(name[1]) - 1) % 2 == 0


DARK_SQUARES = [f + str(r) for r in range(1, 9) for f in FILES if dark(f + str(r))]
START = {s: "w" for s in DARK_SQUARES if int(s[1]) <= 3}
START.update({s: "b" for s in DARK_SQUARES if int(s[1]) >= 6})


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class SlowHandler(QuietHandler):
    """Sends at most RATE bytes a second, in small pieces, as a slow line does."""
    RATE = 250000

    def copyfile(self, source, outputfile):
        while piece := source.read(self.RATE // 20):
            outputfile.write(piece)
            outputfile.flush()
            time.sleep(0.05)


class GzipHandler(QuietHandler):
    """Sends every file gzipped, as a static host does: a file compressed beforehand with its
    Content-Length, or (chunked) compressed on the fly without a length."""
    chunked = False

    def do_GET(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().do_GET()
        with open(path, "rb") as f:
            body = gzip.compress(f.read())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        if self.chunked:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        for at in range(0, len(body), 16384):
            piece = body[at:at + 16384]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece) if self.chunked else piece)
        if self.chunked:
            self.wfile.write(b"0\r\n\r\n")


class ChunkedGzipHandler(GzipHandler):
    protocol_version = "HTTP/1.1"
    chunked = True


class Site:
    """The site served at http://127.0.0.1:<port>/dama/ from a folder of links to its files,
    leaving out those named, over a slow line if asked (or by another handler). Each Site is an
    origin of its own: its own storage and service worker."""

    def __init__(self, without=(), slow=False, copied=False, handler=None):
        self.root = tempfile.mkdtemp(prefix="dama-site-")
        self.folder = os.path.join(self.root, "dama")
        os.mkdir(self.folder)
        for name in os.listdir(SITE):
            if name not in without:
                (shutil.copy if copied else os.symlink)(os.path.join(SITE, name), os.path.join(self.folder, name))
        handler = functools.partial(handler or (SlowHandler if slow else QuietHandler), directory=self.root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/dama/"

    def new_build(self):
        """The site as the next build leaves it: one file changed (the page marks itself), and
        the service worker written again, as the build writes it."""
        with open(os.path.join(self.folder, "page.js"), "a") as f:
            f.write("\ndocument.documentElement.dataset.build = 'new';\n")
        with open(os.path.join(self.folder, "sw.js")) as f:
            files = re.search(r"const FILES = \[(.*)\];", f.read()).group(1).replace("'", "").split(", ")
        web = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../platform/web")
        subprocess.run(["cmake", f"-DSITE={self.folder}", f"-DTEMPLATE={web}/sw.js", "-DFILES=" + ";".join(files),
                        "-P", f"{web}/site_version.cmake"], check=True)
        # Later than anything already fetched: the server answers If-Modified-Since by the second.
        later = time.time() + 5
        for name in ("page.js", "sw.js"):
            os.utime(os.path.join(self.folder, name), (later, later))

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def close(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


def wait_for(what, check, timeout=20.0, step=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(step)


class Page:
    """The game's page in the browser: the canvas read back as screen pixels, clicks and
    keys at screen pixels whatever the scale."""

    def __init__(self, browser, url):
        self.browser = browser
        self.url = url

    def pixels(self, points):
        return [tuple(p) for p in self.browser.run(
            "const c = document.getElementById('screen').getContext('2d');"
            "return arguments[0].map(([x, y]) => Array.from(c.getImageData(x, y, 1, 1).data).slice(0, 3));",
            [list(p) for p in points])]

    def board(self):
        """Each dark square: '' empty, 'w' a white piece, 'b' a black one, '?' anything else."""
        def kind(rgb):
            if rgb == DARK_SQUARE:
                return ""
            bright = sum(rgb)
            return "w" if bright > 500 else "b" if bright < 200 else "?"
        colours = self.pixels([square_sample(s) for s in DARK_SQUARES])
        return {s: kind(c) for s, c in zip(DARK_SQUARES, colours) if kind(c)}

    def canvas_box(self):
        return self.browser.run(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height, window.innerWidth, window.innerHeight];")

    def at(self, x, y):
        left, top, width, height, _, _ = self.canvas_box()
        return {"type": "pointerMove", "duration": 0, "origin": "viewport",
                "x": int(left + (x + 0.5) * width / 640), "y": int(top + (y + 0.5) * height / 480)}

    def click(self, x, y, button=0):
        self.browser.pointer([self.at(x, y), {"type": "pointerDown", "button": button},
                              {"type": "pause", "duration": 60}, {"type": "pointerUp", "button": button}])
        time.sleep(0.5)  # at a person's pace: the game takes its time over a chosen piece

    def click_square(self, name, button=0):
        self.click(*square_centre(name), button=button)

    def key(self, value):
        self.browser.keys([{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}])

    def open_board(self, reload=False):
        """Loads the page (or reloads it, or with None takes it as it is) and skips the intro
        with the space bar; returns the board drawn."""
        if reload:
            self.browser.reload()
        elif reload is not None:
            self.browser.open(self.url)
        wait_for("the intro", lambda: self.browser.run(
            "return !!(window.Module && Module.calledRun)"))
        # The intro's emblem covers the board's middle; the panel's light squares show once it
        # has gone and the board is drawn.
        wait_for("the intro to show", lambda: self.pixels([(320, 240)])[0] != (0, 0, 0))
        self.key(" ")
        def drawn():
            board = self.board()
            # An empty dark square tells the board from the black screen of the intro's end.
            return board if len(board) < len(DARK_SQUARES) and "?" not in board.values() else None
        return wait_for("the board", drawn)

    def first_move(self):
        """A two-player game begun with White's c3-d4; the board after it."""
        self.open_board()
        self.click(*PLAYER_PLAYER)
        self.click_square("c3")
        self.click_square("d4")
        return wait_for("White's move", lambda: (lambda b: b if b.get("d4") == "w" else None)(self.board()))

    def download(self):
        """The text "Stáhnout PDN" gives."""
        return self.browser.run_async("""
            const done = arguments[0];
            const click = HTMLAnchorElement.prototype.click;
            HTMLAnchorElement.prototype.click = function () {
              HTMLAnchorElement.prototype.click = click;
              fetch(this.href).then(r => r.text()).then(done);
            };
            document.getElementById('download').click();""")

    def state_line(self):
        return self.browser.run("return document.getElementById('state').textContent;")

    def ended(self):
        return self.browser.run("return document.body.dataset.ended || null;")

    def shot(self, name):
        if SHOTS:
            self.browser.screenshot(os.path.join(SHOTS, name + ".png"))


# The panel's buttons, at the middle of their boxes.
PLAYER_PLAYER, PLAYER_COMPUTER, COMPUTER_PLAYS = (545, 369), (545, 388), (535, 134)
# Where White's move text shows while the board is seen from White's side.
# Every text the loading line shows, noted in loadingSeen from the page's first moment on.
NOTE_LOADING = """
    window.loadingSeen = [];
    document.addEventListener('DOMContentLoaded', () => {
      const text = document.getElementById('loading-text');
      new MutationObserver(() => loadingSeen.push(text.textContent))
        .observe(text, {childList: true, characterData: true, subtree: true});
    });"""

WHITE_MOVE_TEXT = [(x, y) for x in range(530, 590, 2) for y in range(79, 90, 2)]


def saved_board(data):
    """The board of a saved game in the desktop's layout, checked whole: field 23 is the
    take-back record's length in decimal, the file ends in the check number u - 884."""
    digits = 0
    while chr(data[23 + digits]).isdigit():
        digits += 1
    u = int(bytes(data[23:23 + digits]))
    check = str(u - 884).encode()
    assert len(data) == 115 + digits + u + len(check), "the file's length"
    assert bytes(data[-len(check):]) == check, "the check number"
    board = data[31 + digits:114 + digits]
    kinds = {1: "w", 2: "w", 5: "b", 6: "b"}
    return {s: kinds[board[9 + 8 * (int(s[1]) - 1) + FILES.index(s[0])]] for s in DARK_SQUARES
            if board[9 + 8 * (int(s[1]) - 1) + FILES.index(s[0])] in kinds}


def engine_pdn(saved):
    """What dama-engine pdn prints for the saved game's bytes."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "TARVIK.DAT")
        with open(path, "wb") as f:
            f.write(bytes(saved))
        return subprocess.run([ENGINE, "pdn", path], check=True, capture_output=True, text=True).stdout


def engine_dat(source):
    """The saved game's bytes dama-engine dat makes of a position or a PDN file."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "TARVIK.DAT")
        subprocess.run([ENGINE, "dat", source, "-o", path], check=True, capture_output=True)
        with open(path, "rb") as f:
            return list(f.read())


# The panel's buttons as the game's hit boxes see them: inside the frame, the arrows down to 279.
BUTTONS = {
    "hráč-hráč": (500, 361, 590, 377), "hráč-PC": (500, 380, 590, 396), "turnaj": (500, 399, 590, 415),
    "normál": (500, 295, 590, 311), "žravá": (500, 314, 590, 330), "hraj PC": (480, 126, 590, 142),
    "nová hra": (480, 146, 590, 162), "rotace": (480, 166, 590, 182), "vrať tah": (480, 186, 590, 202),
    "<<": (480, 238, 510, 260), ">>": (560, 238, 590, 260), "konec": (480, 106, 590, 122),
}


def hit(box, x, y, arrow):
    x1, y1, x2, y2 = box
    return x1 + 1 <= x <= x2 - 1 and y1 + 1 <= y <= (279 if arrow else y2 - 1)


def distance(box, x, y):
    x1, y1, x2, y2 = box
    dx, dy = max(x1 + 1 - x, 0, x - (x2 - 1)), max(y1 + 1 - y, 0, y - (y2 - 1))
    return (dx * dx + dy * dy) ** 0.5


def mirrored(board):
    return {FILES[7 - FILES.index(s[0])] + str(9 - int(s[1])): v for s, v in board.items()}


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site()
        cls.browser = webdriver.Browser(width=1000, height=800)
        cls.page = Page(cls.browser, cls.site.url)

    def setUp(self):
        self.browser.window(1000, 800)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def fresh(self, **site):
        """A site of its own (an origin with nothing stored), closed after the test."""
        fresh = Site(**site)
        self.addCleanup(fresh.close)
        return Page(self.browser, fresh.url)

    def test_game_through_reloads(self):
        page = self.page
        board = page.open_board()
        page.shot("first-screen")
        self.assertEqual(board, START)
        # Dark and light squares where nothing stands, at the screen's own pixels.
        self.assertEqual(page.pixels([square_sample("b4"), square_sample("a4")]), [DARK_SQUARE, LIGHT_SQUARE])

        # Two people first, to a quiet position where the computer has many answers.
        page.click(*PLAYER_PLAYER)
        self.assertEqual(page.browser.run("return Module.speaker && Module.speaker.context.state"), "running",
                         "the first key or click starts the sound")
        empty_text = page.pixels(WHITE_MOVE_TEXT)
        # The right button takes back a chosen piece.
        page.click_square("g3")
        self.assertNotEqual(page.pixels(WHITE_MOVE_TEXT), empty_text, "the chosen piece is written")
        # The choice beeps through the page's speaker, which is silent again afterwards.
        self.assertEqual(page.browser.run(
            "const s = Module.speaker; return [s.oscillator.frequency.value, s.gain.gain.value];"), [5000, 0])
        page.click_square("g3", button=2)
        self.assertEqual(page.pixels(WHITE_MOVE_TEXT), empty_text, "the right button took it back")
        for start, end in (("c3", "d4"), ("b6", "a5")):
            page.click_square(start)
            page.click_square(end)
        page.click(*PLAYER_COMPUTER)
        page.click_square("g3")
        page.click_square("h4")
        def moved_to(square):
            board = page.board()
            return board if board.get(square) == "w" else None
        moved = wait_for("White's move", lambda: moved_to("h4"))
        self.assertEqual(len(moved), 24)

        # The computer thinks for its full 10 s; the page stays live and the hourglass, which
        # turns about once a second, is seen turning before the computer has moved. A page that
        # waited for the thought would answer the first read only with the computer's move made.
        page.browser.pointer([page.at(560, 400)])
        hourglass = set()
        for _ in range(30):
            hourglass.add(tuple(page.pixels([(560 + dx, 400 + dy) for dx in range(1, 12, 2) for dy in range(1, 15, 2)])))
            if len(hourglass) > 1:
                break
            time.sleep(0.2)
        self.assertGreater(len(hourglass), 1, "the hourglass turns")
        self.assertEqual(page.board(), moved, "the page answers while the computer still thinks")
        page.shot("thinking")

        # Every move is kept at once: a reload in the middle of the thought loses only the thought.
        # The computer thinks again for Black; a click on a black man does nothing meanwhile, and
        # a key ends its thought at once.
        self.assertEqual(page.open_board(reload=True), moved)
        wait_for("the computer's thought again", lambda: "přemýšlí" in page.state_line())
        page.click_square("f6")
        page.click_square("g5")
        self.assertEqual(page.board(), moved, "the computer is thinking")
        page.key("x")
        # Thinking on, the computer would answer only 8.5 s later.
        answered = wait_for("the computer's answer", lambda: (lambda b: b if b != moved else None)(page.board()),
                            timeout=7)
        self.assertEqual(sum(v == "b" for v in answered.values()), 12)
        wait_for("White's turn, the player's", lambda: "bílý" in page.state_line())
        page.shot("answered")
        self.assertEqual(page.open_board(reload=True), answered)

        # Esc: the farewell, then the page says the game is kept.
        page.key("\ue00c")
        wait_for("the end of the game", page.ended, timeout=30)
        self.assertEqual(page.ended(), "0")
        self.assertIn("uložena", page.browser.run("return document.getElementById('message').innerText"))
        page.shot("saved")
        saved = page.browser.run("return Array.from(FS.readFile('/dama/TARVIK.DAT'));")
        self.assertEqual(saved_board(saved), answered, "the saved game in the desktop's layout")
        # The move list and the download are dama-engine's PDN of the stored bytes.
        pdn = engine_pdn(saved)
        self.assertIn("1. c3-d4 b6-a5 2. g3-h4", pdn)
        self.assertEqual(page.browser.run("return document.getElementById('moves').textContent;"),
                         pdn.split("\n\n", 1)[1].strip())
        self.assertEqual(page.download(), pdn)
        # "Hrát znovu" has the focus, and Enter starts again.
        self.assertEqual(page.browser.run("return document.activeElement.id;"), "again")
        page.key("\ue007")
        wait_for("the page again", lambda: not page.ended() and page.browser.run(
            "return !!(window.Module && Module.calledRun)"))
        self.assertEqual(page.open_board(), answered)

    def assert_whole_game_shown(self, scale, name):
        """The canvas at the scale, inside the window beside the page's controls, and nothing
        to scroll."""
        def fitted():
            left, top, w, h, inner_w, inner_h = self.page.canvas_box()
            return abs(w - 640 * scale) < 0.6 and abs(h - 480 * scale) < 0.6 and (left, top, w, h, inner_w, inner_h)
        left, top, w, h, inner_w, inner_h = wait_for(f"the canvas at {scale:.4f}", fitted)
        self.assertTrue(left >= 0 and top >= 0 and left + w <= inner_w + 0.5 and top + h <= inner_h + 0.5)
        side = self.browser.run("const r = document.getElementById('side').getBoundingClientRect();"
                                "return [r.left, r.top, r.right, r.bottom];")
        self.assertTrue(side[0] >= left + w - 0.5 or side[1] >= top + h - 0.5, "the controls are beside the game")
        self.assertTrue(self.browser.run(
            "const e = document.scrollingElement;"
            "return e.scrollHeight <= innerHeight && e.scrollWidth <= innerWidth;"), "nothing to scroll")
        self.page.shot(name)

    def test_the_game_fills_any_window(self):
        page = self.page
        page.open_board()
        # Window sizes with their page areas (headless Chromium keeps 143 pixels of a window's
        # height for itself), and the scale: whole where it is 85 % of what fits, else what fits
        # beside a 180-pixel column of controls.
        for width, height, scale in ((800, 600, 457 / 480), (1280, 800, 657 / 480), (1920, 1080, 937 / 480),
                                     (1500, 1250, 2)):
            self.browser.window(width, height)
            self.assert_whole_game_shown(scale, f"window-{width}x{height}")
        self.assertEqual(self.browser.run(
            "const s = getComputedStyle(document.getElementById('screen'));"
            "return [s.cursor, s.imageRendering, getComputedStyle(document.body).backgroundColor];"),
            ["none", "pixelated", "rgb(0, 0, 0)"])
        # Alt+Enter switches full screen and back, the game shown whole each time.
        for full in (True, False):
            page.browser.keys([{"type": "keyDown", "value": "\ue00a"}, {"type": "keyDown", "value": "\ue007"},
                               {"type": "keyUp", "value": "\ue007"}, {"type": "keyUp", "value": "\ue00a"}])
            wait_for(f"full screen {full}", lambda: page.browser.run(
                "return !!document.fullscreenElement") == full)
            time.sleep(0.3)
            left, top, w, h, inner_w, inner_h = page.canvas_box()
            self.assertTrue(left >= 0 and top >= 0 and left + w <= inner_w + 0.5 and top + h <= inner_h + 0.5)

    def test_phones_touch(self):
        page = self.fresh()
        self.addCleanup(self.browser.cdp, "Emulation.clearDeviceMetricsOverride")
        self.addCleanup(self.browser.cdp, "Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

        def phone(width, height):
            self.browser.cdp("Emulation.setDeviceMetricsOverride",
                             {"width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})

        # Portrait: the game as wide as the screen, the controls under it, a word to turn it.
        phone(390, 844)
        page.open_board()
        self.assert_whole_game_shown(390 / 640, "phone-portrait")
        self.assertTrue(self.browser.run("return !document.getElementById('turn').hidden;"))
        # Landscape: as high as the screen.
        phone(844, 390)
        self.assert_whole_game_shown(390 / 480, "phone-landscape")
        self.assertTrue(self.browser.run("return document.getElementById('turn').hidden;"))

        def touch(x, y, hold=0.05, pause=0.5):
            left, top, width, height, _, _ = page.canvas_box()
            point = {"x": left + (x + 0.5) * width / 640, "y": top + (y + 0.5) * height / 480}
            self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
            time.sleep(hold)
            self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            time.sleep(pause)

        def tap(square):
            touch(*square_centre(square))

        def tapped():
            return tuple(self.browser.run("const t = Module.lastTap; return [t.x, t.y, t.button];"))

        # Two people; a long press drops the chosen piece, taps play C3-D4.
        touch(*PLAYER_PLAYER)
        empty_text = page.pixels(WHITE_MOVE_TEXT)
        tap("c3")
        self.assertNotEqual(page.pixels(WHITE_MOVE_TEXT), empty_text, "the tap chose the piece")
        touch(*square_centre("e5"), hold=0.8)
        self.assertEqual(tapped()[2], 2, "a long press is the right button")
        self.assertEqual(page.pixels(WHITE_MOVE_TEXT), empty_text, "the long press dropped it")
        tap("c3")
        tap("d4")
        played = wait_for("C3-D4", lambda: (lambda b: b if b.get("d4") == "w" else None)(page.board()))
        self.assertNotIn("c3", played)
        self.assertEqual(self.browser.run("return document.getElementById('moves').textContent;"), "1. c3-d4 *")
        # A tap a finger's width beside "rotace" still turns the board.
        touch(596, 174)
        wait_for("the board turned", lambda: page.board() == mirrored(played))
        self.assertTrue(self.browser.run("return scrollX === 0 && scrollY === 0 && visualViewport.scale === 1;"))
        page.shot("phone-touch")

        # Taps at random places around each button, nearer to it than to any other and within
        # 20 CSS pixels (a finger's reach) of its box, land on it. "konec" ends the game: last.
        reach = 20 * 640 / page.canvas_box()[2]
        rng = random.Random(19)
        for name, box in BUTTONS.items():
            arrow = name in ("<<", ">>")
            others = [b for n, b in BUTTONS.items() if n != name]
            for _ in range(2):
                while True:
                    x = rng.randint(box[0] - int(reach), box[2] + int(reach))
                    y = rng.randint(box[1] - int(reach), box[3] + int(reach))
                    d = distance(box, x, y)
                    if d <= reach and all(d + 2 < distance(b, x, y) for b in others) and not 40 < x < 440:
                        break
                touch(x, y, pause=0.15)
                self.assertTrue(hit(box, *tapped()[:2], arrow), f"a tap at {x},{y} near {name} gave {tapped()}")

    def test_loading_line_and_failures_to_load(self):
        # A slow line (2 Mbit/s): the loading line counts up before the game starts.
        page = self.fresh(slow=True)
        script = self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": NOTE_LOADING})
        self.addCleanup(self.browser.cdp, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        begun = time.monotonic()
        self.browser.open(page.url)
        wait_for("the game", lambda: self.browser.run("return !!(window.Module && Module.calledRun);"), timeout=60)
        print(f"\n  the game started {time.monotonic() - begun:.1f} s after the page was asked for at 2 Mbit/s",
              file=sys.stderr)
        seen = set(self.browser.run("return loadingSeen;"))
        self.assertGreater(len(seen), 3, f"the loading line counts: {seen}")
        self.assertTrue(self.browser.run("return document.getElementById('loading').hidden;"))

        # Without dama.wasm, and from a file: a message that says so, never a black page.
        for where, expected in ((self.fresh(without=("dama.wasm",)).url, "dama.wasm: HTTP 404"),
                                ("file://" + os.path.join(SITE, "index.html"), "python3 -m http.server")):
            self.browser.open(where)
            text = wait_for(where, lambda: self.browser.run(
                "const m = document.getElementById('message'); return !m.hidden && m.innerText;"), timeout=30)
            self.assertIn(expected, text)
            self.assertTrue(self.browser.run("return document.getElementById('message-english').textContent;"),
                            "an English line too")
            page.shot("no-wasm" if "404" in expected else "from-a-file")

    def test_whatever_is_stored_the_page_plays_on(self):
        page = self.fresh()
        page.open_board()
        page.click(*PLAYER_PLAYER)
        page.click_square("c3")
        page.click_square("d4")
        wait_for("the save", lambda: self.browser.run("return document.getElementById('moves').textContent;"))
        after_c3_d4 = page.board()
        good = self.browser.run("return Array.from(FS.readFile('/dama/TARVIK.DAT'));")
        # The stored entry of that game in other shapes: the game it holds, or a new game with a
        # word why; either way the next move is played and kept.
        cases = (
            ("{...e, timestamp: 'not a date'}", True, ""),
            ("{...e, timestamp: 1700000000000}", True, ""),
            ("{...e, contents: Array.from(e.contents)}", True, ""),
            ("{...e, contents: 'bytes?'}", False, "nečitelná"),
            ("42", False, "nečitelná"),
            ("{...e, contents: e.contents.slice(0, 40)}", False, "poškozená"),
        )
        for entry, keeps, message in cases:
            with self.subTest(entry=entry):
                self.assertTrue(self.browser.run_async("""
                    const [bytes, done] = arguments;
                    const e = {timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes)};
                    const open = indexedDB.open('/dama');
                    open.onsuccess = () => {
                      const t = open.result.transaction(['FILE_DATA'], 'readwrite');
                      t.objectStore('FILE_DATA').put(%s, '/dama/TARVIK.DAT');
                      t.oncomplete = () => { open.result.close(); done(true); };
                      t.onerror = () => done(false);
                    };""" % entry, good))
                board = page.open_board(reload=True)
                self.assertEqual(board, after_c3_d4 if keeps else START)
                self.assertIn(message, self.browser.run("return document.getElementById('status').textContent;"))
                page.click(*PLAYER_PLAYER)
                page.click_square("b6" if keeps else "c3")
                page.click_square("a5" if keeps else "d4")
                moved = wait_for("the move", lambda: (lambda b: b if b != board else None)(page.board()))
                wait_for("the move kept", lambda: saved_board(self.browser.run(
                    "return Array.from(FS.readFile('/dama/TARVIK.DAT'));")) == moved)
                page.shot("stored-" + "".join(c for c in entry if c.isalnum())[:24])

    def test_a_save_that_fails_is_not_called_saved(self):
        page = self.fresh()
        moved = page.first_move()
        self.assertEqual(page.open_board(reload=True), moved)
        # The saved game made read-only: no save may replace it.
        self.browser.run_async("""
            const done = arguments[0];
            const open = indexedDB.open('/dama');
            open.onsuccess = () => {
              const store = open.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
              const get = store.get('/dama/TARVIK.DAT');
              get.onsuccess = () => {
                const e = get.result;
                e.mode = 0o100444;
                store.put(e, '/dama/TARVIK.DAT').onsuccess = () => { open.result.close(); done(true); };
              };
            };""")
        self.assertEqual(page.open_board(reload=True), moved)
        page.click_square("f6")
        page.click_square("g5")
        wait_for("the word that the save failed", lambda: "nepodařilo uložit" in self.browser.run(
            "return document.getElementById('status').textContent;"))
        page.key("\ue00c")
        wait_for("the end of the game", page.ended, timeout=30)
        text = self.browser.run("return document.getElementById('message').innerText;")
        self.assertNotIn("uložena", text)
        self.assertIn("could not be saved", text)
        page.shot("save-failed")

    def test_a_browser_that_keeps_nothing(self):
        page = self.fresh()
        script = self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(window, 'indexedDB', {value: undefined});"})
        self.addCleanup(self.browser.cdp, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        page.open_board()
        self.assertIn("nic neukládá", self.browser.run("return document.getElementById('status').textContent;"))
        page.click(*PLAYER_PLAYER)
        page.click_square("c3")
        page.click_square("d4")
        wait_for("the move", lambda: page.board().get("d4") == "w")
        page.key("\ue00c")
        wait_for("the end of the game", page.ended, timeout=30)
        self.assertNotIn("uložena", self.browser.run("return document.getElementById('message').innerText;"))

    def open_game(self, page, **what):
        """Opens a game typed in or from a file; gives the board, or None when the page says
        why it cannot."""
        self.browser.run("document.getElementById('open-button').click();")
        if "text" in what:
            self.browser.type_into("#open-text", what["text"])
        else:
            self.browser.type_into("#open-file", what["file"])
        self.browser.run("window.before = true; document.querySelector('#open-form button[type=submit]').click();")
        wait_for("the page again", lambda: self.browser.run("return !window.before && !!Module.calledRun;"))
        if self.browser.run("return document.getElementById('open').open;"):
            return None
        return page.open_board(reload=None)

    def test_a_pdn_game_or_a_position_opened(self):
        page = self.fresh()
        page.open_board()
        stored = "return Array.from(FS.readFile('/dama/TARVIK.DAT'));"
        # A position typed in: the saved game dama-engine dat makes of it.
        fen = "B:Wc3,e3,g1:Bd6,f6"
        board = self.open_game(page, text=fen)
        self.assertEqual(board, {"c3": "w", "e3": "w", "g1": "w", "d6": "b", "f6": "b"})
        self.assertEqual(self.browser.run(stored), engine_dat(fen))
        # A PDN file: its game, as dat makes it, and its moves in the list.
        with tempfile.TemporaryDirectory() as folder:
            game = os.path.join(folder, "hra.pdn")
            with open(game, "w") as f:
                f.write('[GameType "29"]\n[White "Player"]\n[Black "Computer"]\n\n1. c3-d4 f6-g5 2. b2-c3 *\n')
            board = self.open_game(page, file=game)
            self.assertEqual(board.get("d4"), "w")
            self.assertEqual(board.get("g5"), "b")
            self.assertEqual(self.browser.run(stored), engine_dat(game))
            self.assertEqual(self.browser.run("return document.getElementById('moves').textContent;"),
                             "1. c3-d4 f6-g5 2. b2-c3 *")
            # A move the rules do not allow: the reason on the page, the game as it was.
            with open(game, "w") as f:
                f.write('[GameType "29"]\n\n1. c3-d4 f6-g5 2. a1-b2 *\n')
            self.assertIsNone(self.open_game(page, file=game))
            error = self.browser.run("return document.getElementById('open-error').textContent;")
            self.assertIn('hra.pdn: line 3, move 2. "a1-b2": not a legal move for White', error)
            page.shot("open-error")
            self.browser.run("document.getElementById('open-cancel').click();")
            self.assertEqual(page.open_board(reload=None), board, "the game as it was")

    def kept_files(self):
        """The names of the caches of the site's service worker and the files of each."""
        return self.browser.run_async("""
            const done = arguments[0];
            navigator.serviceWorker.ready.then(() => caches.keys()).then(names => Promise.all(
              names.filter(n => n.startsWith('dama ') && n.endsWith(' ' + location.href.replace(/[^/]*$/, '')))
                .map(n => caches.open(n).then(c => c.keys()).then(keys => [n, keys.length]))))
              .then(kept => done(navigator.serviceWorker.controller ? kept : []));""")

    def test_offline_after_the_first_visit_and_a_new_build_whole(self):
        site = Site(copied=True)
        self.addCleanup(site.close)
        page = Page(self.browser, site.url)
        page.open_board()
        wait_for("the site kept", lambda: (lambda k: len(k) == 1 and k[0][1] == 13)(self.kept_files()), timeout=20)
        site.stop()
        self.assertEqual(page.open_board(reload=True), START)
        self.assertEqual(self.browser.run("return document.title;")[:4], "dáma")
        page.shot("offline")

        # A new build on the server: the page goes on with the old files, all of them, and offers
        # the new ones; taken, they are all new and the old ones are gone.
        site = Site(copied=True)
        self.addCleanup(site.close)
        page = Page(self.browser, site.url)
        page.open_board()
        before = wait_for("the site kept", lambda: (lambda k: k if len(k) == 1 else None)(self.kept_files()),
                          timeout=20)
        site.new_build()
        page.open_board(reload=True)
        offer = wait_for("the offer of the new build", lambda: self.browser.run(
            "const b = document.querySelector('#status-update button'); return b && b.textContent;"), timeout=20)
        self.assertIn("Nová verze", offer)
        self.assertIsNone(self.browser.run("return document.documentElement.dataset.build || null;"))
        page.shot("new-build-offered")
        self.browser.run("document.querySelector('#status-update button').click();")
        wait_for("the new build", lambda: self.browser.run(
            "return document.documentElement.dataset.build || null;") == "new", timeout=20)
        kept = wait_for("the old build gone", lambda: (lambda k: k if len(k) == 1 else None)(self.kept_files()))
        self.assertNotEqual(kept[0][0], before[0][0])
        self.assertEqual(kept[0][1], 13)

    def test_accessibility(self):
        page = self.fresh()
        page.open_board()
        with open(AXE) as f:
            self.browser.run(f.read())
        check = """
            const done = arguments[0];
            axe.run(document).then(r => done(r.violations.map(v => [v.impact, v.id, v.nodes.length])));"""
        found = {}
        for view, show in (("page", ""), ("help", "document.getElementById('help-button').click();"),
                           ("open", "document.getElementById('help').close();"
                                    "document.getElementById('open-button').click();")):
            self.browser.run(show)
            found[view] = self.browser.run_async(check)
            page.shot("axe-" + view)
        print(f"\n  axe-core: {json.dumps(found, ensure_ascii=False)}", file=sys.stderr)
        for view, violations in found.items():
            self.assertEqual([v for v in violations if v[0] in ("serious", "critical")], [], view)
        # Tab leaves the game for every control of the page in turn; Enter works them.
        self.browser.run("document.getElementById('open').close(); document.getElementById('screen').focus();")
        order = []
        expected = ["play-new", "play-back", "play-pc", "help-button", "sound", "full", "open-button",
                    "marks-switch", "friend-button", "moves"]
        for _ in expected:
            page.key("\ue004")
            order.append(self.browser.run("return document.activeElement.id;"))
        self.assertEqual(order, expected)
        self.browser.run("document.getElementById('help-button').focus();")
        page.key("\ue007")
        self.assertTrue(self.browser.run("return document.getElementById('help').open;"))

    def test_sound_switch_is_remembered(self):
        page = self.fresh()
        page.open_board()
        self.browser.run("document.getElementById('sound').click();")
        page.click(*PLAYER_PLAYER)
        page.click_square("g3")
        self.assertEqual(self.browser.run("return Module.speaker.gain.gain.value;"), 0)
        page.open_board(reload=True)
        self.assertEqual(self.browser.run(
            "const b = document.getElementById('sound'); return [b.getAttribute('aria-pressed'), Module.silent];"),
            ["false", True])
        self.browser.run("document.getElementById('sound').click();")

    def test_served_compressed_or_plain(self):
        # A gzip made beforehand, sent with its length (a static host's precompressed files); a
        # gzip made on the fly, chunked, with no length; the files as they are. Each counts the
        # program's percentage up to the whole of it.
        for handler in (GzipHandler, ChunkedGzipHandler, QuietHandler):
            with self.subTest(handler=handler.__name__):
                page = self.fresh(handler=handler)
                script = self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": NOTE_LOADING})
                try:
                    self.assertEqual(page.open_board(), START)
                finally:
                    self.browser.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
                self.assertTrue(self.browser.run("return document.getElementById('message').hidden;"))
                seen = self.browser.run("return loadingSeen;")
                self.assertTrue(seen and all(" %" in text for text in seen), seen)
                self.assertIn("100 %", seen[-1])

    def test_one_game_in_one_tab(self):
        page = self.fresh()
        moved = page.first_move()
        first = self.browser.tab()
        second = self.browser.new_tab()
        self.addCleanup(self.browser.switch_to, first)
        self.browser.switch_to(second)
        try:
            self.browser.open(page.url)
            text = wait_for("the word of the other tab", lambda: self.browser.run(
                "const m = document.getElementById('message'); return !m.hidden && m.innerText;"))
            self.assertIn("v jiné kartě", text)
            self.assertFalse(self.browser.run("return !!Module.calledRun;"), "the program waits")
            page.shot("second-tab")
            # Taken over: the game of the first tab goes on here, and the first one keeps nothing.
            self.browser.run("document.getElementById('again').click();")
            self.assertEqual(page.open_board(reload=None), moved)
            page.click_square("b6")
            page.click_square("a5")
            answered = wait_for("Black's move", lambda: (lambda b: b if b.get("a5") == "b" else None)(page.board()))
            self.browser.switch_to(first)
            self.assertIn("jiná karta", self.browser.run("return document.getElementById('message').innerText;"))
            self.assertTrue(self.browser.run("return Module.storageless;"))
            self.browser.switch_to(second)
            self.assertEqual(page.open_board(reload=True), answered, "the second tab's game is kept")
        finally:
            self.browser.close_tab()

    def go_to(self, inside):
        """Arrow keys until the game's pointer is inside the box (x1, y1, x2, y2)."""
        for _ in range(40):
            x, y = self.browser.run("const p = Module.keyPointer; return [p.x, p.y];")
            x1, y1, x2, y2 = inside
            if x1 <= x <= x2 and y1 <= y <= y2:
                return
            key = ("\ue012" if x > x2 else "\ue014" if x < x1 else "\ue013" if y > y2 else "\ue015")
            self.page.key(key)
        self.fail(f"the arrows do not reach {inside}")

    def square_box(self, name):
        x, y = square_centre(name)
        return x - 24, y - 24, x + 24, y + 24

    def test_a_game_by_keys_alone(self):
        page = self.fresh()
        page.open_board()
        # The first Tab of a page just opened: from the start of the document.
        self.browser.run("const b = document.createElement('button'); document.body.prepend(b); b.focus(); b.remove();")
        page.key("\ue004")
        self.assertEqual(self.browser.run("return document.activeElement.id;"), "screen")
        self.assertEqual(self.browser.run("return getComputedStyle(document.getElementById('screen')).outlineStyle;"),
                         "solid", "a focus ring on the game")

        def enter():
            page.key("\ue007")
            time.sleep(0.5)

        self.go_to(BUTTONS["hráč-hráč"])
        enter()
        for start, end in (("c3", "d4"), ("b6", "a5")):
            self.go_to(self.square_box(start))
            enter()
            if start == "b6":
                page.key("\ue003")  # Backspace, the right button: the chosen piece dropped
                time.sleep(0.5)
                self.assertEqual(self.browser.run("return Module._dama_stav() >> 4;"), 99)
                page.key(" ")
                time.sleep(0.5)
            self.go_to(self.square_box(end))
            enter()
        played = wait_for("two moves", lambda: (lambda b: b if b.get("a5") == "b" and b.get("d4") == "w" else None)(
            page.board()))
        page.shot("keys-alone")
        self.go_to(BUTTONS["vrať tah"])
        enter()
        wait_for("the move taken back", lambda: page.board().get("b6") == "b" and "a5" not in page.board())
        self.assertEqual(played.get("d4"), "w")
        page.key("\ue00c")
        wait_for("the end of the game", page.ended, timeout=30)

    def test_controls_and_moves_inside_every_window(self):
        page = self.fresh()
        self.addCleanup(self.browser.cdp, "Emulation.clearDeviceMetricsOverride")
        self.addCleanup(self.browser.cdp, "Emulation.setTouchEmulationEnabled", {"enabled": False})
        page.open_board()
        page.click(*PLAYER_PLAYER)
        for start, end in (("c3", "d4"), ("f6", "g5"), ("g3", "h4")):
            page.click_square(start)
            page.click_square(end)
        wait_for("the move list", lambda: "g3-h4" in self.browser.run(
            "return document.getElementById('moves').textContent;"))
        controls = self.browser.run(
            "return Array.from(document.querySelectorAll('#side button, #moves'))"
            ".filter(e => e.getClientRects().length).map(e => e.id);")
        for width, height, ratio, phone in ((1024, 768, 1, False), (1024, 768, 2, False), (1366, 768, 1, False),
                                            (360, 640, 3, True), (640, 360, 3, True)):
            with self.subTest(size=f"{width}x{height}@{ratio}"):
                self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 1})
                self.browser.cdp("Emulation.setDeviceMetricsOverride",
                                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": phone})
                time.sleep(0.5)
                for name in controls:
                    box = self.browser.run("""
                        const e = document.getElementById(arguments[0]);
                        e.scrollIntoView({block: 'nearest', inline: 'nearest'});
                        const r = e.getBoundingClientRect();
                        return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];""", name)
                    left, top, right, bottom, inner_w, inner_h = box
                    self.assertTrue(left >= 0 and top >= 0 and right <= inner_w + 0.5 and bottom <= inner_h + 0.5,
                                    f"{name} at {box}")
                    if name != "moves":
                        self.assertGreaterEqual(bottom - top, 24, f"{name} is a finger's target")
                self.assertTrue(self.browser.run(
                    "const e = document.scrollingElement;"
                    "return e.scrollHeight <= innerHeight && e.scrollWidth <= innerWidth;"), "the page does not scroll")
                self.browser.run("document.getElementById('side').scrollTop = 0;")
                page.shot(f"layout-{width}x{height}-{ratio}")
                # The help opens at its top.
                self.browser.run("document.getElementById('help-button').click();")
                self.assertEqual(self.browser.run("return document.getElementById('help').scrollTop;"), 0)
                self.assertEqual(self.browser.run("return document.activeElement.id;"), "help-title")
                page.shot(f"help-{width}x{height}-{ratio}")
                self.browser.run("document.getElementById('help').close();")

    def test_marks_follow_the_chosen_piece_and_the_last_move(self):
        page = self.fresh()
        page.open_board()
        self.browser.run("if (document.getElementById('marks-switch').getAttribute('aria-pressed') !== 'true')"
                         " document.getElementById('marks-switch').click();")

        def mark(name, turned=False):
            """The colour the page's marks draw on the square's edge, or None."""
            x, y = square_centre(mirrored({name: 1}).popitem()[0] if turned else name)
            rgba = self.browser.run("return Array.from(document.getElementById('marks').getContext('2d')"
                                    ".getImageData(arguments[0], arguments[1], 1, 1).data);", x - 22, y)
            return tuple(rgba[:3]) if rgba[3] else None

        yellow, blue = (255, 255, 0), (0x55, 0xcc, 0xff)
        page.click(*PLAYER_PLAYER)
        page.click_square("c3")
        wait_for("the chosen piece marked", lambda: mark("c3") == yellow)
        page.click_square("c3", button=2)
        wait_for("the mark gone with the choice", lambda: mark("c3") is None)
        page.click_square("c3")
        page.click_square("d4")
        wait_for("the last move marked", lambda: mark("d4") == blue and mark("c3") in (blue, None))
        self.assertIn("černý", page.state_line())
        page.shot("marks")
        # The board turned: the marks go with it.
        page.click(535, 174)
        wait_for("the marks turned", lambda: mark("d4", turned=True) == blue)
        self.browser.run("document.getElementById('marks-switch').click();")
        self.assertTrue(self.browser.run("return document.getElementById('marks').hidden;"))

    def test_what_cannot_be_opened_is_said(self):
        page = self.fresh()
        page.open_board()

        def file_of(data):
            return ("const d = new DataTransfer(); d.items.add(new File([new Uint8Array(%s)], 'hra.pdn'));"
                    "document.getElementById('open-file').files = d.files;" % json.dumps(list(data)))

        def typed(text):
            return "document.getElementById('open-text').value = %s;" % text

        # What is put in, whether the page passes it to the game (which starts again for it) or
        # refuses it itself, and the word said; never the one for a PDN game without its tag.
        rng = random.Random(5)
        for script, to_the_game, expected in (
                (typed("'W:Wz9:Bd6'"), True, "text: not a position: square z9 does not exist"),
                (file_of(bytes(rng.randrange(256) for _ in range(4096))), False, "hra.pdn: soubor není text"),
                (file_of(b""), False, "hra.pdn: soubor je prázdný"),
                (typed("'x'.repeat(5 << 20)"), False, "příliš dlouhý")):
            with self.subTest(expected=expected):
                self.browser.run("document.getElementById('open-form').reset();"
                                 "document.getElementById('open-button').click();" + script +
                                 "window.before = true;"
                                 "document.querySelector('#open-form button[type=submit]').click();")
                text = wait_for("the word", lambda: self.browser.run(
                    "return !!window.Module && !!Module.calledRun && document.getElementById('open').open &&"
                    " document.getElementById('open-error').textContent;"))
                self.assertEqual(self.browser.run("return window.before === true;"), not to_the_game)
                self.assertIn(expected, text)
                self.assertNotIn("GameType", text)
                self.browser.run("document.getElementById('open').close();")
        self.assertEqual(page.open_board(reload=None), START, "the game as it was")

if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv[1])
    ENGINE = os.path.abspath(sys.argv[2])
    SHOTS = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
