#!/usr/bin/env bash
# make test-web: the browser build against the desktop build.
#   1. the node build of the headless runner on every shipped scene (600
#      frames) and on two bot runs of the street (3,600 frames): each trace
#      must equal the desktop build's byte for byte, apart from the log lines
#      that say which of the build's links are unset (the web has links of
#      its own, project.json "links");
#   2. the text data the browser ships: bidi, line breaks and letter case
#      give what the desktop's full ICU gives;
#   3. the browser test (tools/web/browser-test.mjs) in headless Chromium.
#   tools/web/test-web.sh DESKTOP_BUILD WEB_BUILD
set -uo pipefail
native="$(realpath "${1:-build/release}")"
web="$(realpath "${2:-build/web}")"
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${JOBS:-6}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export NODE_OPTIONS="--no-experimental-fetch"  # node 20's fetch cannot load the wasm file by path

scenes=$(grep -o '"scenes/[A-Za-z0-9_]*"' "$here/../../assets/scenes.json" | tr -d '"' | sed 's|scenes/||')
{
  for scene in $scenes; do echo "$scene --scene $scene --frames 600 --seed 1"; done
  for seed in 7 11; do echo "bot-$seed --scene Street --frames 3600 --seed $seed --autoplay 150"; done
} > "$out/runs.txt"

compare() {  # NAME FLAGS...: one run on both builds
  local name="$1"; shift
  local dir="$out/$name"
  mkdir -p "$dir/native-data" "$dir/node-data"
  "$native/ninelives" --headless "$@" --trace "$dir/native.jsonl" --data-dir "$dir/native-data" >"$dir/native.log" 2>&1
  node "$web/ninelives_node.js" --headless "$@" --trace "$dir/node.jsonl" --data-dir "$dir/node-data" \
    --assets "$web/assets" >"$dir/node.log" 2>&1
  if [ ! -s "$dir/native.jsonl" ]; then
    echo "FAIL trace $name: the desktop build wrote no trace"; tail -3 "$dir/native.log"; return 1
  fi
  # Which links a platform sets is the platform's, not the engine's.
  local links='"text":"social: \"links\" '
  grep -F -v "$links" "$dir/native.jsonl" > "$dir/native.cmp"
  grep -F -v "$links" "$dir/node.jsonl" > "$dir/node.cmp"
  if cmp -s "$dir/native.cmp" "$dir/node.cmp"; then
    echo "ok   trace $name: $(wc -l < "$dir/node.jsonl") records the same"
    return 0
  fi
  local line
  line=$(cmp "$dir/native.cmp" "$dir/node.cmp" 2>&1 | grep -o 'line [0-9]*' | grep -o '[0-9]*' || echo 1)
  echo "FAIL trace $name: the node build's trace differs from line $line"
  echo "     desktop: $(sed -n "${line}p" "$dir/native.cmp" | cut -c1-300)"
  echo "     node:    $(sed -n "${line}p" "$dir/node.cmp" | cut -c1-300)"
  tail -3 "$dir/node.log" | sed 's/^/     /'
  return 1
}
export -f compare
export native web out

started=$SECONDS
failed=0
results=$(xargs -P "$jobs" -L 1 bash -c 'compare "$@"' _ < "$out/runs.txt") || failed=1
echo "$results"
trace_passed=$(grep -c '^ok' <<< "$results" || true)
trace_failed=$(grep -c '^FAIL' <<< "$results" || true)
echo "trace comparison: $trace_passed passed, $trace_failed failed ($((SECONDS - started)) s)"

started=$SECONDS
text_failed=0
"$native/nl_text_check" > "$out/text-native.txt" 2>&1 || text_failed=1
node "$web/nl_text_check.js" "$web/assets" > "$out/text-node.txt" 2>&1 || text_failed=1
if [ $text_failed -eq 0 ] && cmp -s "$out/text-native.txt" "$out/text-node.txt"; then
  echo "ok   text data: bidi, line breaks and letter case with the shipped ICU data equal the desktop's ($(wc -l < "$out/text-node.txt") cases)"
else
  text_failed=1
  echo "FAIL text data: the shipped ICU data gives other answers than the desktop's"
  diff "$out/text-native.txt" "$out/text-node.txt" | head -20 | sed 's/^/     /'
fi
echo "text data: $((SECONDS - started)) s"

started=$SECONDS
browser_failed=0
node "$here/browser-test.mjs" "$web" "$web/test-shots" || browser_failed=1
echo "browser test: $((SECONDS - started)) s"

if [ $((trace_failed + text_failed + browser_failed)) -gt 0 ] || [ $failed -ne 0 ]; then
  echo "test-web: FAILED"
  exit 1
fi
echo "test-web: all passed"
