#!/usr/bin/env bash
# Importing the 1,000,000 x 20 CSV of csv_import_bench with File > Open (headless, open_bench:
# the import dialog, the table, the .kvd saved beside it) against R's data.table::fread on 1
# thread (fread) and on 8 (fread8) and read.csv on the same file; then the same with ";" between
# fields and decimal commas (the program with "," as its decimal separator, R with dec = "," and
# read.csv2). Each comparison runs the sides interleaved for several rounds (default 5) and
# gives the median ratio of their seconds with its range, the threads of both, the peak memory
# of both, and a check that both read the same cases and agree on every variable's mean and SD.
# Run from the repository after a build:  bench/csv_import_vs_r.sh [build] [rounds]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"

mkdir "$work/comma" "$work/semicolon"
"$build/bench/csv_import_bench" "$work/comma/table.csv" >&2
"$build/bench/csv_import_bench" "$work/semicolon/table.csv" --semicolon >&2

tesmora() { "$build/bench/open_bench" "$work/comma/table.csv" "$build"; }
fread() { Rscript "$root/bench/vs_r.R" read fread "$work/comma/table.csv" , .; }
fread8() { Rscript "$root/bench/vs_r.R" read fread8 "$work/comma/table.csv" , .; }
read.csv() { Rscript "$root/bench/vs_r.R" read read.csv "$work/comma/table.csv"; }
run_rounds "$rounds" "$work/comma" tesmora fread fread8 read.csv
summarize "$work/comma" "Text import of a 1,000,000 x 20 CSV (\",\" between fields)" tesmora fread fread8 read.csv

tesmora() { "$build/bench/open_bench" "$work/semicolon/table.csv" "$build" --decimal-comma; }
fread() { Rscript "$root/bench/vs_r.R" read fread "$work/semicolon/table.csv" ';' ,; }
fread8() { Rscript "$root/bench/vs_r.R" read fread8 "$work/semicolon/table.csv" ';' ,; }
read.csv2() { Rscript "$root/bench/vs_r.R" read read.csv2 "$work/semicolon/table.csv"; }
run_rounds "$rounds" "$work/semicolon" tesmora fread fread8 read.csv2
summarize "$work/semicolon" "Text import of a 1,000,000 x 20 CSV (\";\" between fields, decimal commas)" tesmora fread fread8 read.csv2
