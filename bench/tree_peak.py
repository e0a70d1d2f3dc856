#!/usr/bin/env python3
"""Runs a benchmark's command while the resident memory of its whole process tree (the program and
the processes it starts, such as R) is sampled every 20 ms, and prints "<seconds> <peak MB of the
tree> <cases>": the cases the command's result record gives ("cases <n>"), or "refused" without
one. bench/sav_memory.sh, bench/workbook_open.sh and bench/wide_sheet.sh run their opens under it.
  tree_peak.py command [argument...]"""
import os
import subprocess
import sys
import time


def tree(root):
    children = {}
    for name in os.listdir('/proc'):
        if name.isdigit():
            try:
                with open(f'/proc/{name}/stat') as stat:
                    parent = int(stat.read().rsplit(')', 1)[1].split()[1])
                children.setdefault(parent, []).append(int(name))
            except (OSError, IndexError, ValueError):
                pass
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


page = os.sysconf('SC_PAGE_SIZE')
start = time.monotonic()
with open(os.devnull, 'w') as quiet:
    process = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=quiet, text=True)
peak = 0
while process.poll() is None:
    total = 0
    for pid in tree(process.pid):
        try:
            with open(f'/proc/{pid}/statm') as statm:
                total += int(statm.read().split()[1]) * page
        except (OSError, IndexError, ValueError):
            pass
    peak = max(peak, total)
    time.sleep(0.02)
records = dict(line.split(maxsplit=1) for line in process.stdout.read().splitlines() if ' ' in line)
table = records.get('cases', 'refused').strip()
print(f'{time.monotonic() - start:.2f} {peak / 2**20:.0f} {table}')
