#!/usr/bin/env bash
# Runs the benchmarks under Wine: each program in build/mingw32/bin named *_bench.exe, in turn. Arguments go to each.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
status=0
for program in "$repo"/build/mingw32/bin/*_bench.exe; do
  [[ -e $program ]] || continue
  echo "== $(basename "$program")"
  ROLLCAST_RUN_TIMEOUT=${ROLLCAST_RUN_TIMEOUT:-900} "$repo/scripts/wine-run.sh" "$program" "$@" || status=1
done
exit "$status"
