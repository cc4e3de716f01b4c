#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need: the MinGW-w64 cross compiler, Wine (32-bit), a
# virtual X server, CMake, Ninja and the tools used by scripts/deps.sh. Does nothing when all are present.
set -euo pipefail
packages=(g++-mingw-w64-i686-posix wine wine32:i386 xvfb xauth cmake ninja-build nasm ccache dpkg-dev
          fonts-liberation clang-format make pkg-config git)

sudo=()
((EUID == 0)) || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
done
# scripts/deps.sh derives its source lines from the machine's package lists.
lists=$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' 2>/dev/null | head -n 1)
((${#missing[@]} == 0)) && [[ -n $lists ]] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture"
  "${sudo[@]}" dpkg --add-architecture i386
fi
echo "setup: apt-get update"
"${sudo[@]}" apt-get update -qq
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${sudo[@]}" apt-get install -y -qq "${missing[@]}" </dev/null
fi
