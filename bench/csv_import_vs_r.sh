#!/usr/bin/env bash
# Imports the CSV of the csv_import benchmark with the program's text import and with R's
# read.csv, each in a process of its own: seconds and peak memory of both.
# Run from the repository after a build:  bench/csv_import_vs_r.sh [build]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/bench/csv_import_bench" "$work/table.csv"
Rscript -e '
  path <- commandArgs(trailingOnly = TRUE)[1]
  t <- system.time(d <- read.csv(path))
  stopifnot(nrow(d) == 1e6, ncol(d) == 20)
  status <- readLines("/proc/self/status")
  peak <- as.numeric(gsub("[^0-9]", "", status[grepl("^VmHWM", status)])) / 1024
  cat(sprintf("R read.csv: %.2f s, peak memory %.1f MB\n", t[["elapsed"]], peak))
' "$work/table.csv"
