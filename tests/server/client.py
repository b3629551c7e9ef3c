"""A small raw WebSocket and HTTP client for dama-server's tests, on Python's standard library
alone, and the server itself started on loopback in a scratch folder. Raw: it sends whatever
frame a test asks for, forged ones too."""
import base64
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time

# Generous: only a hang reaches it.
WAIT = 30.0


class Closed(Exception):
    def __init__(self, code):
        super().__init__(f"closed with {code}")
        self.code = code


def http(port, method, path, body=None, headers=None):
    """(status, headers, body bytes) of one request on a fresh connection."""
    s = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
    data = b"" if body is None else body if isinstance(body, bytes) else json.dumps(body).encode()
    h = {"Host": f"127.0.0.1:{port}", "Connection": "close", "Content-Length": str(len(data))}
    if body is not None:
        h["Content-Type"] = "application/json"
    h.update(headers or {})
    head = "".join(f"{k}: {v}\r\n" for k, v in h.items() if v is not None)
    s.sendall(f"{method} {path} HTTP/1.1\r\n{head}\r\n".encode() + data)
    answer = b""
    while chunk := s.recv(65536):
        answer += chunk
    s.close()
    head, _, rest = answer.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1]) if lines[0] else 0
    fields = {k.lower(): v.strip() for k, _, v in (l.partition(":") for l in lines[1:])}
    return status, fields, rest


def api(port, path, body=None, **kw):
    status, _, data = http(port, "POST", path, {} if body is None else body, **kw)
    return status, json.loads(data) if data else None


class Ws:
    """One WebSocket connection to /ws; refused upgrades raise with the HTTP status."""

    def __init__(self, port, origin=None, path="/ws"):
        self.s = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
        key = base64.b64encode(os.urandom(16)).decode()
        head = (f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
                f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n")
        if origin:
            head += f"Origin: {origin}\r\n"
        answer = b""
        try:
            self.s.sendall((head + "\r\n").encode())
            while b"\r\n\r\n" not in answer:
                chunk = self.s.recv(4096)
                if not chunk:
                    raise ConnectionError("no answer to the upgrade")
                answer += chunk
        except OSError:
            self.s.close()
            raise
        head, _, self.rest = answer.partition(b"\r\n\r\n")
        self.status = int(head.split()[1])
        if self.status != 101:
            self.s.close()
            raise ConnectionRefusedError(self.status)

    def frame(self, payload, opcode=1, fin=True, cut=None):
        """Sends one frame, masked as a client's are; only its first cut bytes when given."""
        if isinstance(payload, str):
            payload = payload.encode()
        n = len(payload)
        head = bytes([(0x80 if fin else 0) | opcode])
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 65536:
            head += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        repeated = (mask * (n // 4 + 1))[:n]
        body = (int.from_bytes(payload, "big") ^ int.from_bytes(repeated, "big")).to_bytes(n, "big")
        self.s.sendall((head + mask + body)[:cut])

    def send(self, **message):
        self.frame(json.dumps(message))

    def _read(self, n):
        while len(self.rest) < n:
            chunk = self.s.recv(65536)
            if not chunk:
                raise Closed(None)
            self.rest += chunk
        data, self.rest = self.rest[:n], self.rest[n:]
        return data

    def recv(self):
        """The next message from the server as a dict; Closed with the code at a close."""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise Closed(struct.unpack(">H", payload[:2])[0] if len(payload) >= 2 else None)
            if opcode == 9:
                self.frame(payload, opcode=10)
                continue
            if opcode == 1:
                return json.loads(payload)

    def expect(self, t, **fields):
        """The next message of type t, the others on the way passed over; fields must match."""
        while True:
            m = self.recv()
            if m["t"] == t:
                for k, v in fields.items():
                    if m.get(k) != v:
                        raise AssertionError(f"{k} is {m.get(k)!r}, not {v!r}, in {m}")
                return m

    def closed_code(self):
        """Reads on until the server closes; its close code."""
        try:
            while True:
                self.recv()
        except Closed as c:
            return c.code
        except (ConnectionResetError, BrokenPipeError):
            return None

    def close(self):
        self.s.close()


class Server:
    """dama-server on a port of its own in a scratch folder, which close() removes."""

    def __init__(self, *options, folder=None):
        self.binary = os.environ["DAMA_SERVER"]
        self.own_folder = folder is None
        self.folder = folder or tempfile.mkdtemp(prefix="dama-server-test-")
        self.db = os.path.join(self.folder, "server.sqlite")
        self.options = options
        self.start()

    def start(self, port=0):
        self.process = subprocess.Popen(
            [self.binary, "--port", str(port), "--db", self.db, *self.options],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not found:
            raise RuntimeError("the server did not start: " + line + self.process.stderr.read())
        self.port = int(found.group(1))

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(WAIT)
        self.process.stdout.close()
        self.process.stderr.close()

    def close(self):
        """Ends the server as a service manager does; what it said when it did not end well."""
        failure = None
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(WAIT)
            if self.process.returncode != 0:
                failure = (f"the server ended with {self.process.returncode}: "
                           + self.process.stderr.read())
            self.process.stdout.close()
            self.process.stderr.close()
        if self.own_folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        if failure:
            raise AssertionError(failure)

    def game(self, **settings):
        status, made = api(self.port, "/api/games", settings)
        assert status == 201, (status, made)
        return made

    def seats(self, **settings):
        """A game made and joined: (game id, {seat: token})."""
        made = self.game(**settings)
        status, joined = api(self.port, f"/api/games/{made['game']}/join")
        assert status == 200, (status, joined)
        return made["game"], {made["seat"]: made["token"], joined["seat"]: joined["token"]}

    def player(self, game, token=None):
        """A connection that said hello, and the state it got."""
        ws = Ws(self.port)
        ws.send(t="hello", game=game, **({"token": token} if token else {}))
        return ws, ws.expect("state")
