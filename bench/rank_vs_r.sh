#!/usr/bin/env bash
# The stochastic-dominance ANOVA engine of the two-way rank comparison against R on the same
# layout of 10 x 10 cells with 50 non-integer values each, K = 100 and N = 5,000 (or a x a cells
# when told): the placements among every cell from R's rank(), their covariances in each cell
# from cov(), the relative effects from them, and the covariance of the effects and the three
# tests as tests/oracles/stochastic_anova.R forms them (bench/vs_r.R rank; no R package of Debian
# has this test). Both time the computation alone, from the values, factor A and factor B to the
# three tests. The sides run interleaved for several rounds (default 5); the summary gives the
# median ratio with its range, the threads of both, the peak memory of both, and a check that
# both give the same F and df1 of every test to nine significant digits.
# Run from the repository after a build:  bench/rank_vs_r.sh [build] [rounds] [a]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
a="${3:-10}"
data="$work/layout.txt"
"$build/bench/rank_bench" write "$a" "$data"

tesmora() { "$build/bench/rank_bench" record "$data"; }
R() { Rscript "$root/bench/vs_r.R" rank "$data" "$root/tests/oracles/stochastic_anova.R"; }
run_rounds "$rounds" "$work" tesmora R
summarize "$work" "Two-way rank ANOVA of $((a * a)) cells x 50 values" tesmora R
