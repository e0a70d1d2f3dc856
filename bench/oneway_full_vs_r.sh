#!/usr/bin/env bash
# The one-way comparison of 5 interval dependent variables over 10 groups of kvd_bench's table
# (1,000,000 cases unless told otherwise) with 20% trimming and v9 as covariate: File > Open and
# the run (oneway_bench --full) against R reading the same values with data.table::fread(nThread = 1)
# and computing, per dependent variable, both oneway.test forms, car::leveneTest, the trimmed-means F
# and anova(lm(y ~ x + factor(g))) (bench/vs_r.R oneway_full). The sides run interleaved for several
# rounds (default 5); the summary gives the median ratio with its range, the peak memory of both,
# and a check that both agree on the ANOVA F, Welch's W, the trimmed-means F and the ANCOVA F.
# Run from the repository after a build:  bench/oneway_full_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-1000000}"

"$build/bench/kvd_bench" --cases "$cases" "$work/table.kvd" >&2
"$build/bench/kvd_bench" --cases "$cases" --tab "$work/table.txt"

tesmora() { "$build/bench/oneway_bench" "$work/table.kvd" "$build" --full; }
R() { Rscript "$root/bench/vs_r.R" oneway_full "$work/table.txt"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "The one-way comparison of $cases cases x 5 dependent variables, 10 groups, 20% trimming, a covariate" tesmora R
