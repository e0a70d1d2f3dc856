#!/usr/bin/env bash
# Reading a portable file of 100,000 x 20 with File > Open (headless, open_bench: the reader,
# the table, the .kvd saved beside it) against haven::read_por on the same file, which readstat
# made from a system file of haven::write_sav (bench/make_columns.R). Then exporting 1,000,000 x 20
# (the CSV of csv_import_bench) for the SPSS program (spss_export_bench) against R writing the same
# columns with data.table::fwrite on 1 thread (fwrite) and on 8 (fwrite8), and with write.table.
# Each comparison runs the sides interleaved for several rounds (default 5) and gives the median
# ratio of their seconds with its range, the threads of both, the peak memory of both, and a
# check that both hold the same cases and agree on every variable's mean and SD.
# Run from the repository after a build:  bench/por_vs_r.sh [build] [rounds]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"

mkdir "$work/por" "$work/export"
Rscript "$root/bench/make_columns.R" "$work/table.sav"
readstat "$work/table.sav" "$work/table.por" >&2
tesmora() { "$build/bench/open_bench" "$work/table.por" "$build"; }
read_por() { Rscript "$root/bench/vs_r.R" read read_por "$work/table.por"; }
run_rounds "$rounds" "$work/por" tesmora read_por
summarize "$work/por" "Portable file of 100,000 x 20" tesmora read_por

"$build/bench/csv_import_bench" "$work/table.csv" >&2
tesmora() { "$build/bench/spss_export_bench" "$work/table.csv" "$build"; }
fwrite() { Rscript "$root/bench/vs_r.R" write fwrite "$work/table.csv" "$work/r-export.dat"; }
fwrite8() { Rscript "$root/bench/vs_r.R" write fwrite8 "$work/table.csv" "$work/r-export.dat"; }
write.table() { Rscript "$root/bench/vs_r.R" write write.table "$work/table.csv" "$work/r-export.dat"; }
run_rounds "$rounds" "$work/export" tesmora fwrite fwrite8 write.table
summarize "$work/export" "Export of 1,000,000 x 20 for the SPSS program" tesmora fwrite fwrite8 write.table
