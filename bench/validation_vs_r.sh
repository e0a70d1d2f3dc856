#!/usr/bin/env bash
# Validation of a clustering variable of 5 codes with the reliability check of 10 permutation
# simulations: 3,300 cases x 10 variables (the pattern dialog's Run, headless, validation_bench;
# the table is made first and not timed) against R doing each simulation's steps on the same
# values read beforehand by data.table::fread and not timed: apply(x, 2, sample) of the
# standardized values, dist(x)^2, hclust(d, "ward.D"), cutree(h, 5) and kmeans from the cut's
# means. The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio with its range, the peak memory of both, and a check that both count the same cases in
# each judged cluster.
# Run from the repository after a build:  bench/validation_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-3300}"
variables="${4:-10}"

mkdir "$work/records"
tesmora() { "$build/bench/validation_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" validation "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "Validation (5 codes, 10 permutation simulations) of $cases cases x $variables variables" tesmora R
