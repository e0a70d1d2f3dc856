#!/usr/bin/env bash
# Runs one benchmark of a build folder once on a small input, in a folder of its own, and checks
# that it ends with its figures: the run succeeds and its last line of output is a figure of a
# result record (a name and a number), or the line that a benchmark printing otherwise ends with.
# A smoke run times nothing, asserts no speed and starts no comparison with R; it shows that the
# benchmark still runs as the program now works. Every benchmark needs its run here.
#   bench/smoke-run.sh build-dir name
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
name="$2"
bench="$build/bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# What a benchmark leaves in the temporary folder stays in the smoke run's own.
export TMPDIR="$work"

# The last line a run must end with: a figure of a result record unless a case says otherwise.
ends_with='^[A-Za-z][A-Za-z0-9_.]* -?([0-9.]+(e[-+]?[0-9]+)?|inf|nan)$'
run() {
  "$bench/$name" "$@" | tee output.txt
}
workbooks="$root/tests/fixtures/excel"

case "$name" in
  ahca_bench) run "$build" 1 200; ends_with='over 1 rounds$' ;;
  efa_bench) run "$build" 1 500; ends_with='over 1 rounds$' ;;
  binlogreg_bench | hierreg_bench | pca_bench | polreg_bench | regression_bench)
    "$bench/$name" --make table.kvd table.txt 300
    run table.kvd "$build" ;;
  # Its record ends with the report's lines, r.<line> and the line's text.
  confirmatory_bench)
    "$bench/$name" --make table.kvd table.txt 300
    run table.kvd "$build"
    ends_with='^r\.[0-9]+ ' ;;
  bivariate_bench) run "$build" table.txt 200 brief ;;
  case_reader_bench) run 1 2000; ends_with='^checksums: .* per pass \(cache\), .* \(direct\)$' ;;
  cfa_bench | crosstab_run_bench | densepoint_bench | describe_bench | exacon_bench | hcluster_bench \
    | impute_bench | itemanalysis_bench | relocate_bench | residue_bench | validation_bench)
    run "$build" table.txt 200 5 ;;
  cluster_bench) run matrix table.txt 50 5 ;;
  coding_bench) run 2000; ends_with='^membership variable of 2000 cases appended in .* s$' ;;
  corrmatrix_bench) run "$build" table.txt kendall 200 5 ;;
  crosstab_bench | exact_ranksum_bench) run 1 ;;
  csv_import_bench) run table.csv 200; ends_with='^import peak memory: .* MB' ;;
  descriptives_bench | oneway_bench | recode_bench | statfunc_bench)
    "$bench/kvd_bench" --cases 200 table.kvd
    case "$name" in
      descriptives_bench) run table.kvd "$build" 12 ;;
      oneway_bench) run table.kvd "$build" --full ;;
      recode_bench) run table.kvd "$build" different ;;
      statfunc_bench) run table.kvd "$build" median ;;
    esac ;;
  grid_store_bench) run 2000; ends_with='^  fill: .* s, read all as text: .* s, as numbers: .* s, insert 10 rows' ;;
  icc_bench | mixed_bench | repeated_bench | twoway_bench) run "$build" 500 ;;
  kvd_bench) run --cases 200 table.kvd; ends_with='^read peak memory: .* MB' ;;
  open_bench)
    # The text import's dialog and a workbook, each as File > Open takes it.
    "$bench/csv_import_bench" table.csv 200
    cp "$workbooks/two-sheets.xlsx" .
    run two-sheets.xlsx "$build"
    run table.csv "$build" ;;
  qt_file_open_bench)
    # A workbook through the real windows' File > Open; its last figure is the table's cases.
    cp "$workbooks/two-sheets.xlsx" .
    run two-sheets.xlsx ;;
  qt_grid_bench) run 2000; ends_with='^paste 1000 x 10: .* ms$' ;;
  qt_rdialog_bench) run; ends_with='^switch the language: .* ms$' ;;
  questionnaire_bench) run 300 20; ends_with='^20 posts of 200 variables: .* ms per post, 0 failed$' ;;
  random_draws_bench) run 2000; ends_with='^mixed normal +[0-9.]+ s' ;;
  rank_bench)
    "$bench/rank_bench" write 3 layout.txt
    run record layout.txt ;;
  # Its input is the engines' largest by design, and takes a second or two.
  rank_engines_bench) run; ends_with='^101 groups: weighted .* ms \(F = .*\), unweighted .* ms \(F = .*\)$' ;;
  rrun_bench) run write data.txt values.bin 200 ;;
  separation_bench) run "$build" table.txt 100 3 2 ;;
  sheet_read_bench)
    run "$workbooks/two-sheets.xlsx" "$workbooks/one-sheet.xls"
    ends_with='^one-sheet.xls +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+$' ;;
  silhouette_bench) run table.txt 100 5 3 ;;
  sorting_bench) run 2000; ends_with='^all equal +[0-9.]+ ms$' ;;
  sortmerge_bench)
    "$bench/sortmerge_bench" write . 200
    run keymerge . ;;
  spss_export_bench)
    "$bench/csv_import_bench" table.csv 200
    run table.csv "$build" ;;
  table_shape_bench) run 20 2000; ends_with='^now 30 variables and 1000 cases$' ;;
  *)
    echo "$name has no smoke run: give it one in bench/smoke-run.sh" >&2
    exit 1 ;;
esac

last="$(tail -n 1 output.txt)"
if ! [[ "$last" =~ $ends_with ]]; then
  echo "$name did not end with its figures; its last line: $last" >&2
  exit 1
fi
