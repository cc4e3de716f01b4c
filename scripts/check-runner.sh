#!/usr/bin/env bash
# The runner's own check: scripts/gtest-run.sh passes a program whose tests all pass and fails every run that
# fails a test or ends before GoogleTest's final report, whatever its exit status.
#
# Usage: scripts/check-runner.sh runner_probe.exe
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
probe=${1:?usage: $0 runner_probe.exe}
wrong=0
expect() {
  local want=$1 filter=$2 got=0
  "$repo/scripts/gtest-run.sh" "$probe" "--gtest_filter=$filter" >"$log" 2>&1 || got=1
  echo "check-runner: $filter -> $(grep 'gtest-run:' "$log" | tail -n 1)"
  if [[ $want == pass && $got != 0 || $want == fail && $got == 0 ]]; then
    echo "check-runner: $filter should $want" >&2
    wrong=1
  fi
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
expect pass 'Passes.*'
expect fail 'Passes.*:Fails.*'
expect fail 'Passes.*:Crashes.OverflowsTheStackInsideATrace'
expect fail 'Passes.*:Crashes.EndsTheProcessWithStatusZero'
expect fail 'Passes.*:Crashes.WritesThroughANullPointer'
exit "$wrong"
