#!/usr/bin/env bash
# Writing the data file R reads: the program's number writer (rrun_bench write: each number's
# shortest text where R reads it back, else 17 significant digits, "." as decimal point) against
# R's data.table::fwrite writing the same doubles on 1 thread (fwrite) and on 8 (fwrite8), which R
# read from a raw copy beforehand, not timed. The sides run interleaved for several rounds
# (default 5); the summary gives the median ratio with its range and the threads of both. Then R
# reads our file back with read.delim and must find the very same doubles. Goal: at most 1.0x
# fwrite.
# Run from the repository after a build:  bench/rwrite_vs_r.sh [build] [rounds] [cases]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"
cases="${3:-100000}"

tesmora() { "$build/bench/rrun_bench" write "$work/ours.txt" "$work/values.bin" "$cases"; }
# fwrite of the values on $1 threads.
fwrite_on() {
  Rscript -e '
    args <- commandArgs(trailingOnly = TRUE); cases <- as.integer(args[2]); threads <- as.integer(args[4])
    v <- readBin(args[1], "double", n = cases * 20)
    d <- as.data.frame(matrix(v, ncol = 20, byrow = TRUE)); names(d) <- paste0("v", 1:20)
    t <- system.time(data.table::fwrite(d, args[3], sep = "\t", nThread = threads))
    hwm <- grep("^VmHWM:", readLines("/proc/self/status"), value = TRUE)
    cat("seconds ", t[["elapsed"]], "\ncpu_seconds ", t[["user.self"]] + t[["sys.self"]], "\nthreads ", threads,
        "\npeak_mb ", as.numeric(gsub("[^0-9]", "", hwm)) / 1024, "\ncases ", cases, "\n", sep = "")
  ' "$work/values.bin" "$cases" "$work/fwrite.txt" "$1"
}
fwrite() { fwrite_on 1; }
fwrite8() { fwrite_on 8; }
tesmora >/dev/null  # the raw copy of the values for R's side
mkdir "$work/rounds"
run_rounds "$rounds" "$work/rounds" tesmora fwrite fwrite8
summarize "$work/rounds" "Writing $cases x 20 numbers for R" tesmora fwrite fwrite8

Rscript -e '
  args <- commandArgs(trailingOnly = TRUE); cases <- as.integer(args[2])
  v <- readBin(args[1], "double", n = cases * 20)
  back <- as.matrix(read.delim(args[3]))
  same <- identical(unname(back), matrix(v, ncol = 20, byrow = TRUE))
  cat(if (same) "  checked: R reads our file back as the very same doubles\n" else "  MISMATCH: R reads other doubles from our file\n")
  if (!same) quit(status = 1)
' "$work/values.bin" "$cases" "$work/ours.txt"
