#!/usr/bin/env bash
# Basic and detailed descriptive statistics of the 20 variables of kvd_bench (1,000,000 cases
# unless told otherwise): the dialog's Run (headless, descriptives_bench: the file opened first,
# not timed; a first run after the open and a second one) against R computing the same figures
# of each column (bench/vs_r.R) on the same values, which data.table::fread read beforehand, not
# timed. The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio of both runs with its range, the peak memory of both, and a check that both have the
# same cases and agree on every mean and SD (SE for the detailed table) to the digits printed.
# Run from the repository after a build:  bench/descriptives_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/kvd_bench" --cases "$cases" "$work/table.kvd" >&2
"$build/bench/kvd_bench" --cases "$cases" --tab "$work/table.txt"

for kind in basic detailed; do
  code=$([ "$kind" = basic ] && echo 11 || echo 12)
  mkdir "$work/$kind"
  tesmora() { "$build/bench/descriptives_bench" "$work/table.kvd" "$build" "$code"; }
  R() { Rscript "$root/bench/vs_r.R" describe "$kind" "$work/table.txt"; }
  run_rounds "$rounds" "$work/$kind" tesmora R
  summarize "$work/$kind" "The $kind statistics of $cases cases x 20 variables" tesmora R
done
