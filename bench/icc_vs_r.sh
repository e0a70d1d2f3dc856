#!/usr/bin/env bash
# Inter-rater reliability (code 26) of five rating scales on 1,000,000 rows in 50 conditional
# groups of 20,000 (unless told otherwise): the dialog's Run (headless, icc_bench; the table made
# first, not timed) against R computing the same 250 blocks, anova(lm(rating ~ factor(case))) per
# group and scale, on the same values made beforehand (bench/vs_r.R icc). The sides run
# interleaved for several rounds (default 5); the summary gives the median ratio with its range,
# the peak memory of both, and a check that both agree on every MSB and MSW to the digits printed.
# Run from the repository after a build:  bench/icc_vs_r.sh [build] [rounds] [rows]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
rows="${3:-1000000}"

tesmora() { "$build/bench/icc_bench" "$build" "$rows"; }
R() { Rscript "$root/bench/vs_r.R" icc "$rows"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Inter-rater reliability of $rows rows x 5 rating scales" tesmora R
