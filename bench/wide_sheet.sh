#!/usr/bin/env bash
# The memory and time of File > Open for the two wide workbooks the README names, made wide by a
# few far cells: an .xlsx of ten number columns and 500,000 rows with one note typed in ALL1, and
# one of numbers in columns A and ALL of 530,000 rows, whose text lies just under what a sheet's
# text may take. qt_file_open_bench opens each through File > Open of the real program's windows
# (the sheet read, the text import dialog shown with its lines and left with Continue, the table
# built, the .kvd saved beside it) while the resident memory of its whole process tree is sampled
# every 20 ms (bench/tree_peak.py); the table gives the seconds, that peak, the cases the table got,
# or "refused", and the size of the .kvd written, then the seconds and the peak of opening that
# .kvd again (open_bench). Goal: each opened or refused under 2.6 GB.
# Run from the repository after a build:  bench/wide_sheet.sh [build] [rows-of-the-first rows-of-the-second]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
noteRows="${2:-500000}"
farRows="${3:-530000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target qt_file_open_bench open_bench tesmora_resources >&2

PYTHONPATH="$root/bench" python3 - "$work" "$noteRows" "$farRows" <<'PY'
import random, sys
from xlsx_writer import sheet_rows, write_workbook

work, note_rows, far_rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
LETTERS = [chr(65 + i) for i in range(10)]  # A..J

def write_xlsx(path, rows):
    """rows yields the XML of each <row>'s cells; one shared text, "note"."""
    write_workbook(path, sheet_rows(rows), shared_texts=['<si><t>note</t></si>'])

def note_sheet():
    """Ten number columns, and a note in ALL1."""
    draw = random.Random(131)
    for row in range(1, note_rows + 1):
        cells = ''.join(f'<c r="{col}{row}"><v>{draw.randrange(1000000) / 100}</v></c>' for col in LETTERS)
        yield cells + (f'<c r="ALL1" t="s"><v>0</v></c>' if row == 1 else '')

def far_sheet():
    """Numbers in columns A and ALL of every row."""
    for row in range(1, far_rows + 1):
        yield f'<c r="A{row}"><v>{row}</v></c><c r="ALL{row}"><v>{row % 10}</v></c>'

write_xlsx(f'{work}/note-in-ALL1.xlsx', note_sheet())
write_xlsx(f'{work}/columns-A-and-ALL.xlsx', far_sheet())
PY

echo "File > Open of a sheet made wide by a few far cells (goal: under 2.6 GB):"
printf '%-24s %7s %9s %9s %12s %9s %9s %9s\n' workbook KB seconds "peak MB" "table cases" ".kvd MB" "again s" "peak MB"
for workbook in "$work/note-in-ALL1.xlsx" "$work/columns-A-and-ALL.xlsx"; do
  read -r seconds peak table < <(ulimit -v 16000000; QT_QPA_PLATFORM=offscreen python3 "$root/bench/tree_peak.py" "$build/bench/qt_file_open_bench" "$workbook")
  kvd="${workbook%.xlsx}.kvd"
  kvdMb=none again=- againPeak=-
  if [ -f "$kvd" ]; then
    kvdMb=$(( $(stat -c %s "$kvd") / 1048576 ))
    read -r again againPeak _ < <(ulimit -v 16000000; python3 "$root/bench/tree_peak.py" "$build/bench/open_bench" "$kvd" "$build")
  fi
  printf '%-24s %7s %9s %9s %12s %9s %9s %9s\n' "$(basename "$workbook")" "$(( $(stat -c %s "$workbook") / 1024 ))" "$seconds" "$peak" "$table" "$kvdMb" "$again" "$againPeak"
  rm -f "$kvd"
done
