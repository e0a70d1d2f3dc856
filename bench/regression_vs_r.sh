#!/usr/bin/env bash
# The multiple linear regression (code 33) of y on 20 independents over a generated table of
# 1,000,000 cases unless told otherwise, all independents entered at once, the estimate and its
# standardized error saved: File > Open of the .kvd and the run (regression_bench) against R
# reading the same values with data.table::fread(nThread = 1), lm() and predict() for every case
# with its independents (bench/vs_r.R regression). The sides run interleaved for several rounds
# (default 5); the summary gives the median ratio with its range, the peak memory of both, and a
# check that both used the same complete cases and agree on the coefficients and the mean of
# the estimates.
# Run from the repository after a build:  bench/regression_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/regression_bench" --make "$work/table.kvd" "$work/table.txt" "$cases"

tesmora() { "$build/bench/regression_bench" "$work/table.kvd" "$build"; }
R() { Rscript "$root/bench/vs_r.R" regression "$work/table.txt"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Multiple linear regression of $cases cases on 20 independents, estimates saved" tesmora R
