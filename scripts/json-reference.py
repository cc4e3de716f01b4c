#!/usr/bin/env python3
"""Times python3's json module on the documents that data_bench wrote, and prints the ratios.

Usage: scripts/json-reference.py FOLDER, where FOLDER holds the documents and timings.tsv (file, MB,
parse ms, print ms). Python reads and writes each document the same way: from and to text, compact.
Each figure is the best of three runs, as data_bench's are.
"""
import json
import sys
import time
from pathlib import Path

RUNS = 3
PARSE_BOUND = 3.0
PRINT_BOUND = 2.0


def best_ms(work, prepare=lambda: None):
    """Before each run, untimed, prepare drops what the last run made."""
    best = None
    for _ in range(RUNS):
        prepare()
        start = time.perf_counter()
        work()
        ms = (time.perf_counter() - start) * 1000.0
        best = ms if best is None else min(best, ms)
    return best


def main():
    folder = Path(sys.argv[1])
    rows = [line.split("\t") for line in (folder / "timings.tsv").read_text().splitlines() if line]
    print(f"python {sys.version.split()[0]} json on the same documents (ratio = ours / python;"
          f" parse within {PARSE_BOUND:g}x, print within {PRINT_BOUND:g}x)")
    print(f"{'MB':>8} {'parse ms':>10} {'python':>8} {'ratio':>6} {'print ms':>10} {'python':>8} {'ratio':>6}")
    for file, megabytes, parse_ms, print_ms in rows:
        text = (folder / file).read_text(encoding="utf-8")
        document = printed = None

        def load():
            nonlocal document
            document = json.loads(text)

        def drop_document():
            nonlocal document
            document = None

        def dump():
            nonlocal printed
            printed = json.dumps(document, separators=(",", ":"), ensure_ascii=False)

        def drop_printed():
            nonlocal printed
            printed = None

        python_parse = best_ms(load, drop_document)
        python_print = best_ms(dump, drop_printed)
        ours_parse, ours_print = float(parse_ms), float(print_ms)
        print(f"{float(megabytes):8.2f} {ours_parse:10.1f} {python_parse:8.1f} {ours_parse / python_parse:6.2f}"
              f" {ours_print:10.1f} {python_print:8.1f} {ours_print / python_print:6.2f}")


if __name__ == "__main__":
    main()
