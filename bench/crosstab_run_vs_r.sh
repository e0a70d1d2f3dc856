#!/usr/bin/env bash
# The crosstab analysis over every pair of 50 discrete variables of five categories (1225 tables)
# of 100,000 cases, one list, filter off (the relationship dialog's Run, headless,
# crosstab_run_bench; the table is made first and not timed) against R on the same pairs, the values
# read beforehand by data.table::fread(nThread = 1) and not timed (bench/vs_r.R exacon): every
# column coded once, each pair's table by tabulate() and chisq.test(tab, correct = FALSE)
# (tabulate), and, as the common idiom, table(a, b) of each pair (table). The sides run interleaved
# for several rounds (default 5); the summary gives the median ratio with its range, the threads
# of both, the peak memory of both, and a check that all give the same chi-square for every pair.
# Run from the repository after a build:  bench/crosstab_run_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-100000}"
variables="${4:-50}"

mkdir "$work/records"
tesmora() { "$build/bench/crosstab_run_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
tabulate() { Rscript "$root/bench/vs_r.R" exacon "$work/table.txt" tabulate; }
table() { Rscript "$root/bench/vs_r.R" exacon "$work/table.txt" table; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora tabulate table
summarize "$work/records" "Crosstabs of $cases cases x $variables variables, every pair" tesmora tabulate table
