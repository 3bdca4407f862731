#!/usr/bin/env bash
# The browser build's tests, once scripts/build-web.sh has built build-web/site: the site is
# served on loopback and driven in headless Chromium.
#  - Each page opened as a person opens it, with no driver: the program runs in the browser's
#    frames for a few seconds without aborting.
#  - The site installs as an app as far as headless Chromium tells (installable.js).
#  - The lesson's walk and the viewer's walk: their dumps equal those of the Debian build for
#    the same scripts, and their shots match the Debian shots: no channel of more than 0.1% of
#    the pixels differs by more than 8 of 255 (the builds differ in how the compilers round a
#    few coverage values at the edges of shapes, and in how they cut artwork into bands of
#    rows: most shots differ by 1 at most, the textbook's by up to 31 in about 0.01% of their
#    pixels).
#  - The lesson's walk again with the network cut after a first load: the service worker opens
#    the lesson offline, with the same dumps.
#  - The viewer's start, whose layout library comes from the site's own copy, fetched past
#    every cache, or else from the data package's: offline after a first load and with the
#    site's copy changed by a byte it starts from the data package's; with both changed it
#    shows its notice and writes one trace line.
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$PWD/build-web/site
here=$PWD/tests/web
work=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

[ -f "$site/sw.js" ] || { echo "tests/web/run.sh: build the site first (scripts/build-web.sh)" >&2; exit 1; }
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

# Serves a folder on a free loopback port; sets `port`.
serve() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server --bind 127.0.0.1 --directory "$1" "$port" >/dev/null 2>&1 &
  servers+=($!)
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/sw.js')" 2>/dev/null && return
    sleep 0.1
  done
  echo "the site on port $port does not answer" >&2
  exit 1
}

passed=0
failed=0
check() {  # NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); echo "ok: $1"; else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

# Runs SCRIPT with the Debian PROGRAM into $work/native-NAME and in PAGE into $work/web-NAME.
walk() {  # NAME PROGRAM PAGE SCRIPT [drive.js flags]
  local name=$1 program=$2 page=$3 script=$4
  mkdir -p "$work/native-$name"
  (cd "$work/native-$name" && "$OLDPWD/build/dist/$program" --headless --drive "$script" >stdout.txt 2>stderr.txt)
  node "$here/drive.js" "http://127.0.0.1:$port/$page?headless" "$script" "$work/web-$name" "${@:5}"
}

same_dumps() {  # NAME
  local dumps=0
  for dump in "$work/native-$1"/*.json; do
    cmp "$dump" "$work/web-$1/$(basename "$dump")" || return 1
    dumps=$((dumps + 1))
  done
  cmp "$work/native-$1/stdout.txt" "$work/web-$1/stdout.txt" && [ "$dumps" -gt 0 ]
}

alike_shots() {  # NAME
  local shots=()
  for shot in "$work/native-$1"/*.png; do shots+=("$(basename "$shot")"); done
  node "$here/compare_shots.js" 8 0.001 "$work/native-$1" "$work/web-$1" "${shots[@]}"
}

serve "$site"
for page in index.html textbook.html; do
  check "$page runs for a person, in the browser's frames" node "$here/open.js" "http://127.0.0.1:$port/$page" 4
done
check "the site installs as an app: its manifest, PNG icons and service worker" \
  node "$here/installable.js" "http://127.0.0.1:$port/index.html"
check "the lesson's walk runs in the page" walk lesson lesson index.html "$here/lesson_walk.txt"
check "the lesson's dumps equal the Debian build's" same_dumps lesson
check "the lesson's shots match the Debian build's" alike_shots lesson
check "the viewer's walk runs in the page" walk viewer book_u3_l2 textbook.html "$here/viewer_walk.txt"
check "the viewer's dumps equal the Debian build's" same_dumps viewer
check "the viewer's shots match the Debian build's" alike_shots viewer
check "the lesson's walk runs offline after a first load" \
  walk offline lesson index.html "$here/lesson_walk.txt" --offline-after-first-load
check "the offline lesson's dumps equal the Debian build's" same_dumps offline

# The viewer's start in a copy of the site: one byte changed in the site's own copy of the
# layout library (`origin`), in the data package's (`package`), or both, or the network cut
# after a first load (`--offline-after-first-load`). Its dump names the viewer's screen or
# the notice, and the trace lines.
printf 'loads\ntick\ndump start.json\n' > "$work/start.txt"
tampered_site() {  # NAME COPIES...
  cp -r "$site" "$work/site-$1"
  python3 - "$work/site-$1" "${@:2}" <<'PY'
import re, sys
site, copies = sys.argv[1], sys.argv[2:]
def flip(file, at):
    with open(file, "r+b") as data:
        data.seek(at)
        byte = data.read(1)
        data.seek(at)
        data.write(bytes([byte[0] ^ 0xFF]))
if "origin" in copies:
    flip(site + "/libtext.so", 4096)
if "package" in copies:
    index = open(site + "/site.data.js").read()
    found = re.search(r'"filename":\s*"/libtext\.so",\s*"start":\s*(\d+),\s*"end":\s*(\d+)', index)
    flip(site + "/site.data", (int(found.group(1)) + int(found.group(2))) // 2)
PY
}
viewer_starts() {  # NAME SHOWN(screen|notice) TRACE_LINES [drive.js flags]
  node "$here/drive.js" "http://127.0.0.1:$port/textbook.html?headless" "$work/start.txt" "$work/start-$1" "${@:4}" &&
  node -e '
    const [file, shown, lines] = process.argv.slice(1);
    const dump = JSON.parse(require("fs").readFileSync(file, "utf8"));
    const has = (node, test) => test(node) || (node.children || []).some(child => has(child, test));
    const screen = has(dump.root, node => node.class === "ViewerScreen");
    const notice = has(dump.root, node => node.name === "notice");
    // The one line names both copies, that of the site first.
    const both = /: http:\/\/127\.0\.0\.1:\d+\/libtext\.so: does not match the digest; \/libtext\.so: does not match the digest$/;
    const traced = dump.trace.filter(line => line.includes("libtext.so could not be provided") && both.test(line));
    if ((shown === "screen") !== screen || (shown === "notice") !== notice || dump.trace.length !== +lines ||
        traced.length !== +lines) {
      console.log("screen: " + screen + ", notice: " + notice + "; trace: " + JSON.stringify(dump.trace));
      process.exit(1);
    }' "$work/start-$1/start.json" "$2" "$3"
}
check "the viewer starts offline, from the data package's copy of the layout library" \
  viewer_starts offline screen 0 --offline-after-first-load
tampered_site origin origin
serve "$work/site-origin"
check "a tampered copy of the layout library at the site gives way to the data package's" viewer_starts origin screen 0
tampered_site both origin package
serve "$work/site-both"
check "both copies of the layout library tampered give the notice and one trace line" viewer_starts both notice 1

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
