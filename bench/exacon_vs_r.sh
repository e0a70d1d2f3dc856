#!/usr/bin/env bash
# EXACON over every pair of 20 discrete variables (190 pairs) of 1,000,000 cases (the pattern
# dialog's Run, headless, exacon_bench; the table is made first and not timed) against an R loop
# of table(a, b) and chisq.test(tab, correct = FALSE) on the same pairs, the values read
# beforehand by data.table::fread and not timed. The sides run interleaved for several rounds
# (default 5); the summary gives the median ratio with its range, the peak memory of both, and a
# check that both give the same chi-square for every pair.
# Run from the repository after a build:  bench/exacon_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"
variables="${4:-20}"

mkdir "$work/records"
tesmora() { "$build/bench/exacon_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" exacon "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "EXACON of $cases cases x $variables variables" tesmora R
