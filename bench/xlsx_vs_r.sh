#!/usr/bin/env bash
# Opening a workbook of 100,000 x 20 with File > Open (headless, open_bench: the sheet read as
# text, the text import, the .kvd saved beside it) against openxlsx::read.xlsx on the same file.
# Then opening a system file of 1,000,000 x 20 (through R and haven, the table built from R's
# files) against haven::read_sav alone; the summary also gives the seconds of the R runs inside
# the open and the program's own part. Each comparison runs the sides interleaved for several
# rounds (default 5) and gives the median ratio of their seconds with its range, the peak memory
# of both, and a check that both hold the same cases and agree on every variable's mean and SD.
# Run from the repository after a build:  bench/xlsx_vs_r.sh [build] [rounds]
set -euo pipefail
source "$(dirname "$0")/vs_r_rounds.sh"

mkdir "$work/xlsx" "$work/sav"
Rscript "$root/bench/make_columns.R" "$work/table.xlsx"
tesmora() { "$build/bench/open_bench" "$work/table.xlsx" "$build"; }
read.xlsx() { Rscript "$root/bench/vs_r.R" read read.xlsx "$work/table.xlsx"; }
run_rounds "$rounds" "$work/xlsx" tesmora read.xlsx
summarize "$work/xlsx" "Workbook of 100,000 x 20" tesmora read.xlsx

Rscript "$root/bench/make_columns.R" "$work/table.sav" 1000000
tesmora() { "$build/bench/open_bench" "$work/table.sav" "$build"; }
read_sav() { Rscript "$root/bench/vs_r.R" read read_sav "$work/table.sav"; }
run_rounds "$rounds" "$work/sav" tesmora read_sav
summarize "$work/sav" "System file of 1,000,000 x 20" tesmora read_sav
