#!/usr/bin/env bash
# Inter-rater reliability (code 26) of five rating scales on 1,000,000 rows in 50 conditional
# groups of 20,000 (unless told otherwise): the dialog's Run (headless, icc_bench; the table made
# first, not timed) against R computing the same 250 blocks on the same values made beforehand
# (bench/vs_r.R icc): the one-way ANOVA of rating by case per group and scale from the cases' sums
# by rowsum() (rowsum), and, as the common idiom, anova(lm(rating ~ factor(case))) (lm). The sides
# run interleaved for several rounds (default 5); the summary gives the median ratio with its
# range, the threads of both, the peak memory of both, and a check that all agree on every MSB and
# MSW to the digits printed.
# Run from the repository after a build:  bench/icc_vs_r.sh [build] [rounds] [rows]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
rows="${3:-1000000}"

tesmora() { "$build/bench/icc_bench" "$build" "$rows"; }
rowsum() { Rscript "$root/bench/vs_r.R" icc "$rows" rowsum; }
lm() { Rscript "$root/bench/vs_r.R" icc "$rows" lm; }
run_rounds "$rounds" "$work" tesmora rowsum lm
summarize "$work" "Inter-rater reliability of $rows rows x 5 rating scales" tesmora rowsum lm
