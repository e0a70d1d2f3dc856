#!/usr/bin/env bash
# Principal component analysis (code 75) of 20 variables over a generated table of 200,000 cases
# unless told otherwise, 3 components rotated by Varimax and their scores saved: the R analyses
# dialog's Run (pca_bench; the table is opened first and not timed), whose eigenvalues and rotation
# R computes, against a plain R script that reads the same values with data.table::fread(nThread
# = 1), takes the same score coefficients W from eigen(cor(d)) and varimax and computes and writes
# the same scores: scale(d) %*% W and write.table of them (bench/vs_r.R pca).
# The R side is timed as a whole process (start, read, fits and figures), beside it R's start
# (Rscript with nothing to do) and R's start as the program starts R (R CMD BATCH with nothing to
# do). The sides run interleaved for several rounds (default 5); the summary gives the median
# ratio of the whole run to the script's whole process with its range; the program's R runs split
# into R's start-ups (its starts times an empty start) and R's work, its own part beside them; R's
# work over the script's work (the process less its start; goal at most 1.5x) and the whole run
# over the script's whole process times the program's R starts (goal at most 1.1x); the peak
# memory of both, and a check that both give the same eigenvalues.
# Run from the repository after a build:  bench/pca_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-200000}"

"$build/bench/pca_bench" --make "$work/table.kvd" "$work/table.txt" "$cases"

tesmora() { "$build/bench/pca_bench" "$work/table.kvd" "$build"; }
R() { whole_process Rscript "$root/bench/vs_r.R" pca "$work/table.txt" "$work/scores.txt"; }
run_rounds "$rounds" "$work" tesmora R r_batch_start r_script_start
summarize "$work" "Principal components of $cases cases x 20 variables, 3 by Varimax, scores saved" tesmora R
