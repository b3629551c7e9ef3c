"""The game's web page in headless Chromium: served from 127.0.0.1 as any static server
would, played with real pointer and key events through WebDriver.

    python3 page_test.py <site folder> [screenshot folder]
"""
import functools
import http.server
import os
import sys
import threading
import time
import unittest

import webdriver

SITE = None
SHOTS = None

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


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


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
        """Loads the page and skips the intro with the space bar; returns the board drawn."""
        if reload:
            self.browser.reload()
        else:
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

    def ended(self):
        return self.browser.run("return document.body.dataset.ended || null;")

    def shot(self, name):
        if SHOTS:
            self.browser.screenshot(os.path.join(SHOTS, name + ".png"))


# The panel's buttons, at the middle of their boxes.
PLAYER_PLAYER, PLAYER_COMPUTER, COMPUTER_PLAYS = (545, 369), (545, 388), (535, 134)
# Where White's move text shows while the board is seen from White's side.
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


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(SITE)
        cls.browser = webdriver.Browser(width=1000, height=800)
        cls.page = Page(cls.browser, f"http://127.0.0.1:{cls.server.server_port}/index.html")

    def setUp(self):
        self.browser.window(1000, 800)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()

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

        # The computer thinks for its full time; the page stays live and the hourglass moves.
        page.browser.pointer([page.at(560, 400)])
        hourglass = set()
        for _ in range(8):
            begun = time.monotonic()
            hourglass.add(tuple(page.pixels([(560 + dx, 400 + dy) for dx in range(1, 12, 2) for dy in range(1, 15, 2)])))
            self.assertLess(time.monotonic() - begun, 1.0, "the page answers while the computer thinks")
            time.sleep(0.4)
        self.assertGreater(len(hourglass), 1, "the hourglass turns")
        self.assertEqual(page.board(), moved, "the computer is still thinking")
        page.shot("thinking")

        # Every move is kept at once: a reload in the middle of the thought loses only the thought.
        self.assertEqual(page.open_board(reload=True), moved)

        # Black to move: "hraj PC" lets the computer answer; a key ends its thought at once.
        page.click(*COMPUTER_PLAYS)
        time.sleep(1.5)
        self.assertEqual(page.board(), moved, "the computer is thinking")
        page.key("x")
        answered = wait_for("the computer's answer", lambda: (lambda b: b if b != moved else None)(page.board()),
                            timeout=3)
        self.assertEqual(sum(v == "b" for v in answered.values()), 12)
        page.shot("answered")
        self.assertEqual(page.open_board(reload=True), answered)

        # Esc: the farewell, then the page says the game is kept.
        page.key("\ue00c")
        wait_for("the end of the game", page.ended, timeout=10)
        self.assertEqual(page.ended(), "0")
        self.assertIn("uložena", page.browser.run("return document.getElementById('message').innerText"))
        page.shot("saved")
        saved = page.browser.run("return Array.from(FS.readFile('/dama/TARVIK.DAT'));")
        self.assertEqual(saved_board(saved), answered, "the saved game in the desktop's layout")
        self.assertEqual(page.open_board(reload=True), answered)

    def assert_fitted(self, scale=None):
        """The canvas at the scale, or at the largest whole one the window holds, centred."""
        def fitted():
            left, top, w, h, inner_w, inner_h = self.page.canvas_box()
            expected = scale or max(1, min(inner_w // 640, inner_h // 480))
            return (w, h) == (640 * expected, 480 * expected) and (left, top, inner_w, inner_h)
        left, top, inner_w, inner_h = wait_for(f"the canvas at {scale}x", fitted, timeout=5)
        width, height = self.page.canvas_box()[2:4]
        self.assertAlmostEqual(left, (inner_w - width) / 2, delta=1)
        self.assertAlmostEqual(top, (inner_h - height) / 2, delta=1)

    def test_canvas_fits_window_at_whole_scales(self):
        page = self.page
        page.open_board()
        for width, height, scale in ((1000, 800, 1), (1500, 1250, 2), (700, 500, 1)):
            self.browser.window(width, height)
            self.assert_fitted(scale)
        # Alt+Enter switches full screen and back, the canvas fitted each time.
        self.browser.window(1500, 1250)
        for full in (True, False):
            page.browser.keys([{"type": "keyDown", "value": "\ue00a"}, {"type": "keyDown", "value": "\ue007"},
                               {"type": "keyUp", "value": "\ue007"}, {"type": "keyUp", "value": "\ue00a"}])
            wait_for(f"full screen {full}", lambda: page.browser.run(
                "return !!document.fullscreenElement") == full, timeout=5)
            self.assert_fitted()
        self.assertEqual(self.browser.run(
            "const s = getComputedStyle(document.getElementById('screen'));"
            "return [s.cursor, s.imageRendering, getComputedStyle(document.body).backgroundColor];"),
            ["none", "pixelated", "rgb(0, 0, 0)"])


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv[1])
    SHOTS = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
