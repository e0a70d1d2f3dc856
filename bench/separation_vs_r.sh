#!/usr/bin/env bash
# Time separation of 100,000 cases x 12 time points x 50 measures with 3 % empty cells into a new
# data file (the pattern dialog's Run, headless, separation_bench; the table is made first and not
# timed) against data.table's melt into the same long layout, ordered by case and time, and fwrite
# of it, on 1 thread (data.table) and on 8 (data.table8), on the same values read beforehand by
# fread and not timed. The sides run interleaved for several rounds (default 5); the summary gives
# the median ratio with its range, the threads of both, the peak memory of both, and a check that
# all wrote the same rows and the same count and mean of every measure.
# Run from the repository after a build:
#   bench/separation_vs_r.sh [build] [rounds] [cases] [time-points] [measures]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-100000}"
points="${4:-12}"
measures="${5:-50}"

mkdir "$work/records"
tesmora() { "$build/bench/separation_bench" "$build" "$work/table.txt" "$cases" "$points" "$measures"; }
data.table() { Rscript "$root/bench/vs_r.R" separate "$work/table.txt" "$work/long.txt" "$points" "$measures" 1; }
data.table8() { Rscript "$root/bench/vs_r.R" separate "$work/table.txt" "$work/long.txt" "$points" "$measures" 8; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora data.table data.table8
summarize "$work/records" "Time separation of $cases cases x $points time points x $measures measures" tesmora data.table data.table8
