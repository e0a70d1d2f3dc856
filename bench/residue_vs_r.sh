#!/usr/bin/env bash
# RESIDUE with k = 5 on 20,000 complete cases x 200 variables (the pattern dialog's Run, headless,
# residue_bench, on raw values with equal weights; the table is made first and not timed) against
# FNN::get.knn(xs, k = 5) on the same values scaled by the square roots of the weights, read
# beforehand by data.table::fread and scaled before the clock starts. Threshold 0 lists every
# case with its five neighbours; both sides must agree, slot by slot, on the sum of the
# neighbours' rows and on the mean of the squared distances as the report shows them (2 decimals).
# The sides run interleaved for several rounds (default 5); the summary gives the median ratio
# with its range and the peak memory of both. R's search takes minutes per round at full size.
# Run from the repository after a build:  bench/residue_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-20000}"
variables="${4:-200}"

mkdir "$work/records"
tesmora() { "$build/bench/residue_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" residue "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "RESIDUE (k = 5) of $cases cases x $variables variables" tesmora R
