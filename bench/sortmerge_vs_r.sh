#!/usr/bin/env bash
# Sorting 1,000,000 cases x 20 variables by a numeric and a text key, uniting 666,666 and
# 666,666 cases by a key into 999,999 (the program takes at most 1,000,000), and adding 500,000
# cases to 500,000 (bench/sortmerge_bench.cpp, each table read from its file first, not timed)
# against data.table on one thread:
# setorderv(d, c("a", "s"), na.last = TRUE), merge(w, a, by = "key", all = TRUE) of data.tables
# and rbindlist(list(w, a)); and, as the common idiom, base R's d[order(d$a, d$s), ],
# merge() and rbind() of data frames; all on the same tables, which data.table::fread read
# beforehand, not timed. The sides run interleaved for several rounds (default 5); the summary
# gives the median ratio with its range, the threads of both, the peak memory of both, and a
# check that all agree on the cases and on means of the result.
# Run from the repository after a build:  bench/sortmerge_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/sortmerge_bench" write "$work" "$cases"

tesmora_sort() { "$build/bench/sortmerge_bench" sort "$work"; }
setorderv() { Rscript "$root/bench/vs_r.R" sort "$work/sort.txt" data.table; }
order() { Rscript "$root/bench/vs_r.R" sort "$work/sort.txt" base; }
tesmora_keymerge() { "$build/bench/sortmerge_bench" keymerge "$work"; }
data.table::merge() { Rscript "$root/bench/vs_r.R" keymerge "$work/work.txt" "$work/added.txt" data.table; }
merge() { Rscript "$root/bench/vs_r.R" keymerge "$work/work.txt" "$work/added.txt" base; }
tesmora_addcases() { "$build/bench/sortmerge_bench" addcases "$work"; }
rbindlist() { Rscript "$root/bench/vs_r.R" addcases "$work/cases0.txt" "$work/cases1.txt" data.table; }
rbind() { Rscript "$root/bench/vs_r.R" addcases "$work/cases0.txt" "$work/cases1.txt" base; }

mkdir "$work/sort" "$work/keymerge" "$work/addcases"
run_rounds "$rounds" "$work/sort" tesmora_sort setorderv order
run_rounds "$rounds" "$work/keymerge" tesmora_keymerge data.table::merge merge
run_rounds "$rounds" "$work/addcases" tesmora_addcases rbindlist rbind
summarize "$work/sort" "Sorting $cases cases x 20 variables by a number and a text" tesmora_sort setorderv order
summarize "$work/keymerge" "Uniting $((cases / 3 * 2)) and $((cases / 3 * 2)) cases by a key" tesmora_keymerge data.table::merge merge
summarize "$work/addcases" "Adding $((cases / 2)) cases to $((cases / 2))" tesmora_addcases rbindlist rbind
