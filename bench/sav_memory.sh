#!/usr/bin/env bash
# The memory and time a small hostile system file takes on File > Open, R's runs included. Three
# files are made: a .zsav of [cases] identical cases (default 16,760,832, about 70 KB) and one of
# [many] (default 234,651,648, about 1 MB), both written by PSPP with zlib compression, and a .sav
# of two cases, written by PSPP, whose header a byte patch makes claim 2^31 - 1. For each,
# open_bench opens the file as File > Open does while the resident memory of its whole process
# tree (the program and the R runs it starts) is sampled every 20 ms (bench/tree_peak.py); the
# table gives the seconds, that peak, and the cases the table got, or "refused". Goal: each opens
# (cut and told) or is refused within 60 s and under 1.5 GB. Every process runs within 8 GB of
# address space, so that a build that asks R for what the header claims is refused instead of
# filling the machine.
# Run from the repository after a build:  bench/sav_memory.sh [build] [cases] [many]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cases="${2:-16760832}"
many="${3:-234651648}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target open_bench >&2

identical() {
  printf 'INPUT PROGRAM.\nLOOP #i = 1 TO %s.\nCOMPUTE x = 1.\nEND CASE.\nEND LOOP.\nEND FILE.\nEND INPUT PROGRAM.\n' "$1"
  printf "SAVE OUTFILE='%s' /ZCOMPRESSED.\n" "$2"
}
identical "$cases" small.zsav > "$work/small.sps"
identical "$many" large.zsav > "$work/large.sps"
printf "DATA LIST LIST /x (F2.0).\nBEGIN DATA\n1\n2\nEND DATA.\nSAVE OUTFILE='claims.sav'.\n" > "$work/claims.sps"
for syntax in small large claims; do (cd "$work" && pspp "$syntax.sps" > /dev/null); done
python3 - "$work/claims.sav" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
struct.pack_into('<i', data, 80, 2**31 - 1)  # the header's case count
open(path, 'wb').write(data)
PY

echo "File > Open of small hostile system files, R's runs included (goal: within 60 s and 1.5 GB):"
printf '%-12s %10s %9s %9s %14s\n' file bytes seconds "peak MB" "table cases"
for file in small.zsav large.zsav claims.sav; do
  read -r seconds peak table < <(ulimit -v 8000000; python3 "$root/bench/tree_peak.py" "$build/bench/open_bench" "$work/$file" "$build")
  printf '%-12s %10s %9s %9s %14s\n' "$file" "$(stat -c %s "$work/$file")" "$seconds" "$peak" "$table"
done
