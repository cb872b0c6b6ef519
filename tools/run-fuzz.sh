#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for FUZZ_SECONDS (default 60),
# FUZZ_JOBS at a time (default 2), each on a copy of its seed corpus from
# tests/fuzz/corpus with the JSON dictionary. Fails when any target found a
# crash, a leak, a timeout or a broken promise; the inputs are kept in
# BUILD/fuzz-crashes to become fixtures of the ordinary test tables.
#   tools/run-fuzz.sh BUILD_DIR
set -uo pipefail
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
crashes=$build/fuzz-crashes
work=$build/fuzz-corpus
mkdir -p "$crashes" "$work"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export NL_ASSETS=$build/assets

targets=$(cd "$build" && ls fuzz_* 2>/dev/null | grep -v '\.' || true)
[ -n "$targets" ] || { echo "fuzz: no targets in $build" >&2; exit 2; }

run_one() {
  local target=$1 name=${1#fuzz_}
  local seeds=$root/tests/fuzz/corpus/$name
  mkdir -p "$work/$name" "$crashes/$name"
  "$build/$target" "$work/$name" "$seeds" -dict="$root/tests/fuzz/json.dict" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$crashes/$name/" -print_final_stats=1 >"$build/$target.log" 2>&1
  local status=$?
  local runs
  runs=$(grep -m1 'stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}')
  if [ $status -eq 0 ]; then
    echo "fuzz: $target clean after ${runs:-?} runs in ${seconds}s"
  else
    echo "fuzz: $target FAILED (status $status): $(grep -m1 -E 'ERROR|SUMMARY|deadly|timeout' "$build/$target.log")"
    echo "fuzz:   input in $crashes/$name/, log in $build/$target.log"
  fi
  return $status
}

failed=0
pids=()
names=()
for target in $targets; do
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] && echo "fuzz: every target clean" || { echo "fuzz: FAILED"; exit 1; }
