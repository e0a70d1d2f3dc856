#!/usr/bin/env bash
# Times R's read.delim on the values of the kvd benchmark written as a TAB-delimited text, beside
# the benchmark's own figures. Run from the repository after a build:  bench/kvd_vs_r.sh [build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/bench/kvd_bench" "$work/table.kvd"
"$build/bench/kvd_bench" --tab "$work/table.txt"
Rscript -e '
  path <- commandArgs(trailingOnly = TRUE)[1]
  t <- system.time(d <- read.delim(path))
  stopifnot(nrow(d) == 1e6, ncol(d) == 20)
  cat(sprintf("R read.delim: %.2f s\n", t[["elapsed"]]))
' "$work/table.txt"
