#!/usr/bin/env bash
# IMPUTE by the twin method (ASED, standardized) on 20,000 cases x 100 variables of which 2,000
# cases miss one to three values (the pattern dialog's Run, headless, impute_bench; the table is
# made first and not timed) against an R script of the same rule that finds each case's distances
# to all complete cases by matrix arithmetic, on the same values read beforehand by
# data.table::fread and not timed. The sides run interleaved for several rounds (default 5); the
# summary gives the median ratio with its range, the peak memory of both, and a check that both
# impute the same value into every cell.
# Run from the repository after a build:  bench/impute_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-20000}"
variables="${4:-100}"

mkdir "$work/records"
tesmora() { "$build/bench/impute_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" twin "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "IMPUTE by twins of $cases cases x $variables variables" tesmora R
