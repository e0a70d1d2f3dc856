#!/usr/bin/env bash
# RELOCATE from a Ward start: 3,300 distinct cases x 100 variables, k = 100, at most 200 passes
# (the pattern dialog's Run, headless, relocate_bench; the table is made first and not timed)
# against R's hclust(dist(scale(x))^2, "ward.D"), cutree(h, 100) and kmeans(iter.max = 200,
# algorithm = "Hartigan-Wong") from the means of that start, on the same values read beforehand
# by data.table::fread and not timed. The sides run interleaved for several rounds (default 5);
# the summary gives the median ratio with its range, the peak memory of both, and a check that
# both give the same cluster sizes for the Ward start.
# Run from the repository after a build:  bench/relocate_vs_r.sh [build] [rounds] [cases] [variables]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-3300}"
variables="${4:-100}"

mkdir "$work/records"
tesmora() { "$build/bench/relocate_bench" "$build" "$work/table.txt" "$cases" "$variables"; }
R() { Rscript "$root/bench/vs_r.R" relocate "$work/table.txt"; }
tesmora >/dev/null  # writes the table R reads
run_rounds "$rounds" "$work/records" tesmora R
summarize "$work/records" "RELOCATE (Ward start, k = 100, 200 passes) of $cases cases x $variables variables" tesmora R
