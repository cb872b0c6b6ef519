#!/usr/bin/env bash
# One trace on every machine: bot runs of the street, one per seed, made by each
# build given and compared byte for byte with the first build's.
#   trace-compare.sh OUT_DIR NAME=COMMAND [NAME=COMMAND...]
# COMMAND starts the game (a binary, or a runner and its arguments); the run's
# flags are appended. Every build must see OUT_DIR at the same path (the arm64
# build runs in a chroot with the clone mounted at its own path).
#   TRACE_SEEDS   the seeds (default "1 7 42 1234")
#   TRACE_FRAMES  frames per run (default 18000, five minutes of play)
# Exits 1 at the first pair that differs, naming the first line that does.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 OUT_DIR NAME=COMMAND NAME=COMMAND..." >&2; exit 2; }
out=$1
shift
seeds=${TRACE_SEEDS:-1 7 42 1234}
frames=${TRACE_FRAMES:-18000}
rm -rf "$out"
mkdir -p "$out"
# Every build runs in the same device language.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL

names=()
for runner in "$@"; do
  name=${runner%%=*}
  command=${runner#*=}
  names+=("$name")
  start=$SECONDS
  pids=()
  for seed in $seeds; do
    # A fresh data folder for each run, as on a first launch (its path is not in the trace).
    # shellcheck disable=SC2086 # COMMAND is a command line of its own
    (
      rm -rf "$out/data-$seed-$name"
      $command --headless --scene Street --seed "$seed" --frames "$frames" --autoplay 150 \
        --trace "$out/$name-$seed.jsonl" --data-dir "$out/data-$seed-$name" >"$out/$name-$seed.log" 2>&1
    ) &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  if [ "$failed" = 1 ]; then
    echo "trace-compare: a run of $name failed:" >&2
    tail -n 5 "$out/$name"-*.log >&2
    exit 1
  fi
  echo "trace-compare: $name ran seeds $seeds ($frames frames each) in $((SECONDS - start)) s"
done

first=${names[0]}
status=0
for seed in $seeds; do
  reference=$out/$first-$seed.jsonl
  [ -s "$reference" ] || { echo "trace-compare: $first wrote no trace for seed $seed" >&2; exit 1; }
  for name in "${names[@]:1}"; do
    trace=$out/$name-$seed.jsonl
    if cmp -s "$reference" "$trace"; then
      echo "trace-compare: seed $seed: $name's trace is $first's, byte for byte ($(wc -l <"$trace") records)"
    else
      line=$(cmp "$reference" "$trace" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p')
      echo "trace-compare: seed $seed: $name's trace differs from $first's at line ${line:-?}:" >&2
      echo "  $first: $(sed -n "${line:-1}p" "$reference")" >&2
      echo "  $name: $(sed -n "${line:-1}p" "$trace")" >&2
      status=1
    fi
  done
done
exit "$status"
