#!/usr/bin/env bash
# Runs the benchmarks; the binary ends with one line per target: the ratio of
# each figure to the baseline measured in the same run, and its limit.
set -euo pipefail
build=${1:-build/release}
"$build/nl_bench" --benchmark_min_time=0.2 "${@:2}"
