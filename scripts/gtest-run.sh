#!/usr/bin/env bash
# Runs a GoogleTest program under Wine (by scripts/wine-run.sh) and passes only a run that reached GoogleTest's
# own final report: the XML report must be written, must name every test that the same arguments select, and
# must count no failure, whatever the exit status says. A program that crashes can still end with status 0
# under Wine (a thread that outlives the crashed one ends the process normally), so the status alone is no verdict.
#
# Usage: scripts/gtest-run.sh PROGRAM.exe [ARGS...]   (the same environment as scripts/wine-run.sh)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
(($# >= 1)) || { echo "usage: $0 PROGRAM.exe [ARGS...]" >&2; exit 2; }
program=$1
shift
name=$(basename "$program" .exe)
run() { "$repo/scripts/wine-run.sh" "$program" "$@"; }

# The tests these arguments select, one indented line each under its suite.
listing=$(run --gtest_list_tests "$@" | tr -d '\r') || { echo "gtest-run: $name could not list its tests" >&2; exit 1; }
expected=$(grep -c '^  ' <<<"$listing" || true)

# The report lives on the prefix's own drive C:, which every run of wine-run.sh can reach.
prefix=${ROLLCAST_WINEPREFIX:-$repo/build/mingw32/wineprefix}
reports=$prefix/drive_c/reports
mkdir -p "$reports"
report=$reports/$name-$$.xml
rm -f "$report"
trap 'rm -f "$report"' EXIT

status=0
run "--gtest_output=xml:C:\\reports\\$name-$$.xml" "$@" || status=$?

verdict() { echo "gtest-run: $name: $*" >&2; exit 1; }
[[ -s $report ]] || verdict "no final report (exit status $status): the program ended before GoogleTest finished"
summary=$(grep -m1 -o '<testsuites [^>]*>' "$report" || true)
attribute() { sed -n "s/.* $1=\"\\([0-9]*\\)\".*/\\1/p" <<<"$summary"; }
reported=$(grep -c '<testcase ' "$report" || true)
((reported == expected)) || verdict "the report names $reported tests, the program has $expected (exit status $status)"
[[ $(attribute failures) == 0 && $(attribute errors) == 0 ]] || verdict "failures reported (exit status $status)"
((status == 0)) || verdict "exit status $status after a report without failures"
echo "gtest-run: $name: $reported tests reported, none failed"
