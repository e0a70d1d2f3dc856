#!/usr/bin/env bash
# Confirmatory factor analysis (code 77) of 9 items in three factors over a generated table of
# 50,000 cases unless told otherwise: the R analyses dialog's Run (confirmatory_bench; the table is
# opened first and not timed), whose model lavaan fits in R, against a plain R script that reads
# the same values with data.table::fread(nThread = 1) and makes the fit of CFA.r alone (bench/vs_r.R
# confirmatory): cfa() with MLMV, its summary and modification indices. With the model
# "improved" the program also fits the model its modification indices improve (CFA2.r) and saves
# the scales, and R fits that model too. The sides run interleaved for several rounds (default
# 5); the summary gives the median ratio with its range, R's share of the program's time and the
# program's own part (names, data file, reading the result files, the report, the modification
# indices' classification and the scales), the peak memory of both and a check that both read the
# same cases. The own part leaves out R's runs and graphviz's, which draws the path diagrams (R's
# side draws none).
# Run from the repository after a build:
#   bench/confirmatory_vs_r.sh [build] [rounds] [cases] [initial|improved]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-50000}"
model="${4:-initial}"

"$build/bench/confirmatory_bench" --make "$work/table.kvd" "$work/table.txt" "$cases"

tesmora() { "$build/bench/confirmatory_bench" "$work/table.kvd" "$build" "$model"; }
R() { Rscript "$root/bench/vs_r.R" confirmatory "$work/table.txt" "$model"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Confirmatory factor analysis ($model model) of $cases cases, 9 items in 3 factors" tesmora R
