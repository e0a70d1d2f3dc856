#!/usr/bin/env bash
# The clustering modules' building blocks against R, each side on the same values, read
# beforehand and not timed (cluster_bench writes them):
#   - the distance matrix of 3,300 objects x 200 standardized variables (equal weights) against
#     R's dist() of scale(x); both sides must agree on the number of objects and the mean squared
#     distance;
#   - the objects of 1,000,000 complete cases x 10 variables holding 3,000 value patterns against
#     data.table's .N by all columns on one thread (.N), and, as the common idiom, duplicated(x)
#     with a table() of the patterns' keys (table); all sides must agree on the number of objects
#     and their multiplicities.
# The sides run interleaved for several rounds (default 5); each summary gives the median ratio
# with its range, the threads of both and the peak memory of both.
# Run from the repository after a build:  bench/cluster_vs_r.sh [build] [rounds]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"

mkdir "$work/matrix" "$work/objects"
tesmora() { "$build/bench/cluster_bench" matrix "$work/matrix.txt"; }
R() { Rscript "$root/bench/vs_r.R" distmatrix "$work/matrix.txt"; }
tesmora >/dev/null  # writes the values R reads
run_rounds "$rounds" "$work/matrix" tesmora R
summarize "$work/matrix" "Distance matrix of 3300 objects x 200 variables" tesmora R

tesmora() { "$build/bench/cluster_bench" objects "$work/objects.txt"; }
.N() { Rscript "$root/bench/vs_r.R" patterns "$work/objects.txt" N; }
table() { Rscript "$root/bench/vs_r.R" patterns "$work/objects.txt" table; }
tesmora >/dev/null
run_rounds "$rounds" "$work/objects" tesmora .N table
summarize "$work/objects" "Objects of 1000000 cases holding 3000 patterns" tesmora .N table
