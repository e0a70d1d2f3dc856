#!/usr/bin/env bash
# The memory and time of File > Open as a whole for the hostile workbook the README names: an
# .xlsx of one shared text of 32,767 letters, the most a cell holds, named by 32,000 cells down
# column A, and the same named by 16,000 cells, half its text (or by the numbers of cells given).
# qt_file_open_bench opens each through File > Open of the real program's windows (the sheet read,
# the text import dialog shown with its lines and left with Continue, the table built, the .kvd
# saved beside it) while the resident memory of its whole process tree is sampled every 20 ms
# (bench/tree_peak.py); the table gives the seconds, that peak, the cases the table got, or
# "refused", and the size of the .kvd written. Goal: each read or refused under 2.6 GB.
# Run from the repository after a build:  bench/workbook_open.sh [build] [cells...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
shift $(( $# > 0 ? 1 : 0 ))
counts=(32000 16000)
[ $# -eq 0 ] || counts=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target qt_file_open_bench >&2

echo "File > Open of a 32,767-letter text named by many cells (goal: under 2.6 GB):"
printf '%-20s %7s %9s %9s %12s %9s\n' workbook KB seconds "peak MB" "table cases" ".kvd MB"
for cells in "${counts[@]}"; do
  workbook="$work/text-in-$cells-cells.xlsx"
  PYTHONPATH="$root/bench" python3 - "$workbook" "$cells" <<'PY'
import sys
from xlsx_writer import sheet_rows, write_workbook

path, cells = sys.argv[1], int(sys.argv[2])
write_workbook(path, sheet_rows(f'<c r="A{row}" t="s"><v>0</v></c>' for row in range(1, cells + 1)),
               shared_texts=[f'<si><t>{"x" * 32767}</t></si>'], compresslevel=9)
PY
  read -r seconds peak table < <(ulimit -v 12000000; QT_QPA_PLATFORM=offscreen python3 "$root/bench/tree_peak.py" "$build/bench/qt_file_open_bench" "$workbook")
  kvd="${workbook%.xlsx}.kvd"
  kvdMb="$( [ -f "$kvd" ] && echo $(( $(stat -c %s "$kvd") / 1048576 )) || echo none)"
  printf '%-20s %7s %9s %9s %12s %9s\n' "$(basename "$workbook")" "$(( $(stat -c %s "$workbook") / 1024 ))" "$seconds" "$peak" "$table" "$kvdMb"
  rm -f "$workbook" "$kvd"
done
