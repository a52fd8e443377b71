#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1 with the pages' Content-Security-Policy.
   serve_site.py SITE_DIR PORT POLICY_FILE"""
import functools
import http.server
import sys

site, port, policy_file = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(policy_file, encoding="utf-8") as f:
    policy = f.read().strip()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def end_headers(self):
        self.send_header("Content-Security-Policy", policy)
        super().end_headers()


http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site)).serve_forever()
