#!/usr/bin/env python3
"""A loopback stand-in for the publisher's API server, for measuring and looking at the
shelf: it answers the catalogue (/api/) with APPS applications, their pictures (/img/N.png,
one-colour PNGs of 150 by 150) and the statistics (/stats/, "ok"). It prints its base
address on the first line of its output and serves until it is ended.
  catalogue-server.py [--apps N] [--heading TEXT] [--name TEXT ...]
Names are given to the applications in turn ("Game N" without any)."""
import argparse
import http.server
import json
import os
import sys

# The one-colour PNGs of the monkey's server.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "monkey"))
from server import png  # noqa: E402

COLOURS = [(67, 160, 71), (2, 136, 209), (255, 112, 67), (142, 36, 170), (253, 216, 53),
           (0, 137, 123), (233, 30, 99), (121, 85, 72)]


PICTURES = [png(150, 150, c) for c in COLOURS]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--apps", type=int, default=9)
    parser.add_argument("--heading", default="More games")
    parser.add_argument("--name", action="append", default=[])
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *a):
            pass

        def send(self, body, kind):
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            path = self.path.split("?", 1)[0]
            base = "http://127.0.0.1:%d" % self.server.server_address[1]
            if path == "/api/":
                apps = [{"appName": "app%d" % n, "image": "%s/img/%d.png" % (base, n),
                         "displayName": (args.name[n % len(args.name)] if args.name
                                         else "Game %d" % n),
                         "link": "https://example.org/app%d" % n} for n in range(args.apps)]
                body = json.dumps({"campaignName": args.heading, "apps": apps})
                self.send(body.encode(), "application/json")
            elif path.startswith("/img/"):
                try:
                    n = int(path[5:-4])
                except ValueError:
                    n = 0
                self.send(PICTURES[n % len(PICTURES)], "image/png")
            else:
                self.send(b"ok", "text/plain")

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            pass  # the game let go of a picture it no longer wants

    server = Server(("127.0.0.1", 0), Handler)
    print("http://127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
