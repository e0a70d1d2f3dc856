#!/usr/bin/env bash
# The exact Mann-Whitney p of its largest case, 15 of 30 cases with the rank sum just beyond the
# centre, on untied and on tied data: exact_ranksum_bench (ranking and counting the subsets by
# their sum) against coin::wilcox_test(y ~ g, distribution = "exact") on the same cases
# (bench/vs_r.R ranksum), each side repeating both tests (default 20 times); beside it pwilcox
# (twice its smaller tail, as wilcox.test) doing the untied test alone, as it has no ties: half
# the work, the least R can take. The sides run interleaved for several rounds (default 5); the
# summary gives the median ratio with its range, the threads of both, and checks that all give
# the same p on the untied data (on tied data coin measures the two sides by the distance from
# the centre, the program doubles the observed tail).
# Run from the repository after a build:  bench/exact_ranksum_vs_r.sh [build] [rounds] [repetitions]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
repetitions="${3:-20}"

tesmora() { "$build/bench/exact_ranksum_bench" "$repetitions"; }
coin() { Rscript "$root/bench/vs_r.R" ranksum "$repetitions" coin; }
pwilcox() { Rscript "$root/bench/vs_r.R" ranksum "$repetitions" pwilcox; }
run_rounds "$rounds" "$work" tesmora coin pwilcox
summarize "$work" "The exact Mann-Whitney p of 15 among 30 cases, untied and tied, $repetitions times" tesmora coin pwilcox
