#!/usr/bin/env bash
# The memory a workbook's sheet takes on its way into the table. Four workbooks of the same table
# size, [rows] rows (default 20,000) by 1,000 columns: a sparse sheet, with a number in column A and
# one in column 1,000 of every row, and a dense one, a one-digit number in every cell, each as
# .xlsx (written with python3's zipfile) and as .xls (its records written by python3, its compound
# file by libgsf's gsf tool). For each, sheet_read_bench times reading the sheet into the text the
# import reads, with the peak memory of that alone and the size of the text; then open_bench times
# the whole File > Open (the read, the text import, the .kvd saved beside it), with its peak memory
# and the memory of the table it leaves.
# Run from the repository after a build:  bench/sheet_memory.sh [build] [rows]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
rows="${2:-20000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target sheet_read_bench open_bench >&2

PYTHONPATH="$root/bench" python3 - "$work" "$rows" <<'EOF'
import struct, sys
from xlsx_writer import sheet_rows, write_workbook

work, rows = sys.argv[1], int(sys.argv[2])
columns = 1000

def letters(col):
    name = ''
    while col:
        col, rest = divmod(col - 1, 26)
        name = chr(65 + rest) + name
    return name

def cells(row, dense):
    """The (column, value) of a row's cells, columns from 1."""
    if dense:
        return [(col, (row + col) % 10) for col in range(1, columns + 1)]
    return [(1, row), (columns, row % 10)]

def write_xlsx(path, dense):
    names = [letters(col) for col in range(columns + 1)]
    write_workbook(path, sheet_rows(''.join(f'<c r="{names[col]}{row}"><v>{value}</v></c>'
                                            for col, value in cells(row, dense))
                                    for row in range(1, rows + 1)))

def record(kind, data):
    return struct.pack('<HH', kind, len(data)) + data

def bof(kind):
    return record(0x0809, struct.pack('<HHHHII', 0x0600, kind, 0, 0, 0, 0))

EOF_RECORD = record(0x000A, b'')

def rk(value):
    """An RK number of an integer."""
    return struct.pack('<i', value << 2 | 2)

def write_stream(path, dense):
    """The records of an Excel 97-2003 workbook of one worksheet; rows and columns from 0 in them."""
    sheet = [bof(0x0010)]
    for row in range(1, rows + 1):
        row_cells = cells(row, dense)
        if dense:
            data = struct.pack('<HH', row - 1, 0)
            data += b''.join(struct.pack('<H', 0) + rk(value) for col, value in row_cells)
            sheet.append(record(0x00BD, data + struct.pack('<H', columns - 1)))
        else:
            sheet.extend(record(0x027E, struct.pack('<HHH', row - 1, col - 1, 0) + rk(value))
                         for col, value in row_cells)
    sheet.append(EOF_RECORD)
    name = b'\x04\x00data'
    globals_size = len(bof(0x0005)) + 4 + 6 + len(name) + len(EOF_RECORD)
    bound_sheet = record(0x0085, struct.pack('<IBB', globals_size, 0, 0) + name)
    with open(path, 'wb') as out:
        out.write(bof(0x0005) + bound_sheet + EOF_RECORD + b''.join(sheet))

for kind in ('sparse', 'dense'):
    write_xlsx(f'{work}/{kind}.xlsx', kind == 'dense')
    write_stream(f'{work}/{kind}-Workbook', kind == 'dense')
EOF
for kind in sparse dense; do
  mkdir "$work/$kind-parts"
  mv "$work/$kind-Workbook" "$work/$kind-parts/Workbook"
  gsf createole "$work/$kind.xls" "$work/$kind-parts/Workbook"
done

echo "Reading the sheet into text, $rows rows by 1,000 columns:"
"$build/bench/sheet_read_bench" "$work"/{sparse,dense}.{xlsx,xls}
echo
echo "File > Open (the read, the text import, the .kvd saved):"
printf '%-24s %9s %9s %9s\n' workbook seconds "peak MB" "table MB"
for file in "$work"/{sparse,dense}.{xlsx,xls}; do
  "$build/bench/open_bench" "$file" "$build" |
    awk -v name="$(basename "$file")" '{ figure[$1] = $2 }
      END { printf "%-24s %9.2f %9.1f %9.1f\n", name, figure["seconds"], figure["peak_mb"], figure["table_mb"] }'
done
