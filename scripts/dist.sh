#!/usr/bin/env bash
# Gathers what a host needs into build/dist/: rollcast.dll, stripped, and the C header. Fails when the module exports
# anything but its eleven functions, or when it imports a DLL that is not Windows' own (one of the third-party
# libraries or of the cross compiler's runtime): everything else is linked into it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bin=$repo/build/mingw32/bin
dist=$repo/build/dist
deps=$("$repo/scripts/deps.sh" --prefix)/bin
search=("$deps" /usr/lib/gcc/i686-w64-mingw32/*-posix /usr/i686-w64-mingw32/lib)

rm -rf "$dist"
mkdir -p "$dist"
i686-w64-mingw32-strip -o "$dist/rollcast.dll" "$bin/rollcast.dll"
cp "$repo/plugin/rollcast.h" "$dist/"

expected="mfilter_beginReadFrame mfilter_close mfilter_endReadFrame mfilter_getInputCount mfilter_getLastError
mfilter_initInfoStore mfilter_nextFrame mfilter_open mfilter_releaseInfoStore mfilter_setInputImage mfilter_setParam"
exported=$(i686-w64-mingw32-objdump -p "$dist/rollcast.dll" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^[[:space:]]*\[ *[0-9]+\]/ {print $NF}' | sort | xargs)
if [[ $exported != "$(echo $expected | xargs)" ]]; then
  echo "dist: rollcast.dll exports: $exported" >&2
  exit 1
fi

for name in $(i686-w64-mingw32-objdump -p "$dist/rollcast.dll" | awk '/DLL Name:/ {print $3}'); do
  for dir in "${search[@]}"; do
    if [[ -f $dir/$name ]]; then
      echo "dist: rollcast.dll needs $name from $dir: it must be linked in" >&2
      exit 1
    fi
  done
done
echo "dist: $(cd "$dist" && ls | xargs) in $dist"
