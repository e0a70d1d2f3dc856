#!/usr/bin/env bash
# The mean, SD and median of every case across the 20 variables of kvd_bench's table (1,000,000
# cases unless told otherwise): the statistical-function dialog's Run (headless, statfunc_bench:
# the file opened first, not timed) against R's rowMeans, matrixStats::rowSds and
# matrixStats::rowMedians on the same columns (rows), and, as the common idiom, apply(x, 1, f)
# (apply; bench/vs_r.R statfunc), the values read beforehand by data.table::fread, not timed. The
# sides run interleaved for several rounds (default 5); the summary gives the median ratio with its
# range, the threads of both, and checks that all agree on the mean of the new variable.
# Run from the repository after a build:  bench/statfunc_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/kvd_bench" --cases "$cases" "$work/table.kvd" >&2
"$build/bench/kvd_bench" --cases "$cases" --tab "$work/table.txt"

for kind in mean sd median; do
  mkdir "$work/$kind"
  tesmora() { "$build/bench/statfunc_bench" "$work/table.kvd" "$build" "$kind"; }
  rows() { Rscript "$root/bench/vs_r.R" statfunc "$work/table.txt" "$kind" rows; }
  apply() { Rscript "$root/bench/vs_r.R" statfunc "$work/table.txt" "$kind" apply; }
  run_rounds "$rounds" "$work/$kind" tesmora rows apply
  summarize "$work/$kind" "The $kind across 20 variables of $cases cases" tesmora rows apply
done
