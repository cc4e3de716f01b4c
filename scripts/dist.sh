#!/usr/bin/env bash
# Gathers what a host needs into build/dist/: rollcast.dll and every DLL it loads beyond Windows' own, stripped (found
# beside the third-party libraries or in the cross compiler's runtime), and the C header. Fails when the module
# exports anything but its eleven functions.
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

# Each DLL named by a module that is found in the search folders is copied, then searched in turn.
queue=("$dist/rollcast.dll")
while ((${#queue[@]})); do
  module=${queue[0]}
  queue=("${queue[@]:1}")
  for name in $(i686-w64-mingw32-objdump -p "$module" | awk '/DLL Name:/ {print $3}'); do
    [[ -e $dist/$name ]] && continue
    for dir in "${search[@]}"; do
      if [[ -f $dir/$name ]]; then
        i686-w64-mingw32-strip --strip-unneeded -o "$dist/$name" "$dir/$name"
        queue+=("$dist/$name")
        break
      fi
    done
  done
done
echo "dist: $(cd "$dist" && ls | xargs) in $dist"
