#!/usr/bin/env bash
# Every section of the two-way frequency-table engine on a 100 x 100 table of 100,000 cases
# (crosstab_bench) against chisq.test plus vcd::assocstats on the same table (bench/vs_r.R
# crosstab), each side repeating its work (default 5 times). The sides run interleaved for several
# rounds (default 5); the summary gives the median ratio with its range and checks that both give
# the same chi-square and Cramér's V.
# Run from the repository after a build:  bench/crosstab_vs_r.sh [build] [rounds] [repetitions]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
repetitions="${3:-5}"

tesmora() { "$build/bench/crosstab_bench" "$repetitions"; }
R() { Rscript "$root/bench/vs_r.R" crosstab "$repetitions"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Two-way table of 100 x 100 categories and 100,000 cases, $repetitions times" tesmora R
