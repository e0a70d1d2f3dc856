#!/usr/bin/env bash
# EXACON over every pair of 20 discrete variables (190 pairs) of 1,000,000 cases (the pattern
# dialog's Run, headless, exacon_bench; the table is made first and not timed) against R on the
# same pairs, the values read beforehand by data.table::fread and not timed (bench/vs_r.R exacon):
# every column coded once by its sorted values, each pair's table by tabulate() of its cell
# numbers and chisq.test(tab, correct = FALSE) (tabulate), and, as the common idiom, table(a, b)
# of each pair (table). The sides run interleaved for several rounds (default 5); the summary gives
# the median ratio with its range, the threads of both, the peak memory of both, and a check that
# all give the same chi-square for every pair.
# Run from the repository after a build:  bench/exacon_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"
variables="${4:-20}"

mkdir "$work/records"
tesmora() { "$build/bench/exacon_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
tabulate() { Rscript "$root/bench/vs_r.R" exacon "$work/table.txt" tabulate; }
table() { Rscript "$root/bench/vs_r.R" exacon "$work/table.txt" table; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora tabulate table
summarize "$work/records" "EXACON of $cases cases x $variables variables" tesmora tabulate table
