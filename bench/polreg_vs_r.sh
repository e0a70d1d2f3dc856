#!/usr/bin/env bash
# Polynomial regression (code 72) of 5 independent and 3 dependent variables over a generated
# table of 100,000 cases unless told otherwise, in 10 conditional groups: the R analyses dialog's
# Run (polreg_bench; the table is opened first and not timed), whose models R fits, against a
# plain R script that reads the same values with data.table::fread(nThread = 1) and fits the same
# lm models of the standardized powers per group and pair (bench/vs_r.R polreg). The sides run
# interleaved for several rounds (default 5); the summary gives the median ratio with its range,
# R's share of the program's time and the program's own part (screening, data files, parsing,
# report), the peak memory of both, and a check that both give the same R² for every model.
# Run from the repository after a build:  bench/polreg_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-100000}"

"$build/bench/polreg_bench" --make "$work/table.kvd" "$work/table.txt" "$cases"

tesmora() { "$build/bench/polreg_bench" "$work/table.kvd" "$build"; }
R() { Rscript "$root/bench/vs_r.R" polreg "$work/table.txt"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Polynomial regression of $cases cases, 5 X and 3 Y in 10 groups" tesmora R
