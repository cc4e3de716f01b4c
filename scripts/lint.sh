#!/usr/bin/env bash
# Static analysis of core/, data/, win32/, wxutil/, graphics/ and plugin/: cppcheck, then clang-tidy over the build's
# compile commands.
#
# Usage: scripts/lint.sh [BUILD_DIR]   (default: build/mingw32, configured with `make configure`)
# Findings that are known to be false are suppressed in scripts/cppcheck-suppressions.txt or inline,
# each with its reason. Exits non-zero when either tool reports a finding.
set -euo pipefail
folders=(core data win32 wxutil graphics plugin)
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build/mingw32}
cd "$repo"

status=0
cppcheck --std=c++20 --enable=warning,performance,portability --inline-suppr --quiet --error-exitcode=1 \
    --suppressions-list=scripts/cppcheck-suppressions.txt -j4 -I. "${folders[@]}" || status=1

# The MinGW C++ headers sit under the cross compiler's posix variant, which clang does not search itself.
gxx=$(ls -d /usr/lib/gcc/i686-w64-mingw32/*-posix/include/c++ | head -n 1)
files=$(git ls-files "${folders[@]/%//*.cpp}")
mkdir -p build
run-clang-tidy -quiet -j 4 -p "$build" \
    -extra-arg=--target=i686-w64-mingw32 -extra-arg=-Wno-unknown-warning-option \
    -extra-arg=-isystem"$gxx" -extra-arg=-isystem"$gxx/i686-w64-mingw32" -extra-arg=-isystem"$gxx/backward" \
    $files 2>&1 | sed -r 's/\x1b\[[0-9;]*m//g' >build/clang-tidy.log || true
# Each header's findings appear once per file that includes it; those in the libraries' own headers (the
# analyser follows calls into them) are not ours.
if grep -E "^$repo/.*: (warning|error):" build/clang-tidy.log | sort -u | grep .; then
    echo "clang-tidy: details in build/clang-tidy.log" >&2
    status=1
fi
exit $status
