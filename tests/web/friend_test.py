"""A game with a friend: the real game server on 127.0.0.1 and two headless Chromium pages, each
its own browser, that play by clicks on the canvas; a page closed and opened again, one offline,
the server killed and started again, and the desktop game under Xvfb against a page.

    python3 friend_test.py <site folder> <dama-server> <dama> [screenshot folder [test names...]]
"""
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request
import zlib

import page_test
import webdriver
from page_test import Page, square_centre, wait_for

SERVER = None
DAMA = None
SHOTS = None


class Server:
    """dama-server on a free loopback port with its store in a scratch folder; kill() is
    kill -9, start() again takes the same port and store."""

    def __init__(self, *options):
        self.options = list(options)
        self.scratch = tempfile.mkdtemp(prefix="dama-server-")
        self.port = webdriver.free_port()
        self.url = f"http://127.0.0.1:{self.port}/"
        self.process = None
        self.start()

    def start(self):
        self.log = open(os.path.join(self.scratch, "log"), "ab")
        self.process = subprocess.Popen(
            [SERVER, "--host", "127.0.0.1", "--port", str(self.port), "--db",
             os.path.join(self.scratch, "games.db"), "--site", page_test.SITE] + self.options,
            stdout=self.log, stderr=self.log)
        def up():
            try:
                return urllib.request.urlopen(self.url, timeout=1).status == 200
            except OSError:
                return False
        wait_for("the server", up, timeout=30)

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(10)
        self.log.close()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.log.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


class Player(Page):
    """One player's page in a browser of its own (its own storage, so its own seat)."""

    def __init__(self, url, width=1100, height=800):
        super().__init__(webdriver.Browser(width, height), url)

    def phone(self, width, height):
        """The page as a phone of that size shows it: its pixels, its touch."""
        self.browser.cdp("Emulation.setDeviceMetricsOverride",
                         {"width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        time.sleep(0.5)

    def js(self, script, *args):
        return self.browser.run(script, *args)

    def line(self):
        return self.js("const l = document.getElementById('friend-line'); return l.hidden ? '' : l.textContent;")

    def friend(self):
        return self.js("const s = window.damaFriend && damaFriend.state; return s && "
                       "{moves: s.moves, turn: s.turn, result: s.result, seat: damaFriend.seat, offer: s.offer};")

    def make_game(self, style="normal", minutes=0, side="white", name="", here=True):
        """The page's "Hrát s přítelem": a game from the position on the board; the page comes
        back under the game's link."""
        self.js("document.getElementById('friend-button').click();")
        self.js("""const [style, minutes, side, name, here] = arguments;
                   document.getElementById('friend-style').value = style;
                   document.getElementById('friend-tournament').checked = minutes > 0;
                   document.getElementById('friend-minutes').value = minutes || 10;
                   document.getElementById('friend-side').value = side;
                   document.getElementById('friend-name').value = name;
                   document.getElementById('friend-here').checked = here;
                   document.querySelector('#friend-form button[type=submit]').click();""",
                style, minutes, side, name, here)
        wait_for("the game's link", lambda: "#game=" in self.js("return location.href;"))
        self.open_board(reload=None)
        wait_for("the server's game", lambda: self.friend() is not None)
        return self.js("return document.getElementById('friend-link').value;")

    def move(self, *squares, turned=False):
        for s in squares:
            x, y = square_centre(s)
            if turned:
                x, y = 480 - x, 460 - y
            self.click(x, y)

    def moves(self):
        state = self.friend()
        return ["".join(p) for p in state["moves"]] if state else None

    def shot(self, name):
        if SHOTS:
            self.browser.screenshot(os.path.join(SHOTS, name + ".png"))

    def close(self):
        self.browser.close()


def xwd_to_png(data, path):
    """A 24-bit TrueColor dump of xwd, as an X server of this test makes it, as a PNG file."""
    fields = struct.unpack(">25I", data[:100])
    header, width, height, order, bits, line, colours = (fields[i] for i in (0, 4, 5, 7, 11, 12, 19))
    start, step = header + 12 * colours, bits // 8
    rows = []
    for y in range(height):
        row = data[start + y * line:start + y * line + step * width]
        rgb = bytearray(3 * width)
        if order == 0:
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::step], row[1::step], row[0::step]
        else:
            rgb[0::3], rgb[1::3], rgb[2::3] = row[step - 3::step], row[step - 2::step], row[step - 1::step]
        rows.append(b"\0" + bytes(rgb))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def fen_link(base, fen):
    return base + "#fen=" + urllib.parse.quote(fen)


class FriendGame(unittest.TestCase):
    # A clock's minute of the server lasts this long, so that a flag falls within the test.
    MINUTE_MS = 15000

    def setUp(self):
        self.server = Server("--clock-minute-ms", str(self.MINUTE_MS))
        self.players = []

    def tearDown(self):
        for p in self.players:
            p.close()
        self.server.close()

    def player(self, url, **size):
        p = Player(url, **size)
        self.players.append(p)
        return p

    def pair(self, fen, **game):
        """The maker opens the position's link and makes a game of it; the friend opens the
        game's link. Both wait at the board."""
        maker = self.player(fen_link(self.server.url, fen))
        maker.open_board()
        link = maker.make_game(**game)
        friend = self.player(link)
        friend.open_board()
        wait_for("the friend's seat", lambda: (friend.friend() or {}).get("seat") in ("white", "black"))
        return maker, friend

    def test_a_normal_game_is_played_to_a_win_by_clicks_on_both_boards(self):
        maker, friend = self.pair("W:Wc3,e1:Bf6", style="normal", side="white", name="Ann")
        self.assertEqual("black", friend.friend()["seat"])
        wait_for("whose turn", lambda: "Jste na tahu" in maker.line())
        self.assertIn("soupeř", friend.line())
        # A click on the friend's pieces does nothing while it is the friend's turn.
        friend.move("f6", "g5")
        time.sleep(1)
        self.assertEqual([], maker.moves())
        maker.move("c3", "d4")
        wait_for("White's move on Black's board", lambda: friend.board().get("d4") == "w")
        self.assertEqual({"c3": "", "d4": "w"}, {s: friend.board().get(s, "") for s in ("c3", "d4")})
        maker.shot("friend-white-desktop")
        friend.shot("friend-black-desktop")
        friend.move("f6", "e5")
        wait_for("Black's move on White's board", lambda: maker.board().get("e5") == "b")
        maker.move("d4", "f6")
        for p in (maker, friend):
            wait_for("the result", lambda p=p: p.friend()["result"] is not None)
        self.assertEqual({"result": "1-0", "reason": "no_moves"}, maker.friend()["result"])
        self.assertIn("Vyhráli jste", maker.line())
        self.assertIn("Prohráli jste", friend.line())
        self.assertEqual(["c3d4", "f6e5", "d4f6"], friend.moves())
        self.assertEqual({"e1": "w", "f6": "w"}, maker.board())
        # The capture played into Black's game as well, and the game as PDN with both names.
        wait_for("the capture on Black's board", lambda: friend.board() == {"e1": "w", "f6": "w"})
        pdn = wait_for("the capture in the PDN", lambda: (lambda t: t if "d4xf6" in t else None)(friend.download()))
        self.assertIn('[White "Ann"]', pdn)
        self.assertIn('[Result "1-0"]', pdn)
        self.assertIn("1. c3-d4 f6-e5 2. d4xf6 1-0", pdn)
        maker.shot("friend-white-won")
        friend.shot("friend-black-lost")

    def test_a_tournament_game_in_the_zrava_style_ends_when_a_clock_runs_out(self):
        maker, friend = self.pair("W:Wc3,g1:Bf6,h8", style="zrava", minutes=1, side="black")
        self.assertEqual("white", friend.friend()["seat"])
        # The friend turns the board to its own side, as the game's "rotace" does.
        friend.click(535, 174)
        friend.move("c3", "d4", turned=True)
        wait_for("White's move", lambda: maker.board().get("d4") == "w")
        # Black lets its minute run out.
        for p in (maker, friend):
            wait_for("the fallen flag", lambda p=p: p.friend()["result"] is not None, timeout=60)
        self.assertEqual({"result": "1-0", "reason": "time"}, maker.friend()["result"])
        self.assertIn("Prohráli jste", maker.line())
        # The game's own end: its clock at zero, the message line, no further move.
        maker.move("f6", "e5")
        time.sleep(1)
        self.assertEqual(["c3d4"], maker.moves())
        maker.shot("friend-black-time")
        friend.shot("friend-white-time-turned")

    def test_a_page_closed_and_one_offline_come_back_to_the_game_as_it_stands(self):
        maker, friend = self.pair("W:Wa1,c3:Bf6,h8", side="white")
        maker.move("c3", "d4")
        wait_for("the move", lambda: friend.board().get("d4") == "w")
        # The friend's tab closed; the maker sees it away, then back once opened again.
        friend.browser.open("about:blank")
        wait_for("away", lambda: "pryč" in maker.line())
        friend.open_board()
        wait_for("back", lambda: "pryč" not in maker.line())
        wait_for("the game as it stands", lambda: friend.board().get("d4") == "w" and friend.moves() == ["c3d4"])
        # The maker offline for 10 s, while the friend moves.
        maker.browser.cdp("Network.enable")
        maker.browser.cdp("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        wait_for("the line down", lambda: "obnovuje" in maker.line())
        wait_for("away", lambda: "pryč" in friend.line())
        friend.move("f6", "e5")
        wait_for("the friend's move stored", lambda: friend.moves() == ["c3d4", "f6e5"])
        time.sleep(10)
        self.assertNotEqual("b", maker.board().get("e5"))
        maker.browser.cdp("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        wait_for("the line up", lambda: "obnovuje" not in maker.line(), timeout=30)
        wait_for("the friend's move on the maker's board", lambda: maker.board().get("e5") == "b")
        maker.move("d4", "f6")
        wait_for("the capture on the friend's board", lambda: friend.board().get("f6") == "w")
        self.assertEqual(["c3d4", "f6e5", "d4f6"], friend.moves())

    def test_the_server_killed_mid_game_and_started_again_loses_and_doubles_no_move(self):
        maker, friend = self.pair("W:Wa1,c3,e3:Bf6,h8,b8", side="white")
        maker.move("c3", "d4")
        wait_for("the move", lambda: friend.board().get("d4") == "w")
        self.server.kill()
        for p in (maker, friend):
            wait_for("the line down", lambda p=p: "obnovuje" in p.line())
        self.server.start()
        for p in (maker, friend):
            wait_for("the line up", lambda p=p: "obnovuje" not in p.line(), timeout=30)
        friend.move("f6", "g5")
        wait_for("Black's move", lambda: maker.board().get("g5") == "b")
        maker.move("e3", "f4")
        wait_for("White's move", lambda: friend.board().get("f4") == "w")
        for p in (maker, friend):
            self.assertEqual(["c3d4", "f6g5", "e3f4"], p.moves())
        self.assertEqual({"a1": "w", "d4": "w", "f4": "w", "g5": "b", "h8": "b", "b8": "b"}, friend.board())

    def test_offers_a_take_back_and_a_draw_ask_the_other_player(self):
        maker, friend = self.pair("W:Wa1,c3:Bf6,h8", side="white")
        maker.move("c3", "d4")
        wait_for("the move", lambda: friend.board().get("d4") == "w")
        maker.js("document.getElementById('friend-takeback').click();")
        wait_for("the question", lambda: friend.js("return !document.getElementById('friend-offer').hidden;"))
        friend.shot("friend-takeback-asked")
        friend.js("document.getElementById('friend-yes').click();")
        for p in (maker, friend):
            wait_for("the move taken back", lambda p=p: p.board().get("c3") == "w" and not p.board().get("d4"))
        self.assertEqual([], friend.moves())
        friend.js("document.getElementById('friend-draw').click();")
        wait_for("the offer", lambda: maker.js("return !document.getElementById('friend-offer').hidden;"))
        maker.js("document.getElementById('friend-no').click();")
        wait_for("declined", lambda: "odmítl" in friend.line())
        maker.js("window.confirm = () => true; document.getElementById('friend-resign').click();")
        wait_for("the resignation", lambda: (friend.friend()["result"] or {}).get("reason") == "resigned")
        self.assertIn("Vyhráli jste", friend.line())

    def test_a_third_page_only_watches_and_a_phone_shows_the_game(self):
        maker, friend = self.pair("W:Wa1,c3:Bf6,h8", side="white")
        link = maker.js("return document.getElementById('friend-link').value;")
        watcher = self.player(link)
        watcher.phone(390, 844)
        watcher.open_board()
        wait_for("watching", lambda: (watcher.friend() or {}).get("seat") == "watcher")
        maker.move("c3", "d4")
        wait_for("the move on the watcher's board", lambda: watcher.board().get("d4") == "w")
        watcher.click(*square_centre("f6"))
        time.sleep(1)
        self.assertEqual(["c3d4"], maker.moves())
        self.assertIn("Díváte se", watcher.line())
        watcher.shot("friend-watcher-phone")
        friend.phone(390, 844)
        friend.shot("friend-black-phone")
        maker.phone(844, 390)
        maker.shot("friend-white-phone-sideways")


class LinksWithoutServer(unittest.TestCase):
    """A position or a game in the page's address, on a plain file server."""

    def setUp(self):
        self.site = page_test.Site()
        self.page = Player(self.site.url)

    def tearDown(self):
        self.page.close()
        self.site.close()

    def test_a_game_in_the_link_opens_and_a_position_gives_its_link(self):
        pdn = '[GameType "29,W,8,8,A0,0"]\n[SetUp "1"]\n[FEN "W:Wc3,e3:Bf6,h8"]\n\n1. c3-d4 f6-g5 *\n'
        self.page.url = self.site.url + "#pdn=" + urllib.parse.quote(pdn)
        self.assertEqual({"d4": "w", "e3": "w", "g5": "b", "h8": "b"}, self.page.open_board())
        # Opened once: the address no longer carries it, so a reload goes on with the game.
        self.assertEqual("", self.page.js("return location.hash;"))
        self.assertEqual("1. c3-d4 f6-g5 *", self.page.js("return document.getElementById('moves').textContent;"))
        self.page.js("document.getElementById('friend-button').click();"
                     "document.getElementById('friend-position').click();")
        link = wait_for("the position's link", lambda: self.page.js(
            "return document.getElementById('friend-position').dataset.link;"))
        self.assertEqual(self.site.url + "#fen=" + urllib.parse.quote("W:We3,d4:Bg5,h8", safe=""), link)
        # A link with no position gets the word of "Otevřít PDN / pozici" on it.
        self.page.browser.open("about:blank")
        self.page.browser.open(self.site.url + "#fen=" + urllib.parse.quote("x"))
        wait_for("the word on what is wrong", lambda: self.page.js(
            "return document.getElementById('open').open && document.getElementById('open-error').textContent;"))


class DesktopAgainstPage(unittest.TestCase):
    """dama --join in a real window on an Xvfb server of the test's own, against a page."""

    def setUp(self):
        if not DAMA or not shutil.which("Xvfb") or not shutil.which("xdotool"):
            self.skipTest("no dama, Xvfb or xdotool")
        self.server = Server()
        self.scratch = tempfile.mkdtemp(prefix="dama-desktop-")
        # A display number the X server finds free itself, told through a pipe.
        told, tell = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(tell), "-screen", "0", "800x600x24",
                                      "-nolisten", "tcp"], pass_fds=(tell,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(tell)
        with os.fdopen(told) as f:
            display = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=display, HOME=self.scratch,
                        XDG_DATA_HOME=os.path.join(self.scratch, "data"),
                        SDL_AUDIODRIVER="dummy", DAMA_THREADS="1")
        wait_for("the X server", lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                                                         capture_output=True).returncode == 0)
        self.page = None
        self.game = None

    def tearDown(self):
        if self.game and self.game.poll() is None:
            self.game.terminate()
            self.game.wait(20)
        if self.page:
            self.page.close()
        self.xvfb.terminate()
        self.xvfb.wait(10)
        self.server.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def window(self):
        found = subprocess.run(["xdotool", "search", "--class", "cz.dama.dama"], env=self.env,
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", self.window(), str(x), str(y), "click", "1"],
                       env=self.env, check=True)
        time.sleep(0.5)

    def test_a_desktop_player_and_a_page_player_play_each_other(self):
        self.page = Player(fen_link(self.server.url, "W:Wc3,e1:Bf6"))
        self.page.open_board()
        link = self.page.make_game(side="white")
        self.game = subprocess.Popen([DAMA, "--join", link], cwd=self.scratch, env=self.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        wait_for("the window", self.window, timeout=30)
        time.sleep(1)
        subprocess.run(["xdotool", "key", "--window", self.window(), "space"], env=self.env, check=True)
        wait_for("the desktop's seat", lambda: not self.page.friend()["offer"] and
                 "pryč" not in self.page.line() and self.page.js("return damaFriend.state.free === false;"))
        self.page.move("c3", "d4")
        wait_for("the page's move stored", lambda: self.page.moves() == ["c3d4"])
        time.sleep(2)  # played into the window as its own presses
        self.click(*square_centre("f6"))
        self.click(*square_centre("e5"))
        wait_for("the desktop's move on the page", lambda: self.page.board().get("e5") == "b", timeout=30)
        self.page.move("d4", "f6")
        wait_for("the result", lambda: self.page.friend()["result"] is not None)
        if SHOTS:
            time.sleep(2)  # the capture played into the window
            screen = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True).stdout
            xwd_to_png(screen, os.path.join(SHOTS, "friend-desktop-black.png"))
        self.assertEqual({"result": "1-0", "reason": "no_moves"}, self.page.friend()["result"])
        subprocess.run(["xdotool", "key", "--window", self.window(), "Escape"], env=self.env)
        out, _ = self.game.communicate(timeout=30)
        self.assertEqual(0, self.game.returncode, out)
        self.assertIn("playing Black", out)


if __name__ == "__main__":
    page_test.SITE = os.path.abspath(sys.argv[1])
    SERVER = os.path.abspath(sys.argv[2])
    DAMA = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 and os.path.exists(sys.argv[3]) else None
    SHOTS = sys.argv[4] if len(sys.argv) > 4 else None
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[5:])
