#!/usr/bin/env bash
# CLUSTER with Ward on 3,300 distinct cases x 20 variables, range 2..10, relocation after the
# hierarchy (the pattern dialog's Run, headless, hcluster_bench; the table is made first and not
# timed) against R's hclust(dist(scale(x))^2, "ward.D"), cutree(h, 2:10) and kmeans from the
# 2-cluster means on the same values, read beforehand by data.table::fread and not timed. The sides
# run interleaved for several rounds (default 5); the summary gives the median ratio with its
# range, the peak memory of both, and a check that both give the same cluster sizes for every
# Ward solution.
# Run from the repository after a build:  bench/hcluster_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-3300}"
variables="${4:-20}"

mkdir "$work/records"
tesmora() { "$build/bench/hcluster_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" hcluster "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "CLUSTER (Ward, 2..10, relocation) of $cases cases x $variables variables" tesmora R
