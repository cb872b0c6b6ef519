#!/usr/bin/env bash
# Runs the benchmarks; the binary ends with one line per target: the ratio of
# each figure to the baseline measured in the same run, and its limit.
set -euo pipefail
build=${1:-build/release}
# Each benchmark runs five times, shuffled among the others, so that a burst
# of load from another tenant does not land on a figure and its baseline
# alike; each target takes the fastest run of each.
"$build/nl_bench" --benchmark_min_time=0.1 --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true "${@:2}"
