#!/usr/bin/env bash
# The two-way comparison (code 23) of bench/twoway_vs_r.sh's table (20 dependent variables on
# 1,000,000 rows unless told otherwise, 50 conditional groups of 20,000, a 2 x 5 unbalanced design)
# with 20% trimming and the significance filter off, so that every variable gets the Levene test,
# the robust tests, the pairwise comparisons and the trimmed analysis; against R doing the same
# sections per group and variable (bench/vs_r.R robust): anova(lm(y ~ A * B)), Levene's test
# anova(lm(abs(y - ave(y, cell)) ~ cell)), and, as tests/oracles/twoway_robust.R computes them,
# Welch's tests of the main effects, Johansen's test of the interaction (closed form and from the
# weighted fit of the additive model) and the pairwise comparisons of the levels of a main effect
# with p below 0.10, on the cell means and again on the 20% trimmed cell means with the variances
# of their Winsorized values. The sides run interleaved for several rounds (default 5); the
# summary gives the median ratio with its range, the threads of both, the peak memory of both, and
# a check that both agree on every error df, error mean square, interaction F and Levene F to the
# digits printed.
# Run from the repository after a build:  bench/robust_vs_r.sh [build] [rounds] [rows]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
rows="${3:-1000000}"

tesmora() { "$build/bench/twoway_bench" "$build" "$rows" 20; }
R() { Rscript "$root/bench/vs_r.R" robust "$rows" "$root/tests/oracles/twoway_robust.R"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Two-way comparison with the robust sections of $rows rows x 20 dependent variables" tesmora R
