#!/usr/bin/env python3
"""Serves the game's page and the account server on one origin, so the page's requests to the
account server are same-origin (no CORS) from a computer or a phone on the same network.

    serve.py PAGE_DIR UPSTREAM_URL [--host H] [--port P]

The page's files (index.html, index.js, index.wasm, index.data) come from PAGE_DIR; every other
path goes to the account server at UPSTREAM_URL, with its answer passed back as it is.
"""
import argparse
import http.server
import pathlib
import sys
import urllib.error
import urllib.request

PAGE_FILES = {
    "/": ("index.html", "text/html; charset=utf-8"),
    "/index.html": ("index.html", "text/html; charset=utf-8"),
    "/index.js": ("index.js", "text/javascript; charset=utf-8"),
    "/index.wasm": ("index.wasm", "application/wasm"),
    "/index.data": ("index.data", "application/octet-stream"),
}
# Headers of the account server's answer that are the connection's, not the answer's.
HOP_HEADERS = {"connection", "keep-alive", "transfer-encoding", "content-length", "server", "date"}
UPSTREAM_SECONDS = 20


class PageAndAccounts(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    page_dir: pathlib.Path
    upstream: str

    def log_message(self, fmt, *args):
        # Query strings carry passwords: the log names the path only.
        path = self.path.split("?", 1)[0]
        sys.stderr.write(f"web: {self.command} {path} {args[1] if len(args) > 1 else ''}\n")

    def send_body(self, status, content_type, body, extra=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def page_file(self):
        path = self.path.split("?", 1)[0]
        if path not in PAGE_FILES:
            return False
        name, content_type = PAGE_FILES[path]
        try:
            body = (self.page_dir / name).read_bytes()
        except OSError:
            self.send_body(404, "text/plain; charset=utf-8", b"the page is not built: ./velmora web\n")
            return True
        # A rebuilt game is picked up at the next load.
        self.send_body(200, content_type, body, [("Cache-Control", "no-cache")])
        return True

    def forward(self):
        length = int(self.headers.get("Content-Length") or 0)
        data = self.rfile.read(length) if length else None
        request = urllib.request.Request(self.upstream + self.path, data=data, method=self.command)
        for name in ("Content-Type", "Accept", "Accept-Language", "Cookie"):
            if self.headers.get(name):
                request.add_header(name, self.headers[name])
        try:
            with urllib.request.urlopen(request, timeout=UPSTREAM_SECONDS) as answer:
                status, headers, body = answer.status, answer.getheaders(), answer.read()
        except urllib.error.HTTPError as error:
            status, headers, body = error.code, error.headers.items(), error.read()
        except (urllib.error.URLError, OSError) as error:
            self.send_body(502, "text/plain; charset=utf-8",
                           f"the account server did not answer: {error}\n".encode())
            return
        self.send_response(status)
        for name, value in headers:
            if name.lower() not in HOP_HEADERS:
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        if not self.page_file():
            self.forward()

    do_HEAD = do_GET

    def do_POST(self):
        self.forward()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir", type=pathlib.Path)
    parser.add_argument("upstream")
    parser.add_argument("--host", default="0.0.0.0")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    PageAndAccounts.page_dir = options.page_dir
    PageAndAccounts.upstream = options.upstream.rstrip("/")
    server = http.server.ThreadingHTTPServer((options.host, options.port), PageAndAccounts)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"serving the game on http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
