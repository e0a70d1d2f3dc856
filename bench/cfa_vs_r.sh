#!/usr/bin/env bash
# CFA of eight ten-valued variables over 30,000 cases, 10^8 possible configurations (the pattern
# dialog's Run, headless, cfa_bench; the table is made first and not timed) against an R script of
# the same steps on the same values, read beforehand by data.table::fread and not timed
# (bench/vs_r.R cfa): the margins by table, the expected frequencies of the observed
# configurations and of the unobserved ones above 0.5, found by crossing the variables one by one
# and dropping the partial configurations already at most 0.5 (pruned), pbinom (pnorm from E = 40
# on) for the tested configurations and p.adjust(p, "holm"); and, as the plain way, the same with
# the expected frequency of every possible configuration as the outer product of the margins
# (all). The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio with its range, the threads of both, the peak memory of both, and a check that all test
# the same configurations with the same expected frequencies.
# Run from the repository after a build:  bench/cfa_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-30000}"
variables="${4:-8}"

mkdir "$work/records"
tesmora() { "$build/bench/cfa_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
pruned() { Rscript "$root/bench/vs_r.R" cfa "$work/table.txt" pruned; }
all() { Rscript "$root/bench/vs_r.R" cfa "$work/table.txt" all; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora pruned all
summarize "$work/records" "CFA of $cases cases x $variables ten-valued variables" tesmora pruned all
