#!/usr/bin/env bash
# The correlation matrix of one list of variables (the relationship dialog's Run, headless,
# corrmatrix_bench; the table is made first and not timed) against R on the same values, read
# beforehand by data.table::fread(nThread = 1) and not timed (bench/vs_r.R corrmatrix): Pearson
# triangles of 20 and 100 variables over 1,000,000 cases against cor(); Spearman of 100 variables
# over 16000 cases against cor(method = "spearman"); Kendall of 100 variables over 16000 cases
# against pcaPP::cor.fk (R's own cor(method = "kendall") needs seconds per pair there; the values
# have six decimals, so that tau-b and the program's tau-a agree). The sides run interleaved for
# several rounds (default 5); each summary gives the median ratio with its range, the peak memory
# of both, and a check that both give the same coefficient for every pair.
# Run from the repository after a build:  bench/corrmatrix_vs_r.sh [build] [rounds] [which]
#   which: all (the default), or one of pearson20, pearson100, spearman100, kendall100
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
which="${3:-all}"

compare() {
  local name="$1" kind="$2" cases="$3" variables="$4"
  [ "$which" = all ] || [ "$which" = "$name" ] || return 0
  mkdir "$work/$name"
  tesmora() { "$build/bench/corrmatrix_bench" "$build" "$work/table.txt" "$kind" "$cases" "$variables"; }
  R() { Rscript "$root/bench/vs_r.R" corrmatrix "$work/table.txt" "$kind"; }
  tesmora >/dev/null  # writes the table R reads
  run_rounds "$rounds" "$work/$name" tesmora R
  summarize "$work/$name" "The $kind matrix of $cases cases x $variables variables" tesmora R
  rm -f "$work/table.txt"
}

compare pearson20 pearson 1000000 20
compare pearson100 pearson 1000000 100
compare spearman100 spearman 16000 100
compare kendall100 kendall 16000 100
