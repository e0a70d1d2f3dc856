#!/usr/bin/env bash
# RESIDUE with k = 5 on 20,000 complete cases x 200 variables (the pattern dialog's Run, headless,
# residue_bench, on raw values with equal weights; the table is made first and not timed) against
# FNN::get.knn(xs, k = 5, algorithm = "brute"), faster than its kd-tree at 50-200 variables, and,
# as the default, algorithm = "kd_tree", on the same values scaled by the square roots of the
# weights, read beforehand by data.table::fread and scaled before the clock starts. Threshold 0
# lists every case with its five neighbours; all sides must agree, slot by slot, on the sum of the
# neighbours' rows and on the mean of the squared distances as the report shows them (2 decimals).
# The sides run interleaved for several rounds (default 5); the summary gives the median ratio
# with its range, the threads of both and the peak memory of both. R's search takes minutes per
# round at full size.
# Run from the repository after a build:  bench/residue_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-20000}"
variables="${4:-200}"

mkdir "$work/records"
tesmora() { "$build/bench/residue_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
brute() { Rscript "$root/bench/vs_r.R" residue "$work/table.txt" brute; }
kd_tree() { Rscript "$root/bench/vs_r.R" residue "$work/table.txt" kd_tree; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora brute kd_tree
summarize "$work/records" "RESIDUE (k = 5) of $cases cases x $variables variables" tesmora brute kd_tree
