#!/usr/bin/env bash
# Serves the web build's folder on 127.0.0.1 with the two headers that cross-origin isolation needs
# (the page's threads share memory only then), and prints the page's address. Ends on Ctrl+C.
#   scripts/web-serve.sh [folder] [port]     (default build-web/web, port 8000; port 0 takes a free one)
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-build-web/web}
port=${2:-8000}
[ -f "$folder/index.html" ] || { echo "no page in $folder: build it with scripts/web-build.sh" >&2; exit 1; }
# Debian's own Python, which also serves where another comes first on PATH.
exec /usr/bin/python3 -u - "$folder" "$port" <<'PYTHON'
import functools, http.server, sys

class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.js': 'text/javascript', '.wasm': 'application/wasm'}

    def end_headers(self):
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, *arguments):
        pass

folder, port = sys.argv[1], int(sys.argv[2])
server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(IsolatedHandler, directory=folder))
print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PYTHON
