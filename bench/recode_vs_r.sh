#!/usr/bin/env bash
# Recoding the first 5 variables of kvd_bench's table (1,000,000 cases unless told otherwise) by
# four rules, into the same variables and into new ones: the recode dialog's Run (headless,
# recode_bench: the file opened first, not timed) against R's ifelse chain of the same rules on
# the same columns (bench/vs_r.R), which data.table::fread read beforehand, not timed. The sides
# run interleaved for several rounds (default 5); the summary gives the median ratio with its
# range, the peak memory of both, and a check that both agree on the mean of every recoded
# variable. The count over 10 variables is timed alone.
# Run from the repository after a build:  bench/recode_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/kvd_bench" --cases "$cases" "$work/table.kvd" >&2
"$build/bench/kvd_bench" --cases "$cases" --tab "$work/table.txt"

R() { Rscript "$root/bench/vs_r.R" recode "$work/table.txt"; }
for mode in same different; do
  mkdir "$work/$mode"
  tesmora() { "$build/bench/recode_bench" "$work/table.kvd" "$build" "$mode"; }
  run_rounds "$rounds" "$work/$mode" tesmora R
  summarize "$work/$mode" "Recoding 5 of $cases cases x 20 variables ($mode)" tesmora R
done
echo "Counting 3 values over 10 variables of $cases cases:"
"$build/bench/recode_bench" "$work/table.kvd" "$build" count | grep seconds
