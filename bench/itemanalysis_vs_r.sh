#!/usr/bin/env bash
# Scale reliability and item analysis (code 35) of 100 items on a 1..5 scale, the last 20 worded
# the other way, over 20,000 cases, the analysis's limit (the relationship dialog's Run, headless,
# itemanalysis_bench; the table is made first and not timed) against R computing the same figures
# from cov() of the items (bench/vs_r.R itemanalysis cov), and, as the common idiom, psych::alpha
# on the same items keyed the same way, which computes much besides; R's values are read
# beforehand by data.table::fread(nThread = 1) and not timed. The sides run interleaved for
# several rounds (default 5); the summary gives the median ratio with its range, the threads of
# both, the peak memory of both, and a check that all give the same alpha and, per item, r(IT),
# r(IR) and alpha if omitted.
# Run from the repository after a build:  bench/itemanalysis_vs_r.sh [build] [rounds] [cases] [items]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-20000}"
items="${4:-100}"

mkdir "$work/records"
tesmora() { "$build/bench/itemanalysis_bench" "$build" "$work/table.txt" "$cases" "$items"; }
cov() { Rscript "$root/bench/vs_r.R" itemanalysis "$work/table.txt" cov; }
psych::alpha() { Rscript "$root/bench/vs_r.R" itemanalysis "$work/table.txt" psych; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora cov psych::alpha
summarize "$work/records" "Item analysis of $cases cases x $items items" tesmora cov psych::alpha
