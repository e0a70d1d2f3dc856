#!/usr/bin/env bash
# Confirmatory factor analysis (code 77) of 9 items in three factors over a generated table of
# 50,000 cases unless told otherwise: the R analyses dialog's Run (confirmatory_bench; the table is
# opened first and not timed), whose model lavaan fits in R, against a plain R script that reads
# the same values with data.table::fread(nThread = 1) and makes the fit of CFA.r alone (bench/vs_r.R
# confirmatory): cfa() with MLMV, its summary and modification indices. With the model
# "improved" the program also fits the model its modification indices improve (CFA2.r) and saves
# the scales, and R fits that model too.
# The R side is timed as a whole process (start, read, fits and figures), beside it R's start
# (Rscript with nothing to do) and R's start as the program starts R (R CMD BATCH with nothing to
# do). The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio of the whole run to the script's whole process with its range; the program's R runs split
# into R's start-ups (its starts times an empty start) and R's work, its own part beside them; R's
# work over the script's work (the process less its start; goal at most 1.5x) and the whole run
# over the script's whole process times the program's R starts (goal at most 1.1x); the peak
# memory of both, and a check that both read the same cases. The own part leaves out R's runs and
# graphviz's, which draws the path diagrams (R's side draws none).
# Run from the repository after a build:
#   bench/confirmatory_vs_r.sh [build] [rounds] [cases] [initial|improved]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-50000}"
model="${4:-initial}"

"$build/bench/confirmatory_bench" --make "$work/table.kvd" "$work/table.txt" "$cases"

tesmora() { "$build/bench/confirmatory_bench" "$work/table.kvd" "$build" "$model"; }
R() { whole_process Rscript "$root/bench/vs_r.R" confirmatory "$work/table.txt" "$model"; }
run_rounds "$rounds" "$work" tesmora R r_batch_start r_script_start
summarize "$work" "Confirmatory factor analysis ($model model) of $cases cases, 9 items in 3 factors" tesmora R
