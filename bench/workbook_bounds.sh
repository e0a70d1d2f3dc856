#!/usr/bin/env bash
# The memory and time of workbooks made to take more than their size: .xlsx workbooks of about
# 100 KB (written with python3's zipfile, deflated at its best) whose parts repeat an empty element
# millions of times, each of which a reader might keep: a sheet list of 12,500,000 <sheet/>, shared
# texts of 20,000,000 <si/>, styles of 20,000,000 <xf/>, and a sheet of 9,000,000 empty cells given
# again over a cell that holds a number. Each is read (or refused) by sheet_read_bench as the first
# step of File > Open reads it, in a process of its own; the goal is each read or refused within
# 15 s at a peak under 300 MB.
# Run from the repository after a build:  bench/workbook_bounds.sh [build]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target sheet_read_bench >&2

PYTHONPATH="$root/bench" python3 - "$work" <<'EOF'
import sys
from xlsx_writer import write_workbook

work = sys.argv[1]
CHUNK = 100_000

def repeated(head, element, count, tail=''):
    """`head`, the element `count` times and `tail`, in pieces."""
    yield head
    for _ in range(count // CHUNK):
        yield element * CHUNK
    yield tail

def write(path, sheets=0, texts=0, styles=0, cells=0):
    write_workbook(path,
                   repeated('<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="B2"><v>1</v></c>',
                            b'<c r="A2"/>', cells, '</row>'),
                   shared_texts=repeated('<si><t>name</t></si>', b'<si/>', texts),
                   styles=repeated('<cellXfs><xf/>', b'<xf/>', styles, '</cellXfs>'),
                   more_sheets=repeated('', b'<sheet/>', sheets), compresslevel=9)

write(f'{work}/sheet-list.xlsx', sheets=12_500_000)
write(f'{work}/shared-texts.xlsx', texts=20_000_000)
write(f'{work}/styles.xlsx', styles=20_000_000)
write(f'{work}/empty-cells.xlsx', cells=9_000_000)
EOF
ls -l "$work"/*.xlsx | awk '{ printf "%-24s %6.0f KB\n", $NF, $5 / 1024 }' | sed "s|$work/||"
echo
"$build/bench/sheet_read_bench" "$work"/{sheet-list,shared-texts,styles,empty-cells}.xlsx
