#!/usr/bin/env bash
# Opening the .kvd of kvd_bench (1,000,000 cases x 20 variables unless told otherwise) with
# File > Open (headless, open_bench) against R reading the same values as a TAB-delimited text
# with data.table::fread on 1 thread (fread) and on 8 (fread8), and with read.delim: the sides
# interleaved for several rounds (default 5), the median ratio of their seconds with its range,
# the threads of both, the peak memory of both, and a check that both read the same cases and
# agree on every variable's mean and SD.
# Run from the repository after a build:  bench/kvd_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/kvd_bench" --cases "$cases" "$work/table.kvd" >&2
"$build/bench/kvd_bench" --cases "$cases" --tab "$work/table.txt"

tesmora() { "$build/bench/open_bench" "$work/table.kvd" "$build"; }
fread() { Rscript "$root/bench/vs_r.R" read fread "$work/table.txt" $'\t' .; }
fread8() { Rscript "$root/bench/vs_r.R" read fread8 "$work/table.txt" $'\t' .; }
read.delim() { Rscript "$root/bench/vs_r.R" read read.delim "$work/table.txt"; }
run_rounds "$rounds" "$work" tesmora fread fread8 read.delim
summarize "$work" "File > Open of a .kvd of $cases cases x 20 variables" tesmora fread fread8 read.delim
