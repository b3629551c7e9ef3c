"""dama-server on loopback, started by the tests, driven through raw HTTP and WebSocket:
games played to their end in both styles, the clocks, offers, reconnection and a restart after
kill -9, and forged and bad messages, each refused with the game unchanged."""
import json
import os
import stat
import tempfile
import time
import unittest

from client import WAIT, Closed, Server, Ws, api, http

# White captures Black's last man: the normal style's win for White, the zrava one's for Black.
LAST_MAN = "W:Wc3:Bd4"
# A king's capture of two, which goes on from d4 over e5.
KING_CAPTURE = "W:WKa1,g3:Bc3,e5,b8"


def other(seat):
    return "black" if seat == "white" else "white"


class Table:
    """A made and joined game with both players' connections, White's and Black's."""

    def __init__(self, server, **settings):
        self.server = server
        self.game, self.tokens = server.seats(**settings)
        self.ws = {}
        self.state = {}
        for seat in ("white", "black"):
            self.ws[seat], self.state[seat] = server.player(self.game, self.tokens[seat])

    def move(self, seat, n, *path):
        self.ws[seat].send(t="move", n=n, path=list(path))
        for s in ("white", "black"):
            self.ws[s].expect("moved", n=n, path=list(path), by=seat)

    def close(self):
        for ws in self.ws.values():
            ws.close()


class ServerCase(unittest.TestCase):
    options = ()

    def setUp(self):
        self.server = Server(*self.options)
        self.addCleanup(self.server.close)

    def table(self, **settings):
        t = Table(self.server, **settings)
        self.addCleanup(t.close)
        return t

    def fresh_state(self, game, token=None):
        ws, state = self.server.player(game, token)
        ws.close()
        return state


class Play(ServerCase):
    def test_a_game_ends_when_the_side_to_move_has_no_move_in_either_style(self):
        for style, result in (("normal", "1-0"), ("zrava", "0-1")):
            with self.subTest(style=style):
                t = self.table(style=style, side="white", position=LAST_MAN)
                self.assertEqual(t.state["white"]["turn"], "white")
                t.ws["white"].send(t="move", n=1, path=["c3", "e5"])
                for seat in ("white", "black"):
                    moved = t.ws[seat].expect("moved", n=1, by="white")
                    self.assertIsNone(moved["turn"])
                    t.ws[seat].expect("end", result=result, reason="no_moves")
                t.ws["black"].send(t="resign")
                t.ws["black"].expect("error", code="game_over")
                state = self.fresh_state(t.game)
                self.assertEqual(state["result"], {"result": result, "reason": "no_moves"})
                self.assertEqual(state["moves"], [["c3", "e5"]])

    def test_a_capture_is_one_move_with_every_landing_square(self):
        t = self.table(side="white", position=KING_CAPTURE)
        cases = [
            (["a1", "d4"], "the capture goes on: its first jump alone is no move"),
            (["g3", "h4"], "a capture is compulsory"),
            (["a1", "d4", "f6", "h8"], "the path goes past the last jump"),
            (["a1", "b2"], "a king's step while it must capture"),
        ]
        for path, why in cases:
            with self.subTest(why):
                t.ws["white"].send(t="move", n=1, path=path)
                t.ws["white"].expect("error", code="illegal")
        t.move("white", 1, "a1", "d4", "f6")
        state = self.fresh_state(t.game)
        self.assertEqual((state["n"], state["turn"]), (1, "black"))

    def test_the_repetition_rule_of_the_game_draws_it(self):
        t = self.table(side="white", position="W:WKa1:BKh2")
        shuffle = [("white", "a1", "b2"), ("black", "h2", "g1"), ("white", "b2", "a1"),
                   ("black", "g1", "h2")]
        for n in range(1, 30):
            seat, a, b = shuffle[(n - 1) % 4]
            t.ws[seat].send(t="move", n=n, path=[a, b])
            while (m := t.ws["white"].recv())["t"] != "moved":
                pass
            if m["turn"] is None:
                break
        t.ws["white"].expect("end", result="1/2-1/2", reason="repetition")
        self.assertGreater(n, 10)

    def test_the_invitation_gives_the_free_seat_once_and_then_only_watching(self):
        made = self.server.game(side="black", name="Eva")
        status, joined = api(self.server.port, f"/api/games/{made['game']}/join", {"name": "Jan"})
        self.assertEqual((status, joined["seat"]), (200, "white"))
        status, again = api(self.server.port, f"/api/games/{made['game']}/join")
        self.assertEqual((status, again["error"]), (409, "seat_taken"))
        watcher, state = self.server.player(made["game"])
        self.addCleanup(watcher.close)
        self.assertEqual(state["seat"], "watcher")
        self.assertEqual(state["names"], {"white": "Jan", "black": "Eva"})
        self.assertFalse(state["free"])
        watcher.send(t="move", n=1, path=["c3", "d4"])
        watcher.expect("error", code="watcher", re="move")
        self.assertEqual(self.fresh_state(made["game"])["n"], 0)

    def test_a_side_drawn_by_lot_is_either(self):
        seats = {self.server.game()["seat"] for _ in range(40)}
        self.assertEqual(seats, {"white", "black"})

    def test_players_are_told_when_the_other_goes_and_comes_back(self):
        t = self.table(side="white")
        t.ws["black"].close()
        t.ws["white"].expect("presence", white=True, black=False)
        t.ws["black"], state = self.server.player(t.game, t.tokens["black"])
        self.assertEqual(state["present"], {"white": True, "black": True})
        t.ws["white"].expect("presence", white=True, black=True)


class Offers(ServerCase):
    def test_a_draw_offer_asks_the_other_player(self):
        t = self.table(side="white")
        t.ws["white"].send(t="offer", kind="draw")
        t.ws["black"].expect("offer", kind="draw", by="white")
        self.assertEqual(self.fresh_state(t.game)["offer"], {"kind": "draw", "by": "white"})
        t.ws["white"].send(t="offer", kind="takeback")
        t.ws["white"].expect("error", code="offer_pending")
        t.ws["white"].send(t="answer", kind="draw", accept=True)
        t.ws["white"].expect("error", code="no_offer")
        t.ws["black"].send(t="answer", kind="draw", accept=False)
        t.ws["white"].expect("answer", kind="draw", accept=False, by="black")
        t.move("white", 1, "c3", "d4")
        t.ws["black"].send(t="offer", kind="draw")
        t.ws["white"].expect("offer")
        t.ws["white"].send(t="answer", kind="draw", accept=True)
        t.ws["black"].expect("end", result="1/2-1/2", reason="agreed")

    def test_an_offer_lapses_at_the_next_move(self):
        t = self.table(side="white")
        t.ws["black"].send(t="offer", kind="draw")
        t.ws["white"].expect("offer")
        t.move("white", 1, "c3", "d4")
        t.ws["white"].send(t="answer", kind="draw", accept=True)
        t.ws["white"].expect("error", code="no_offer")

    def test_an_accepted_takeback_removes_the_last_move(self):
        t = self.table(side="white")
        t.ws["white"].send(t="offer", kind="takeback")
        t.ws["white"].expect("error", code="nothing_to_take_back")
        t.move("white", 1, "c3", "d4")
        t.move("black", 2, "f6", "g5")
        t.ws["black"].send(t="offer", kind="takeback")
        t.ws["white"].expect("offer", kind="takeback", by="black")
        t.ws["white"].send(t="answer", kind="takeback", accept=True)
        for seat in ("white", "black"):
            t.ws[seat].expect("takeback", n=1, turn="black")
        t.move("black", 2, "b6", "a5")
        self.assertEqual(self.fresh_state(t.game)["moves"], [["c3", "d4"], ["b6", "a5"]])

    def test_a_resignation_ends_the_game_for_the_other_side(self):
        t = self.table(side="white")
        t.ws["white"].send(t="resign")
        t.ws["black"].expect("end", result="0-1", reason="resigned")


class Clocks(ServerCase):
    # A clock's minute of two seconds: a tournament game of one minute runs out in a test.
    options = ("--clock-minute-ms", "2000")

    def test_the_clocks_start_after_the_first_move_and_the_one_that_runs_out_loses(self):
        t = self.table(side="white", minutes=1)
        self.assertEqual(t.state["white"]["clock"], {"white": 2000, "black": 2000, "running": None})
        t.ws["white"].send(t="move", n=1, path=["c3", "d4"])
        moved = t.ws["white"].expect("moved", n=1)
        self.assertEqual(moved["clock"]["white"], 2000)
        self.assertEqual(moved["clock"]["running"], "black")
        end = t.ws["white"].expect("end")
        self.assertEqual((end["result"], end["reason"]), ("1-0", "time"))
        state = self.fresh_state(t.game)
        self.assertEqual(state["clock"], {"white": 2000, "black": 0, "running": None})
        t.ws["black"].send(t="move", n=2, path=["f6", "g5"])
        t.ws["black"].expect("error", code="game_over")

    def test_a_casual_game_has_no_clocks(self):
        t = self.table(side="white")
        self.assertIsNone(t.state["white"]["clock"])


class Restart(ServerCase):
    def test_after_kill_9_every_stored_move_is_there_and_play_goes_on(self):
        t = self.table(side="white", minutes=5)
        moves = [("white", "c3", "d4"), ("black", "f6", "g5"), ("white", "g3", "h4")]
        for n, (seat, a, b) in enumerate(moves, 1):
            t.move(seat, n, a, b)
        self.server.kill()
        with self.assertRaises((Closed, ConnectionResetError)):
            t.ws["white"].recv()
        self.server.start()
        t.close()
        white, state = self.server.player(t.game, t.tokens["white"])
        black, _ = self.server.player(t.game, t.tokens["black"])
        self.addCleanup(white.close)
        self.addCleanup(black.close)
        self.assertEqual(state["moves"], [[a, b] for _, a, b in moves])
        self.assertEqual((state["n"], state["turn"], state["seat"]), (3, "black", "white"))
        self.assertEqual(state["clock"]["running"], "black")
        black.send(t="move", n=4, path=["g5", "f4"])
        black.expect("moved", n=4)
        white.expect("moved", n=4, path=["g5", "f4"])


    def test_a_server_asked_to_end_ends_cleanly_with_its_players_connected(self):
        t = self.table(side="white")
        t.move("white", 1, "c3", "d4")
        self.server.close()
        with self.assertRaises((Closed, ConnectionResetError)):
            t.ws["black"].recv()


class Refused(ServerCase):
    # Room for the flood's connection and every other.
    options = ("--max-per-address", "0")

    def assertUnchanged(self, t, n):
        state = self.fresh_state(t.game)
        turn = "white" if n % 2 == 0 else "black"
        self.assertEqual((state["n"], state["turn"], state["result"]), (n, turn, None))

    def assertOthersServed(self):
        t = self.table(side="white")
        t.move("white", 1, "c3", "d4")

    def test_forged_and_bad_messages_are_refused_and_change_nothing(self):
        t = self.table(side="white")
        t.move("white", 1, "c3", "d4")
        def move(n, *path):
            return {"t": "move", "n": n, "path": list(path)}

        cases = [
            ("a move for the other seat", "white", move(2, "f6", "g5"), "not_your_turn"),
            ("a light square", "black", move(2, "f6", "f5"), "bad_message"),
            ("a man backwards", "black", move(2, "f6", "e7"), "illegal"),
            ("a move of the other side's piece", "black", move(2, "d4", "e5"), "illegal"),
            ("a replayed move", "white", move(1, "c3", "d4"), "out_of_order"),
            ("a move ahead of its turn", "black", move(3, "f6", "g5"), "out_of_order"),
            ("a move without a number", "black", {"t": "move", "path": ["f6", "g5"]},
             "bad_message"),
            ("a path of one square", "black", move(2, "f6"), "bad_message"),
            ("an unknown type", "black", {"t": "teleport"}, "bad_message"),
            ("a second hello", "black", {"t": "hello", "game": t.game}, "bad_message"),
            ("an answer to no offer", "black", {"t": "answer", "kind": "draw", "accept": True},
             "no_offer"),
            ("an offer of no kind", "black", {"t": "offer", "kind": "everything"}, "bad_message"),
        ]
        for why, seat, message, code in cases:
            with self.subTest(why):
                t.ws[seat].frame(json.dumps(message))
                t.ws[seat].expect("error", code=code)
        for why, frame, opcode in [("garbage", b"{not json", 1), ("a JSON list", b"[1,2]", 1),
                                   ("a binary frame", b'{"t":"resign"}', 2)]:
            with self.subTest(why):
                t.ws["black"].frame(frame, opcode=opcode)
                t.ws["black"].expect("error", code="bad_message")
        self.assertUnchanged(t, 1)
        t.move("black", 2, "f6", "g5")

    def test_messages_before_hello_and_hello_of_no_seat_are_refused(self):
        t = self.table(side="white")
        ws = Ws(self.server.port)
        ws.send(t="move", n=1, path=["c3", "d4"])
        ws.expect("error", code="bad_message")
        ws.close()
        cases = [
            ("a guessed token", {"game": t.game, "token": "0" * 64}, "bad_token", 4003),
            ("a token of no form", {"game": t.game, "token": "x"}, "bad_token", 4003),
            ("a guessed game", {"game": "0" * 32}, "no_game", 4004),
        ]
        for why, hello, code, close in cases:
            with self.subTest(why):
                ws = Ws(self.server.port)
                ws.send(t="hello", **hello)
                ws.expect("error", code=code)
                self.assertEqual(ws.closed_code(), close)
                ws.close()
        self.assertUnchanged(t, 0)

    def test_an_upgrade_from_another_origin_is_refused(self):
        for origin, allowed in [("http://evil.example", False), ("null", False),
                                (f"http://127.0.0.1:{self.server.port}", True), (None, True)]:
            with self.subTest(origin=origin):
                if allowed:
                    Ws(self.server.port, origin=origin).close()
                else:
                    with self.assertRaises(ConnectionRefusedError) as refused:
                        Ws(self.server.port, origin=origin)
                    self.assertEqual(refused.exception.args[0], 403)
        status, made = api(self.server.port, "/api/games",
                           headers={"Origin": "http://evil.example"})
        self.assertEqual((status, made["error"]), (403, "bad_origin"))

    def test_frames_that_break_the_protocol_close_only_their_connection(self):
        # The megabyte is refused on its frame's header: the rest of it is never sent.
        megabyte = json.dumps({"t": "ping", "pad": "x" * (1 << 20)})
        cases = [("a frame of a megabyte", megabyte, 65536, 1009),
                 ("text that is no UTF-8", b'{"t":"ping","x":"\xff\xfe"}', None, 1007)]
        for why, payload, cut, code in cases:
            with self.subTest(why):
                t = self.table(side="white")
                t.ws["black"].frame(payload, cut=cut)
                self.assertEqual(t.ws["black"].closed_code(), code)
                t.ws["white"].expect("presence", black=False)
                self.assertUnchanged(t, 0)
                self.assertOthersServed()

    def test_a_flood_is_cut_short_and_the_others_are_served(self):
        t = self.table(side="white")
        flood = Ws(self.server.port)
        flood.send(t="hello", game=t.game, token=t.tokens["black"])
        for _ in range(400):
            flood.send(t="move", n=1, path=["f6", "g5"])
        codes = set()
        try:
            while True:
                codes.add(flood.recv().get("code"))
        except Closed as c:
            self.assertEqual(c.code, 1008)
        except ConnectionResetError:
            pass
        self.assertIn("rate_limited", codes)
        flood.close()
        self.assertUnchanged(t, 0)
        t.move("white", 1, "c3", "d4")
        self.assertOthersServed()


class Http(ServerCase):
    options = ("--games-per-minute", "30")

    def test_a_game_is_made_only_of_good_settings(self):
        cases = [
            ({"style": "crazy"}, 400, "bad_request"),
            ({"minutes": 60}, 400, "bad_request"),
            ({"minutes": "5"}, 400, "bad_request"),
            ({"side": "red"}, 400, "bad_request"),
            ({"name": "x" * 33}, 400, "bad_request"),
            ({"name": "a\nb"}, 400, "bad_request"),
            ({"position": "W:Wc3,c3:Bd4"}, 400, "bad_request"),
            ({"position": "W:Wa1:Bb2,c3"}, 400, "bad_request"),
            ([1, 2], 400, "bad_request"),
        ]
        for body, status, code in cases:
            with self.subTest(body=body):
                got, answer = api(self.server.port, "/api/games", body)
                self.assertEqual((got, answer["error"]), (status, code))
        got, answer = api(self.server.port, "/api/games", {},
                          headers={"Content-Type": "text/plain"})
        self.assertEqual((got, answer["error"]), (415, "bad_type"))
        got, _, _ = http(self.server.port, "POST", "/api/games", b"{" + b" " * 5000 + b"}")
        self.assertEqual(got, 413)
        got, answer = api(self.server.port, f"/api/games/{'0' * 32}/join")
        self.assertEqual((got, answer["error"]), (404, "no_game"))
        made = self.server.game(style="zrava", minutes=3, position="B:Wc3:Bd6")
        state = self.fresh_state(made["game"], made["token"])
        self.assertEqual((state["style"], state["minutes"], state["turn"]), ("zrava", 3, "black"))

    def test_one_address_makes_a_bounded_number_of_games(self):
        statuses = [api(self.server.port, "/api/games")[0] for _ in range(40)]
        self.assertEqual(statuses.count(201), 30)
        self.assertEqual(set(statuses[30:]), {429})

    def test_the_store_is_its_owners_only(self):
        self.server.game()
        for name in os.listdir(self.server.folder):
            if name.startswith("server.sqlite"):
                mode = stat.S_IMODE(os.stat(os.path.join(self.server.folder, name)).st_mode)
                self.assertEqual(mode, 0o600, name)


class Bounds(ServerCase):
    options = ("--max-per-address", "3")

    def test_connections_from_one_address_are_bounded(self):
        held = [Ws(self.server.port) for _ in range(3)]
        try:
            with self.assertRaises((ConnectionError, OSError)):
                Ws(self.server.port)
        finally:
            for ws in held:
                ws.close()
        # Those gone, their places are free again, once the server has seen them go.
        deadline = time.monotonic() + WAIT
        while True:
            try:
                Ws(self.server.port).close()
                break
            except (ConnectionError, OSError):
                self.assertLess(time.monotonic(), deadline)
                time.sleep(0.05)

    def test_a_connection_that_says_no_hello_is_closed(self):
        ws = Ws(self.server.port)
        self.addCleanup(ws.close)
        self.assertEqual(ws.closed_code(), 1008)


class Site(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="dama-server-site-")
        self.addCleanup(self.scratch.cleanup)
        site = os.path.join(self.scratch.name, "site")
        os.makedirs(os.path.join(site, "icons"))
        for name, data in [("index.html", b"<!doctype html>"), ("dama.wasm", b"\0asm"),
                           ("dama.js", b"//"), ("icons/a.png", b"png")]:
            with open(os.path.join(site, name), "wb") as f:
                f.write(data)
        with open(os.path.join(self.scratch.name, "secret"), "wb") as f:
            f.write(b"secret")
        os.symlink(os.path.join(self.scratch.name, "secret"), os.path.join(site, "out"))
        self.server = Server("--site", site, folder=self.scratch.name)
        self.addCleanup(self.server.close)

    def test_the_page_s_files_come_with_their_types_and_isolation_headers(self):
        for path, kind, body in [("/", "text/html; charset=utf-8", b"<!doctype html>"),
                                 ("/dama.wasm", "application/wasm", b"\0asm"),
                                 ("/dama.js?v=1", "text/javascript; charset=utf-8", b"//"),
                                 ("/icons/a.png", "image/png", b"png")]:
            with self.subTest(path=path):
                status, headers, data = http(self.server.port, "GET", path)
                self.assertEqual((status, headers["content-type"], data), (200, kind, body))
                self.assertEqual(headers["cross-origin-opener-policy"], "same-origin")
                self.assertEqual(headers["cross-origin-embedder-policy"], "require-corp")

    def test_nothing_outside_the_site_is_served(self):
        for path in ["/../secret", "/icons/../../secret", "/out", "/%2e%2e/secret", "/icons",
                     "/missing.html", "/..%2fsecret"]:
            with self.subTest(path=path):
                status, _, data = http(self.server.port, "GET", path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"secret", data)
        self.assertEqual(http(self.server.port, "DELETE", "/")[0], 405)


if __name__ == "__main__":
    unittest.main()
