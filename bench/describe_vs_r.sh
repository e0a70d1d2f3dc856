#!/usr/bin/env bash
# DESCRIBE with correlations on 16,000 cases x 200 variables with about 5 % empty cells (the
# pattern dialog's Run, headless, describe_bench; the table is made first and not timed) against
# R's cor(x, use = "pairwise.complete.obs") with colMeans and apply(x, 2, sd, na.rm = TRUE) on the
# same values, read beforehand by data.table::fread and not timed. The sides run interleaved for
# several rounds (default 5); the summary gives the median ratio with its range, the peak memory
# of both, and a check that both agree on every count, mean, SD and the first variable's r.
# Run from the repository after a build:  bench/describe_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-16000}"
variables="${4:-200}"

mkdir "$work/records"
tesmora() { "$build/bench/describe_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" describe pairwise "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "DESCRIBE with correlations of $cases cases x $variables variables" tesmora R
