#!/usr/bin/env bash
# The bivariate correlation in brief mode, every one of 20 X with every one of 20 Y variables
# (400 rows, Kendall's tau-b in each) over 15000 cases (the relationship dialog's Run, headless,
# bivariate_bench; the table is made first and not timed) against cor() plus pcaPP::cor.fk on the
# same pairs, the values read beforehand by data.table::fread(nThread = 1) and not timed
# (bench/vs_r.R bivariate). The sides run interleaved for several rounds (default 5); the summary
# gives the median ratio with its range, the peak memory of both, and a check that both give the
# same r and tau-b for every pair. Then the full report of the same 400 pairs with the local
# section (range change 9) on half the cases and on all, interleaved, and the ratio of their
# median times (linear growth gives about 2).
# Run from the repository after a build:  bench/bivariate_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-15000}"
half=$((cases / 2))

mkdir "$work/records"
tesmora() { "$build/bench/bivariate_bench" "$build" "$work/table.txt" "$cases" brief; }
R() { Rscript "$root/bench/vs_r.R" bivariate "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "Brief correlations of $cases cases, 20 X x 20 Y variables" tesmora R

mkdir "$work/local"
local_half() { "$build/bench/bivariate_bench" "$build" "$work/local.txt" "$half" local; }
local_full() { "$build/bench/bivariate_bench" "$build" "$work/local.txt" "$cases" local; }
run_rounds "$rounds" "$work/local" local_half local_full
median_seconds() { grep -h '^seconds ' "$work/local/$1".* | cut -d' ' -f2 | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
a="$(median_seconds local_half)"
b="$(median_seconds local_full)"
awk -v a="$a" -v b="$b" -v n="$cases" -v h="$half" \
  'BEGIN { printf "Local section, range change 9, 400 pairs: %d cases median %.3f s, %d cases median %.3f s; time ratio %.2f\n", h, a, n, b, b / a }'
