#!/usr/bin/env bash
# Soak: the dev build (sanitizers on) runs the game scene headless for
# SOAK_MINUTES with a scripted player, then is asked to stop with SIGTERM. It
# fails on any sanitizer report, on an unclean exit, when the resident memory
# grew by more than 5 % between the fifth minute and the end, or when a frame
# took twice as long in the last minute as in the minute after the fifth (the
# frames are counted from the run's trace, read through a pipe).
#   tools/soak.sh BUILD_DIR   (SOAK_MINUTES, default 60; SOAK_SCENE, default Street)
set -euo pipefail
build=${1:-build/dev}
minutes=${SOAK_MINUTES:-60}
scene=${SOAK_SCENE:-Street}
out=$build/soak
rm -rf "$out" && mkdir -p "$out/data"
game=$build/ninelives
[ -x "$game" ] || { echo "soak: no game binary at $game" >&2; exit 2; }

duration=$(( minutes * 60 ))
# The baseline is taken at minute 5 (at a twelfth of the run for short soaks).
baseline_at=$(( duration < 3600 ? duration / 12 : 300 ))
[ "$baseline_at" -lt 1 ] && baseline_at=1

# A player that jumps, raises a shield now and then and pauses rarely, for more
# frames than the run can reach (a sanitized headless frame takes well over 100 us).
frames=$(( duration * 10000 ))
awk -v n="$frames" 'BEGIN {
  srand(7); split("Left Up Right", shield, " ");
  for (f = 60; f < n; f += 25 + int(rand() * 40)) {
    print f " tap MainAction";
    if (rand() < 0.4) print f + 7 " tap " shield[1 + int(rand() * 3)];
    if (rand() < 0.002) { print f + 3 " tap Pause"; print f + 12 " tap Pause" }
  }
}' > "$out/input.txt"

# ASan keeps freed blocks in a quarantine of 256 MB by default, which fills
# for tens of minutes and reads as growth; a small one still catches use after
# free and lets the resident memory show the game's own.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16}
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The trace's lines carry their frame: every hundredth frame reached is noted.
mkfifo "$out/trace.pipe"
awk -v f="$out/frames.txt" 'match($0, /^\{"frame":[0-9]+/) {
  n = int(substr($0, 10, RLENGTH - 9) / 100) * 100; if (n > last) { last = n; print n >> f; fflush(f) } }' \
  <"$out/trace.pipe" &
reader=$!
"$game" --headless --scene "$scene" --input "$out/input.txt" --data-dir "$out/data" --trace "$out/trace.pipe" \
  >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
frame() { tail -n1 "$out/frames.txt" 2>/dev/null | grep -x '[0-9]*' || echo 0; }
start=$(date +%s)
baseline=0
peak=0
last=0
echo "soak: pid $pid, $minutes min on '$scene', baseline at ${baseline_at}s (figures in $out/rss.txt)"
while kill -0 "$pid" 2>/dev/null; do
  now=$(( $(date +%s) - start ))
  [ "$now" -ge "$duration" ] && break
  last=$(rss "$pid")
  echo "$now $last $(frame)" >> "$out/rss.txt"
  [ "$last" -gt "$peak" ] && peak=$last
  if [ "$baseline" -eq 0 ] && [ "$now" -ge "$baseline_at" ]; then baseline=$last; fi
  sleep 10
done
alive=1
kill -0 "$pid" 2>/dev/null || alive=0
[ "$alive" -eq 1 ] && last=$(rss "$pid") && echo "$(( $(date +%s) - start )) $last $(frame)" >> "$out/rss.txt"
[ "$alive" -eq 1 ] && kill -TERM "$pid"
status=0
wait "$pid" || status=$?
wait "$reader" || true

fail=0
if [ "$alive" -eq 0 ]; then echo "soak: the game ended on its own before the time was up (status $status)"; fail=1; fi
if [ "$status" -ne 0 ]; then echo "soak: the game exited with status $status"; fail=1; fi
if grep -qE 'Sanitizer|runtime error:' "$out/stderr.txt"; then
  echo "soak: sanitizer report in $out/stderr.txt:"; grep -m5 -E 'Sanitizer|runtime error:' "$out/stderr.txt"; fail=1
fi
summary=$(tail -n1 "$out/stdout.txt" || true)
echo "soak: $summary"
if [ "$baseline" -gt 0 ]; then
  growth=$(awk -v a="$baseline" -v b="$last" 'BEGIN { printf "%.2f", (b - a) * 100 / a }')
  echo "soak: resident memory ${baseline} kB at ${baseline_at}s, ${last} kB at the end (${growth} %), peak ${peak} kB"
  if awk -v a="$baseline" -v b="$last" 'BEGIN { exit !(b > a * 1.05) }'; then
    echo "soak: resident memory grew by more than 5 %"; fail=1
  fi
else
  echo "soak: no baseline sample"; fail=1
fi
# Microseconds a frame over the minute after the baseline and over the last minute.
read -r early late < <(awk -v b="$baseline_at" '
  { t[NR] = $1; f[NR] = $3 }
  function pace(from, to,   i, j) {
    for (i = 1; i <= NR && t[i] < from; i++);
    for (j = NR; j > i && t[j] > to; j--);
    return (j > i && f[j] > f[i]) ? (t[j] - t[i]) * 1e6 / (f[j] - f[i]) : 0
  }
  END { end = t[NR]; printf "%.1f %.1f\n", pace(b, b + 60), pace(end - 60, end) }' "$out/rss.txt")
if awk -v a="$early" -v b="$late" 'BEGIN { exit !(a > 0 && b > 0) }'; then
  echo "soak: a frame took ${early} us in the minute after ${baseline_at}s and ${late} us in the last minute" \
    "($(awk -v a="$early" -v b="$late" 'BEGIN { printf "%.2f", b / a }') times)"
  if awk -v a="$early" -v b="$late" 'BEGIN { exit !(b > a * 2) }'; then
    echo "soak: frames took more than twice as long at the end"; fail=1
  fi
else
  echo "soak: too few frames counted to time them"; fail=1
fi
[ "$fail" -eq 0 ] && echo "soak: ok" || { echo "soak: FAILED"; exit 1; }
