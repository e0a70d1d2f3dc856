#!/usr/bin/env bash
# Basic statistics of 20 variables over 1,000,000 cases: the program's run beside R's colMeans and
# apply(x, 2, sd) on the same values read by data.table::fread (read.delim when data.table is
# not installed). Only the computations are timed, not the reading.
# Run from the repository after a build:  bench/descriptives_vs_r.sh [build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/bench/kvd_bench" "$work/table.kvd" >/dev/null
"$build/bench/kvd_bench" --tab "$work/table.txt" >/dev/null
"$build/bench/descriptives_bench" "$work/table.kvd" "$build"
Rscript -e '
  path <- commandArgs(trailingOnly = TRUE)[1]
  if (requireNamespace("data.table", quietly = TRUE)) {
    d <- as.data.frame(data.table::fread(path)); reader <- "fread"
  } else {
    d <- read.delim(path); reader <- "read.delim"
  }
  x <- as.matrix(d)
  t <- system.time({ m <- colMeans(x, na.rm = TRUE); s <- apply(x, 2, sd, na.rm = TRUE) })
  cat(sprintf("R colMeans + apply(x, 2, sd) after %s: %.2f s\n", reader, t[["elapsed"]]))
' "$work/table.txt"
