#!/usr/bin/env bash
# The repeated measures analysis of variance with a grouping factor (code 24) of eight trials and
# three groups of unequal size on 1,000,000 rows in 50 conditional groups of 20,000 (unless told
# otherwise): the dialog's Run (headless, mixed_bench; the table made first, not timed) against R
# computing the same 50 analyses on the same values made beforehand (bench/vs_r.R mixed): the
# between-cases and within-cases strata of summary(aov(y ~ g * trial + Error(id/trial), long)) and
# stats:::sphericity(SSD(lm(Y ~ g)), X = ~1) per group. The sides run interleaved for several
# rounds (default 5); the summary gives the median ratio with its range, the peak memory of both,
# and a check that both agree on the groups, error and interaction rows and on the
# Geisser-Greenhouse epsilon to the digits printed.
# Run from the repository after a build:  bench/mixed_vs_r.sh [build] [rounds] [rows]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
rows="${3:-1000000}"

tesmora() { "$build/bench/mixed_bench" "$build" "$rows"; }
R() { Rscript "$root/bench/vs_r.R" mixed "$rows"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Mixed analysis of variance of $rows rows x 8 trials" tesmora R
