#!/usr/bin/env bash
# DENSEPOINT's neighbour counts on 20,000 complete cases x 50 variables (the pattern dialog's Run,
# headless, densepoint_bench, on raw values with equal weights and threshold 1.2; the table is
# made first and not timed) against dbscan::frNN(xs, eps = sqrt(1.2), search = "linear"), faster
# than its kd-tree at 50-200 variables, and, as the default, search = "kdtree", on the same values
# scaled by the square roots of the weights, read beforehand by data.table::fread and scaled before
# the clock starts. All sides must agree on the sum, the sum of squares and the largest of the
# neighbour counts. The sides run interleaved for several rounds (default 5); the summary gives
# the median ratio with its range, the threads of both and the peak memory of both.
# Run from the repository after a build:  bench/densepoint_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-20000}"
variables="${4:-50}"

mkdir "$work/records"
tesmora() { "$build/bench/densepoint_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
linear() { Rscript "$root/bench/vs_r.R" densepoint "$work/table.txt" linear; }
kdtree() { Rscript "$root/bench/vs_r.R" densepoint "$work/table.txt" kdtree; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora linear kdtree
summarize "$work/records" "DENSEPOINT neighbour counts of $cases cases x $variables variables" tesmora linear kdtree
