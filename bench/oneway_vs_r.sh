#!/usr/bin/env bash
# The one-way comparison of 5 interval dependent variables over 10 groups of kvd_bench's table
# (1,000,000 cases unless told otherwise): File > Open and the run (oneway_bench) against R reading
# the same values with data.table::fread(nThread = 1) and computing, per dependent variable, the
# groups' means and SDs with tapply and car::leveneTest (bench/vs_r.R oneway). The sides run
# interleaved for several rounds (default 5); the summary gives the median ratio with its range,
# the peak memory of both, and a check that both agree on the group sizes, means, SDs and
# Levene's F (R's check figure is the Welch-type Levene F that unequal groups get, not timed).
# Run from the repository after a build:  bench/oneway_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/kvd_bench" --cases "$cases" "$work/table.kvd" >&2
"$build/bench/kvd_bench" --cases "$cases" --tab "$work/table.txt"

tesmora() { "$build/bench/oneway_bench" "$work/table.kvd" "$build"; }
R() { Rscript "$root/bench/vs_r.R" oneway "$work/table.txt"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "The one-way comparison of $cases cases x 5 dependent variables, 10 groups" tesmora R
