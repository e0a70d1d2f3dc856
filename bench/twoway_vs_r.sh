#!/usr/bin/env bash
# Two-way comparison of independent samples (code 23) of 20 dependent variables on 1,000,000 rows
# in 50 conditional groups of 20,000 (unless told otherwise), a 2 x 5 unbalanced design: the
# dialog's Run (headless, twoway_bench; the table made first, not timed) against R computing
# anova(lm(y ~ A * B)) per group and variable on the same values made beforehand (bench/vs_r.R
# twoway). The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio with its range, the peak memory of both, and a check that both agree on every error df,
# error mean square and interaction F to the digits printed (the main effects differ by design:
# unweighted means against R's sequential sums of squares).
# Run from the repository after a build:  bench/twoway_vs_r.sh [build] [rounds] [rows]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
rows="${3:-1000000}"

tesmora() { "$build/bench/twoway_bench" "$build" "$rows"; }
R() { Rscript "$root/bench/vs_r.R" twoway "$rows"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Two-way comparison of $rows rows x 20 dependent variables" tesmora R
