"""A loopback stand-in for the publisher's servers that answers unreliably: the banner
(/api/banner.php), the shelf's catalogue (/api/), the statistics (/stats/) and the pictures
they name (/img/W/H.png, and for the banner at times an animated GIF of thousands of
frames, /gif/W/H/FRAMES.gif). Each request is answered well, slowly, with an HTTP error, with
garbage, or not at all (the connection closes), chosen by a seeded generator so that a run
meets every kind."""
import functools
import http.server
import random
import socket
import struct
import threading
import time
import zlib

MODES = ["good", "slow", "error", "garbage", "drop"]
WEIGHTS = [50, 15, 12, 15, 8]


def png(width, height, rgb):
    """A one-colour PNG."""
    row = b"\x00" + bytes(rgb) * width
    raw = zlib.compress(row * height, 9)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) +
            chunk(b"IEND", b""))


def display_name(rng, n):
    """A tile's name; now and then one that only costs: a single word of 100,000 letters,
    or one letter under 20,000 combining accents (JSON escapes, so the body stays ASCII)."""
    kind = rng.randrange(8)
    if kind == 0:
        return "W" * 100000
    if kind == 1:
        return "a" + "\\u0301" * 20000
    return "App %d" % n


@functools.lru_cache(maxsize=8)
def animated_gif(width, height, frames):
    """An animated GIF of a screen of width by height: a first picture over all of it, then
    frames - 1 of 96 by 96 pixels, each a colour of its own. Thousands of frames make a file
    below the download limit that a decoder of every frame would take long and much memory
    over. Each code takes a byte (a clear code comes before the code table would outgrow
    it), so nothing needs compressing."""
    def picture(x, y, w, h, colour):
        codes = ((bytes([colour]) * 126 + b"\x80") * (w * h // 126) +
                 bytes([colour]) * (w * h % 126))
        data = b"\x80" + codes + b"\x81"
        blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                          for i in range(0, len(data), 255))
        return (b"\x21\xF9\x04\x04\x02\x00\x00\x00" +
                b"\x2C" + struct.pack("<HHHHB", x, y, w, h, 0) + b"\x07" + blocks + b"\x00")
    palette = b"".join(bytes(((k * 37) & 255, (k * 91) & 255, (k * 53) & 255)) for k in range(128))
    out = [b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF6, 0, 0) + palette,
           b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", picture(0, 0, width, height, 1)]
    for k in range(frames - 1):
        out.append(picture(k * 16 % max(1, width - 96), k * 8 % max(1, height - 96), 96, 96,
                           2 + k % 100))
    return b"".join(out) + b"\x3B"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):  # the run's own log is pipkin's
        pass

    def send(self, status, body, kind="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def good_body(self, path):
        base = "http://127.0.0.1:%d" % self.server.server_address[1]
        rng = self.server.pick_rng()
        if path == "/api/banner.php":
            ipad = "interfaceIdiom=iPad" in self.path
            w, h = (1024, 768) if ipad else (480, 320)
            f, i = (80, 80) if ipad else (40, 40)
            banner = "%s/img/%d/%d.png" % (base, w, h)
            if rng.random() < 0.25:  # an animation of many frames (see animated_gif)
                banner = "%s/gif/%d/%d/%d.gif" % (base, w, h, rng.choice([200, 2700]))
            return ('{"md5":"monkey-%d","bannerURL":"%s","shortcutURL":'
                    '"%s/img/%d/%d.png","iconURL":"%s/img/%d/%d.png","URL":"%s/app"}' %
                    (rng.randint(1, 3), banner, base, f, f * 3 // 2, base, i, i, base)
                    ).encode(), "application/json"
        if path.startswith("/gif/"):
            try:
                w, h, n = (int(v) for v in path[5:-4].split("/"))
            except ValueError:
                return b"", "image/gif"
            return animated_gif(min(w, 2048), min(h, 2048), min(n, 3000)), "image/gif"
        if path == "/api/":
            apps = ",".join(
                '{"appName":"app%d","image":"%s/img/120/120.png","displayName":"%s",'
                '"link":"%s/app%d"}' % (n, base, display_name(rng, n), base, n)
                for n in range(rng.randint(0, 7)))
            return ('{"campaignName":"monkey","apps":[%s]}' % apps).encode(), "application/json"
        if path.startswith("/img/"):
            try:
                w, h = (int(v) for v in path[5:-4].split("/"))
            except ValueError:
                return b"", "image/png"
            return png(min(w, 2048), min(h, 2048), (rng.randrange(256), 90, 160)), "image/png"
        return b"OK", "text/plain"

    def garbage(self, body):
        rng = self.server.pick_rng()
        kind = rng.randrange(6)
        if kind == 0:
            return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 4096)))
        if kind == 1:
            return body[: rng.randrange(max(1, len(body)))]  # cut short
        if kind == 2:
            return b""
        if kind == 3:  # JSON of the wrong shape
            return rng.choice([b"[]", b"null", b"42", b'{"apps":7}', b'{"md5":[1]}',
                               b'{"campaignName":"x","apps":[{"appName":1}]}',
                               b'{"md5":"a","bannerURL":"file:///etc/passwd","shortcutURL":"",'
                               b'"iconURL":"","URL":"javascript:x"}'])
        if kind == 4:
            return b"[" * 100000  # deep nesting
        flipped = bytearray(body)
        for _ in range(rng.randint(1, 8)):
            if flipped:
                flipped[rng.randrange(len(flipped))] = rng.randrange(256)
        return bytes(flipped)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        mode = self.server.pick_mode()
        self.server.count(mode)
        body, kind = self.good_body(path)
        if mode == "slow":
            time.sleep(self.server.pick_rng().uniform(0.2, self.server.slowest))
            mode = "good"
        if mode == "good":
            self.send(200, body, kind)
        elif mode == "error":
            self.send(self.server.pick_rng().choice([400, 403, 404, 500, 502, 503]), b"error",
                      "text/plain")
        elif mode == "garbage":
            self.send(200, self.garbage(body), kind)
        else:
            self.connection.shutdown(socket.SHUT_RDWR)


class MonkeyServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # pipkin hung up on a slow reply: what the test is about, not a fault

    def __init__(self, seed, slowest=2.0):
        super().__init__(("127.0.0.1", 0), Handler)
        self.rng = random.Random(seed)
        self.lock = threading.Lock()
        self.slowest = slowest
        self.counts = {m: 0 for m in MODES}
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)

    @property
    def url(self):
        return "http://127.0.0.1:%d" % self.server_address[1]

    def pick_mode(self):
        with self.lock:
            return self.rng.choices(MODES, WEIGHTS)[0]

    def pick_rng(self):
        with self.lock:
            return random.Random(self.rng.random())

    def count(self, mode):
        with self.lock:
            self.counts[mode] += 1

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.shutdown()
        self.server_close()
