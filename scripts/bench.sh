#!/usr/bin/env bash
# Runs the benchmarks under Wine: each program in build/mingw32/bin named *_bench.exe, in turn. Arguments go to each.
# data_bench also writes its JSON documents to build/bench/json, where python3's json module is timed on them.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
json_folder=$repo/build/bench/json
status=0
for program in "$repo"/build/mingw32/bin/*_bench.exe; do
  [[ -e $program ]] || continue
  name=$(basename "$program")
  echo "== $name"
  args=("$@")
  if [[ $name == data_bench.exe ]]; then
    rm -rf "$json_folder"
    mkdir -p "$json_folder"
    # Wine sees the Unix root as drive Z:.
    args=("Z:${json_folder//\//\\}" "$@")
  fi
  ROLLCAST_RUN_TIMEOUT=${ROLLCAST_RUN_TIMEOUT:-900} "$repo/scripts/wine-run.sh" "$program" "${args[@]}" || status=1
  if [[ $name == data_bench.exe && -e $json_folder/timings.tsv ]]; then
    python3 "$repo/scripts/json-reference.py" "$json_folder" || status=1
  fi
done
exit "$status"
