#!/usr/bin/env bash
# CFA of eight ten-valued variables over 30,000 cases, 10^8 possible configurations (the pattern
# dialog's Run, headless, cfa_bench; the table is made first and not timed) against an R script of
# the same steps on the same values, read beforehand by data.table::fread and not timed: the
# margins by table, the expected frequency of every possible configuration as the outer product
# of the margins, pbinom (pnorm from E = 40 on) for the tested configurations and
# p.adjust(p, "holm"). The sides run interleaved for several rounds (default 5); the summary gives
# the median ratio with its range, the peak memory of both, and a check that both test the same
# configurations with the same expected frequencies.
# Run from the repository after a build:  bench/cfa_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-30000}"
variables="${4:-8}"

mkdir "$work/records"
tesmora() { "$build/bench/cfa_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" cfa "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "CFA of $cases cases x $variables ten-valued variables" tesmora R
