#!/usr/bin/env bash
# The k-medians original silhouette of the k-centres module against R's silhouette(cl, dist(z)) of
# the cluster package, both on the same 3,000 cases x 25 variables in 5 clusters, read beforehand
# and not timed (silhouette_bench writes them); R's distances are timed with its silhouette, as the
# program computes its own. Both sides must agree on the cases and the overall mean width.
# The sides run interleaved for several rounds (default 5); the summary gives the median ratio
# with its range, the threads of both and the peak memory of both.
# Run from the repository after a build:  bench/silhouette_vs_r.sh [build] [rounds]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"

mkdir "$work/silhouette"
tesmora() { "$build/bench/silhouette_bench" "$work/silhouette.txt"; }
R() { Rscript "$root/bench/vs_r.R" silhouette "$work/silhouette.txt"; }
tesmora >/dev/null  # writes the values R reads
run_rounds "$rounds" "$work/silhouette" tesmora R
summarize "$work/silhouette" "Original silhouette of 3000 cases x 25 variables" tesmora R
