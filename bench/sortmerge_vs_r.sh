#!/usr/bin/env bash
# Sorting 1,000,000 cases x 20 variables by a numeric and a text key, uniting 1,000,000 and
# 1,000,000 cases by a key, and adding 500,000 cases to 500,000 (bench/sortmerge_bench.cpp,
# each table read from its file first, not timed) against R's d[order(d$a, d$s), ],
# merge(w, a, by = "key", all = TRUE) and rbind(w, a) on the same tables, which data.table::fread
# read beforehand, not timed. The sides run interleaved for several rounds (default 5); the
# summary gives the median ratio with its range, the peak memory of both, and a check that both
# agree on the cases and on means of the result.
# Run from the repository after a build:  bench/sortmerge_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/sortmerge_bench" write "$work" "$cases"

tesmora_sort() { "$build/bench/sortmerge_bench" sort "$work"; }
R_sort() { Rscript "$root/bench/vs_r.R" sort "$work/sort.txt"; }
tesmora_keymerge() { "$build/bench/sortmerge_bench" keymerge "$work"; }
R_merge() { Rscript "$root/bench/vs_r.R" keymerge "$work/work.txt" "$work/added.txt"; }
tesmora_addcases() { "$build/bench/sortmerge_bench" addcases "$work"; }
R_rbind() { Rscript "$root/bench/vs_r.R" addcases "$work/cases0.txt" "$work/cases1.txt"; }

for step in sort:R_sort keymerge:R_merge addcases:R_rbind; do
  ours="tesmora_${step%%:*}"
  theirs="${step#*:}"
  mkdir "$work/${step%%:*}"
  run_rounds "$rounds" "$work/${step%%:*}" "$ours" "$theirs"
done
summarize "$work/sort" "Sorting $cases cases x 20 variables by a number and a text" tesmora_sort R_sort
summarize "$work/keymerge" "Uniting $cases and $cases cases by a key" tesmora_keymerge R_merge
summarize "$work/addcases" "Adding $((cases / 2)) cases to $((cases / 2))" tesmora_addcases R_rbind
