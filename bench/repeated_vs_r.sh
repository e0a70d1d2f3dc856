#!/usr/bin/env bash
# One-way comparison of repeated measures (code 22) of ten variables, interval scale with 20%
# trimming, on 1,000,000 rows in 50 conditional groups of 20,000 (unless told otherwise): the
# dialog's Run (headless, repeated_bench; the table made first, not timed) against R on the same
# values made beforehand (bench/vs_r.R repeated): per group anova(lm(Y ~ 1), X = ~1, test =
# "Spherical"), Friedman's statistic from matrixStats::rowRanks(Y) (rowRanks) and mean(x, trim =
# 0.2) of each variable; and, as the common idiom, the same with friedman.test(Y), which ranks case
# by case (friedman.test). The sides run interleaved for several rounds (default 5); the summary
# gives the median ratio with its range, the threads of both, the peak memory of both, and a check
# that all agree on every F, G and epsilon to the digits printed.
# Run from the repository after a build:  bench/repeated_vs_r.sh [build] [rounds] [rows]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
rows="${3:-1000000}"

tesmora() { "$build/bench/repeated_bench" "$build" "$rows"; }
rowRanks() { Rscript "$root/bench/vs_r.R" repeated "$rows" rowRanks; }
friedman.test() { Rscript "$root/bench/vs_r.R" repeated "$rows" friedman.test; }
run_rounds "$rounds" "$work" tesmora rowRanks friedman.test
summarize "$work" "One-way comparison of repeated measures of $rows rows x 10 variables" tesmora rowRanks friedman.test
