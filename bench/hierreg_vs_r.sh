#!/usr/bin/env bash
# Hierarchical regression (code 71) of 9 independent variables in three blocks of 3 and 2
# dependent variables over a generated table of 30,000 cases unless told otherwise, with the
# influential cases by Cook's distance: the R analyses dialog's Run (hierreg_bench; the table is
# opened first and not timed), whose models R fits, against a plain R script that reads the same
# values with data.table::fread(nThread = 1) and fits the same cumulative lm models, their anova()
# comparisons and the Cook's distances of each dependent variable (bench/vs_r.R hierreg).
# The R side is timed as a whole process (start, read, fits and figures), beside it R's start
# (Rscript with nothing to do) and R's start as the program starts R (R CMD BATCH with nothing to
# do). The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio of the whole run to the script's whole process with its range; the program's R runs split
# into R's start-ups (its starts times an empty start) and R's work, its own part beside them; R's
# work over the script's work (the process less its start; goal at most 1.5x) and the whole run
# over the script's whole process times the program's R starts (goal at most 1.1x); the peak
# memory of both, and a check that both give the same R² for every model.
# Run from the repository after a build:  bench/hierreg_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-30000}"

"$build/bench/hierreg_bench" --make "$work/table.kvd" "$work/table.txt" "$cases"

tesmora() { "$build/bench/hierreg_bench" "$work/table.kvd" "$build"; }
R() { whole_process Rscript "$root/bench/vs_r.R" hierreg "$work/table.txt"; }
run_rounds "$rounds" "$work" tesmora R r_batch_start r_script_start
summarize "$work" "Hierarchical regression of $cases cases, 9 X in 3 blocks and 2 Y, Cook's distances" tesmora R
