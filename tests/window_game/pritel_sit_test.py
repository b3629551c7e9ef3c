"""The window's game with a friend over https and wss: the real dama-server on loopback behind
a small TLS front of the test's own, with certificates the test makes for a CA of its own in a
scratch folder. dama --host makes a game and plays it in a window on an Xvfb server, against a
player of the test on the server's own WebSocket; certificates the game must refuse end it
before any game is made or joined.

    DAMA=<dama> DAMA_SERVER=<dama-server> python3 -m unittest -v pritel_sit_test
"""
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server"))
from client import WAIT, Server, Ws, api  # noqa: E402

DAMA = os.environ.get("DAMA")
FILES = "abcdefgh"


def wait_for(what, check, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError("no " + what + " within " + str(timeout) + " s")


def openssl(*args, folder):
    subprocess.run(["openssl", "req", "-config", "req.cnf", "-nodes", "-days", "2", "-newkey", "ec",
                    "-pkeyopt", "ec_paramgen_curve:P-256", *args],
                   cwd=folder, check=True, capture_output=True)


class Certificates:
    """The trusted CA and a stranger's, and server certificates for localhost and 127.0.0.1,
    for another name, and from the stranger's CA."""

    def __init__(self, folder):
        self.folder = folder
        with open(os.path.join(folder, "req.cnf"), "w") as f:
            f.write("[req]\ndistinguished_name = dn\n[dn]\n")
        for ca in ("trusted", "stranger"):
            openssl("-x509", "-subj", f"/CN={ca} CA", "-keyout", f"{ca}.key", "-out", f"{ca}.pem",
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "keyUsage=critical,keyCertSign", folder=folder)
        for name, ca, names in (("right", "trusted", "DNS:localhost,IP:127.0.0.1"),
                                ("stranger", "stranger", "DNS:localhost,IP:127.0.0.1"),
                                ("other", "trusted", "DNS:other.example")):
            openssl("-x509", "-CA", f"{ca}.pem", "-CAkey", f"{ca}.key", "-subj", "/CN=dama",
                    "-keyout", f"{name}-server.key", "-out", f"{name}-server.pem",
                    "-addext", "subjectAltName=" + names, "-addext", "basicConstraints=CA:FALSE",
                    folder=folder)
        self.ca = os.path.join(folder, "trusted.pem")

    def server(self, name):
        return (os.path.join(self.folder, f"{name}-server.pem"),
                os.path.join(self.folder, f"{name}-server.key"))


class Front:
    """TLS ended on a loopback port of its own, the bytes passed on to the server's plain port
    as the reverse proxy of a deployment does; drop() breaks every line through it."""

    def __init__(self, certificate, server_port):
        self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self.context.load_cert_chain(*certificate)
        self.names = set()  # the names the clients asked for (SNI)
        self.context.sni_callback = lambda _, name, __: self.names.add(name)
        self.server_port = server_port
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()
        self.lines = []  # the sockets of the lines passed on, both ends
        self.passed_on = 0
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self.serve, args=(client,), daemon=True).start()

    def serve(self, client):
        client.settimeout(WAIT)
        try:
            secure = self.context.wrap_socket(client, server_side=True)
        except (OSError, ssl.SSLError):
            client.close()  # a handshake the client broke off: its certificate check failed
            return
        secure.settimeout(None)
        server = socket.create_connection(("127.0.0.1", self.server_port))
        with self.lock:
            self.lines.append((secure, server))
            self.passed_on += 1
        back = threading.Thread(target=self.pipe, args=(server, secure), daemon=True)
        back.start()
        self.pipe(secure, server)
        back.join()
        with self.lock:
            if (secure, server) in self.lines:
                self.lines.remove((secure, server))
        secure.close()
        server.close()

    @staticmethod
    def pipe(source, target):
        try:
            while data := source.recv(65536):
                target.sendall(data)
        except OSError:
            pass
        for s in (source, target):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def drop(self):
        with self.lock:
            lines, self.lines = self.lines, []
        for line in lines:
            for s in line:
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def close(self):
        self.listener.close()
        self.drop()


class FriendOverTls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not DAMA or not shutil.which("openssl"):
            raise unittest.SkipTest("no dama or openssl")
        cls.scratch = tempfile.mkdtemp(prefix="dama-tls-")
        cls.certificates = Certificates(cls.scratch)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.server = Server()
        self.addCleanup(self.server.close)
        self.home = tempfile.mkdtemp(prefix="home-", dir=self.scratch)
        self.env = dict(os.environ, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
                        SSL_CERT_FILE=self.certificates.ca, SDL_AUDIODRIVER="dummy",
                        DAMA_THREADS="1")
        for name in ("SSL_CERT_DIR", "DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)

    def front(self, certificate):
        front = Front(self.certificates.server(certificate), self.server.port)
        self.addCleanup(front.close)
        return front

    def test_certificates_of_an_unknown_ca_or_another_name_are_refused_before_any_game(self):
        for certificate, host, why in (
                ("stranger", "localhost", "unable to get local issuer certificate"),
                ("other", "localhost", "hostname mismatch"),
                ("other", "127.0.0.1", "IP address mismatch")):
            front = self.front(certificate)
            base = f"https://{host}:{front.port}/"
            game = self.server.game()["game"]
            for command in (["--host", base], ["--join", base + "#game=" + game]):
                with self.subTest(certificate=certificate, host=host, command=command[0]):
                    run = subprocess.run([DAMA, *command], env=self.env, cwd=self.home,
                                         capture_output=True, text=True, timeout=WAIT)
                    self.assertEqual(2, run.returncode, run.stderr)
                    self.assertEqual("", run.stdout)
                    self.assertEqual(1, len(run.stderr.splitlines()), run.stderr)
                    self.assertIn(f"the certificate of {host} is refused: {why}", run.stderr)
            self.assertEqual(0, front.passed_on)
            # The free seat is still free.
            status, joined = api(self.server.port, f"/api/games/{game}/join")
            self.assertEqual(200, status, joined)

    def test_a_game_made_over_https_is_played_over_wss_and_the_line_comes_back_after_a_drop(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            self.skipTest("no Xvfb or xdotool")
        self.start_x()
        front = self.front("right")
        game = subprocess.Popen([DAMA, "--host", f"https://localhost:{front.port}"], env=self.env,
                                cwd=self.home, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)
        self.addCleanup(self.end, game)
        link = game.stdout.readline().strip()
        self.assertRegex(link, rf"^https://localhost:{front.port}/#game=[0-9a-f]+$")
        said = []
        def listen():
            for line in game.stdout:
                said.append(line)
        threading.Thread(target=listen, daemon=True).start()
        game_id = link.partition("#game=")[2]
        status, joined = api(self.server.port, f"/api/games/{game_id}/join")
        self.assertEqual(200, status, joined)
        mine = joined["seat"]
        desktop = "black" if mine == "white" else "white"
        ws = Ws(self.server.port)
        self.addCleanup(ws.close)
        ws.send(t="hello", game=game_id, token=joined["token"])
        ws.expect("state")
        playing = f"dama: playing {desktop.capitalize()}\n"
        wait_for("the window's seat", lambda: said.count(playing) >= 1)
        wait_for("the window", self.window)
        time.sleep(1)
        self.xdotool("key", "--window", self.window(), "space")
        # White's and Black's plies by turns; the line through the front is broken after two.
        for n, ply in enumerate(("c3d4", "f6g5", "a3b4", "b6a5"), 1):
            path = [ply[:2], ply[2:]]
            by = "white" if n % 2 else "black"
            if by == mine:
                ws.send(t="move", n=n, path=path)
                ws.expect("moved", n=n, path=path)
            else:
                self.play_in_window(ws, n, path)
            if n == 2:
                front.drop()
                wait_for("the window's line again", lambda: said.count(playing) >= 2)
        self.xdotool("key", "--window", self.window(), "Escape")
        game.wait(WAIT)
        self.assertEqual(0, game.returncode, game.stderr.read())
        self.assertEqual({"localhost"}, front.names)

    def play_in_window(self, ws, n, path):
        """The move by clicks, again until the server has it: the window takes clicks only once
        the other player's move has reached it."""
        deadline = time.monotonic() + WAIT
        while True:
            for square in path:
                self.xdotool("mousemove", "--window", self.window(), *square_centre(square),
                             "click", "1")
                time.sleep(0.3)
            ws.s.settimeout(3)
            try:
                ws.expect("moved", n=n, path=path)
                break
            except TimeoutError:
                if time.monotonic() > deadline:
                    raise
            finally:
                ws.s.settimeout(WAIT)

    def start_x(self):
        # A display number the X server finds free itself, told through a pipe.
        told, tell = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(tell), "-screen", "0", "800x600x24",
                                 "-nolisten", "tcp"], pass_fds=(tell,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(tell)
        self.addCleanup(self.end, xvfb)
        with os.fdopen(told) as f:
            self.env["DISPLAY"] = ":" + f.readline().strip()

    def window(self):
        found = subprocess.run(["xdotool", "search", "--class", "cz.dama.dama"], env=self.env,
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    @staticmethod
    def end(process):
        if process.poll() is None:
            process.terminate()
            process.wait(WAIT)
        for stream in (process.stdout, process.stderr):
            if stream:
                stream.close()


def square_centre(name):
    """The window's pixel at the middle of a square, the board seen from White's side."""
    f, r = FILES.index(name[0]), int(name[1]) - 1
    return str(40 + 50 * f + 25), str(30 + 50 * (7 - r) + 25)


if __name__ == "__main__":
    unittest.main()
