#!/usr/bin/env bash
# Polynomial regression (code 72) of 5 independent and 3 dependent variables over a generated
# table of 100,000 cases unless told otherwise, in 10 conditional groups: the R analyses dialog's
# Run (polreg_bench; the table is opened first and not timed), whose models R fits, against a
# plain R script that reads the same values with data.table::fread(nThread = 1) and fits the same
# lm models of the standardized powers per group and pair (bench/vs_r.R polreg).
# The R side is timed as a whole process (start, read, fits and figures), beside it R's start
# (Rscript with nothing to do) and R's start as the program starts R (R CMD BATCH with nothing to
# do). The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio of the whole run to the script's whole process with its range; the program's R runs split
# into R's start-ups (its starts times an empty start) and R's work, its own part beside them; R's
# work over the script's work (the process less its start; goal at most 1.5x) and the whole run
# over the script's whole process times the program's R starts (goal at most 1.1x); the peak
# memory of both, and a check that both give the same R² for every model.
# Run from the repository after a build:  bench/polreg_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-100000}"

"$build/bench/polreg_bench" --make "$work/table.kvd" "$work/table.txt" "$cases"

tesmora() { "$build/bench/polreg_bench" "$work/table.kvd" "$build"; }
R() { whole_process Rscript "$root/bench/vs_r.R" polreg "$work/table.txt"; }
run_rounds "$rounds" "$work" tesmora R r_batch_start r_script_start
summarize "$work" "Polynomial regression of $cases cases, 5 X and 3 Y in 10 groups" tesmora R
