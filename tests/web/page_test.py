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


def after_black_answer(board):
    """White's second move after c3-d4 and Black's answer: the capture Black's answer may
    have opened (capturing is compulsory), else g3-h4."""
    for over, to in (("c5", "b6"), ("e5", "f6")):
        if board.get(over) == "b" and to not in board:
            return "d4", to
    return "g3", "h4"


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

        # A move against the computer; its first answer comes at once.
        page.click_square("c3")
        page.click_square("d4")
        self.assertEqual(page.browser.run("return Module.speaker && Module.speaker.context.state"), "running",
                         "the first key or click starts the sound")
        def black_moved():
            board = page.board()
            return board if any(v == "b" and k[1] == "5" for k, v in board.items()) else None
        answered = wait_for("the computer's answer", black_moved)
        self.assertEqual(answered.get("d4"), "w")
        self.assertNotIn("c3", answered)
        page.shot("answered")

        # Every move is kept at once: a reload continues the game.
        self.assertEqual(page.open_board(reload=True), answered)

        # The right button takes back a chosen piece; then White's second move.
        page.click_square("g3")
        page.click_square("g3", button=2)
        start, end = after_black_answer(answered)
        page.click_square(start)
        page.click_square(end)
        def white_moved():
            board = page.board()
            return board if board.get(end) == "w" and start not in board else None
        moved = wait_for("White's second move", white_moved)

        # The computer now thinks for its full time; the page stays live and the hourglass moves.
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

        # A reload in the middle of the thought loses only the thought.
        self.assertEqual(page.open_board(reload=True), moved)

        # Esc: the farewell, then the page says the game is kept.
        page.key("\ue00c")
        wait_for("the end of the game", page.ended, timeout=10)
        self.assertEqual(page.ended(), "0")
        self.assertIn("uložena", page.browser.run("return document.getElementById('message').innerText"))
        page.shot("saved")
        self.assertEqual(page.open_board(reload=True), moved)

    def test_canvas_fits_window_at_whole_scales(self):
        page = self.page
        page.open_board()
        for width, height, scale in ((1000, 800, 1), (1500, 1250, 2), (700, 500, 1)):
            self.browser.window(width, height)
            def fitted():
                left, top, w, h, inner_w, inner_h = page.canvas_box()
                return (w, h) == (640 * scale, 480 * scale) and (left, top, inner_w, inner_h)
            left, top, inner_w, inner_h = wait_for(f"the canvas at {scale}x", fitted, timeout=5)
            self.assertAlmostEqual(left, (inner_w - 640 * scale) / 2, delta=1)
            self.assertAlmostEqual(top, (inner_h - 480 * scale) / 2, delta=1)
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
