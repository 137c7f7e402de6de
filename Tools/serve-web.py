#!/usr/bin/env python3
"""Serves the packaged web game (Tools/package-web.sh) the way a good static host would.

    Tools/serve-web.py [--dir build/web/site] [--port 8000] [--bind 127.0.0.1] [--quiet]

Sends the folder's precompressed copy (.br, else .gz) when the browser accepts it, lets the
browser keep files with a content hash in their name for a year and revalidate the others
(index.html, sw.js, files.json) every time, and lists no folder. Port 0 takes a free one; the
first line printed names the port either way.
"""

import argparse
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

HASHED = re.compile(r"\.[0-9a-f]{12}\.[A-Za-z0-9]+$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".webp": "image/webp",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
}
# What a packaged folder holds beside each file, in the order this server prefers them.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The codings an Accept-Encoding header allows: {"gzip", "br", ...}; q=0 refuses one."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    if "*" in out:
        out |= {c for c, _ in ENCODINGS}
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    quiet = False
    # Keep-alive: a page's few files come over one connection.
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "guestlist-serve"

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def file_for(self):
        """The file a request path names inside the folder, or None: no folders, nothing outside."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path == "/":
            path = "/index.html"
        if path.endswith("/") or "\0" in path:
            return None
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def answer(self, body):
        full = self.file_for()
        if full is None:
            self.send_error(404, "Not found")
            return
        name = os.path.basename(full)
        sent, coding = full, None
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for c, suffix in ENCODINGS:
            if c in allowed and os.path.isfile(full + suffix):
                sent, coding = full + suffix, c
                break
        with open(sent, "rb") as stream:
            data = stream.read()
        tag = '"' + hashlib.sha256(data).hexdigest()[:20] + (("-" + coding) if coding else "") + '"'
        cache = "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache"
        status = 304 if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")] else 200
        self.send_response(status)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if coding:
            self.send_header("Content-Encoding", coding)
        if status == 304:
            self.end_headers()
            return
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build/web/site")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    a = parser.parse_args()
    root = os.path.realpath(a.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"serve-web: {root}/index.html: not a packaged web folder (run Tools/package-web.sh)")
    Handler.root, Handler.quiet = root, a.quiet
    server = http.server.ThreadingHTTPServer((a.bind, a.port), Handler)
    print(f"serving {root} on http://{a.bind}:{server.server_port}/ (port {server.server_port})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
