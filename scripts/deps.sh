#!/usr/bin/env bash
# Builds the third-party libraries for 32-bit Windows from Debian's source packages, all of them static archives:
# wxWidgets 3.2 (MSW port, monolithic), FreeImage (with its image codecs), TinyXML and GoogleTest. Everything,
# the compiler's runtime included, is linked into rollcast.dll, so that the module is one file.
#
# The result is cached outside the checkout, in ${ROLLCAST_CACHE:-~/.cache/rollcast}/deps-<hash>/prefix, where
# <hash> covers this script and cmake/mingw32.cmake: changing either starts a fresh cache. Finished packages are
# skipped, so an interrupted build resumes. Concurrent runs wait for each other.
#
# Usage: scripts/deps.sh            build what is missing, then print the prefix
#        scripts/deps.sh --prefix   print the prefix without building
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$repo/cmake/mingw32.cmake
hash=$(cat "$repo/scripts/deps.sh" "$toolchain" | sha256sum | cut -c1-12)
cache=${ROLLCAST_CACHE:-$HOME/.cache/rollcast}
work=$cache/deps-$hash
export DEPS_PREFIX=$work/prefix

if [[ ${1-} == --prefix ]]; then
  echo "$DEPS_PREFIX"
  exit 0
fi
[[ -e $work/complete ]] && { echo "$DEPS_PREFIX"; exit 0; }

host=i686-w64-mingw32
for tool in $host-gcc-posix $host-g++-posix cmake ninja dpkg-source; do
  command -v "$tool" >/dev/null || { echo "deps: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

mkdir -p "$work"
exec 9>"$work.lock"
flock -n 9 || { echo "deps: another build of $work is running, waiting for it" >&2; flock 9; }
[[ -e $work/complete ]] && { echo "$DEPS_PREFIX"; exit 0; }
echo "deps: building into $work" >&2

export PKG_CONFIG_LIBDIR=$DEPS_PREFIX/lib/pkgconfig
mkdir -p "$work"/{src,log,apt/lists/partial} "$DEPS_PREFIX"/{bin,lib,include}

# A private apt state whose deb-src lines mirror the machine's own Debian sources.
apt=(apt-get -qq -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt" -o APT::Sandbox::User=root)
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [[ ! -s $work/apt/lists.done ]]; then
  apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) main' 'Origin: Debian' | sort -u >"$work/apt/sources.list"
  [[ -s $work/apt/sources.list ]] || { echo "deps: no Debian package lists; run apt-get update" >&2; exit 1; }
  "${apt[@]}" update
  date >"$work/apt/lists.done"
fi

# Takes the newest version; a mirror may list a security update before it serves its files.
unpack() {
  mkdir -p "$work/src/$1" && cd "$work/src/$1"
  "${apt[@]}" source "$1" || "${apt[@]}" source "$1/$suite"
  cd ./*/
}
cmake_install() {
  cmake -S "${from:-.}" -B _build -G Ninja --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$DEPS_PREFIX" -DCMAKE_INSTALL_LIBDIR:PATH=lib -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@"
  cmake --build _build --target install
}
# Runs one package's build in the background, logging to log/NAME.log, with a progress line every 30 s.
step() {
  [[ -e $work/log/$1.done ]] && return
  echo "deps: building $1" >&2
  local started=$SECONDS
  (set -e; rm -rf "$work/src/$1"; unpack "$1"; "build_${1//[.-]/_}") >"$work/log/$1.log" 2>&1 &
  local pid=$! status=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    (( (SECONDS - started) % 30 == 0 )) && kill -0 "$pid" 2>/dev/null &&
      echo "deps:   $1 still building, $((SECONDS - started)) s" >&2
  done
  wait "$pid" || status=$?
  if ((status != 0)); then
    tail -n 30 "$work/log/$1.log" >&2
    echo "deps: $1 failed (status $status), full log in $work/log/$1.log" >&2
    exit 1
  fi
  rm -rf "$work/src/$1"
  touch "$work/log/$1.done"
  echo "deps:   $1 done in $((SECONDS - started)) s" >&2
}

build_zlib() {
  $host-gcc-posix -O2 -DHAVE_UNISTD_H -c ./*.c
  $host-ar rcs "$DEPS_PREFIX/lib/libz.a" ./*.o
  cp zlib.h zconf.h "$DEPS_PREFIX/include"
}
build_libpng1_6() { cmake_install -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF; }
build_libjpeg_turbo() { cmake_install -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF; }
build_expat() {
  sed -i 's/^#cmakedefine XML_DTD$/& 1/' expat/expat_config.h.cmake # Debian's patches compare it with 1
  from=expat cmake_install -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_{TOOLS,TESTS,EXAMPLES,DOCS}=OFF
}
build_tiff() { cmake_install -Dtiff-{tools,tests,contrib,docs}=OFF -D{cxx,webp,ld-version-script}=OFF; }
build_libwebp() { cmake_install -DWEBP_BUILD_{ANIM_UTILS,CWEBP,DWEBP,GIF2WEBP,IMG2WEBP,VWEBP,WEBPINFO,WEBPMUX,EXTRAS}=OFF; }
build_openjpeg2() { cmake_install -DBUILD_CODEC=OFF; }
build_imath() { cmake_install; }
build_openexr() { cmake_install -DOPENEXR_{BUILD_TOOLS,INSTALL_TOOLS,INSTALL_EXAMPLES}=OFF; }
build_libraw() {
  find src -name '*.cpp' ! -name '*_ph.cpp' ! -name libraw_cxx.cpp |
    xargs -P "$(nproc)" -n 4 $host-g++-posix -O2 -w -DLIBRAW_NODLL -I. -c
  $host-ar rcs "$DEPS_PREFIX/lib/libraw.a" ./*.o
  cp -r libraw "$DEPS_PREFIX/include"
}
build_tinyxml() {
  $host-g++-posix -O2 -DTIXML_USE_STL -c tinyxml.cpp tinyxmlerror.cpp tinyxmlparser.cpp
  $host-ar rcs "$DEPS_PREFIX/lib/libtinyxml.a" ./*.o
  cp tinyxml.h "$DEPS_PREFIX/include"
}
build_googletest() { cmake_install; }
build_freeimage() {
  local inc=$DEPS_PREFIX/include
  sed -i '/AddNode(InitJXR)/d' Source/FreeImage/Plugin.cpp # JPEG XR is not served by the mirror: left out
  find Source -name '*.cpp' ! -name JPEGTransform.cpp ! -name PluginJXR.cpp |
    xargs -P "$(nproc)" -n 4 $host-g++-posix -std=gnu++14 -O2 -w -fpermissive \
      -DFREEIMAGE_LIB -DLIBRAW_NODLL -DOPJ_STATIC -ISource -I"$inc" -I"$inc"/{openjpeg-2.5,OpenEXR,Imath} -c
  $host-ar rcs "$DEPS_PREFIX/lib/libFreeImage.a" ./*.o
  # A static FreeImage has no entry point that starts it: its users call FreeImage_Initialise themselves.
  { echo '#ifndef FREEIMAGE_LIB'; echo '#define FREEIMAGE_LIB'; echo '#endif'; cat Source/FreeImage.h; } >"$inc/FreeImage.h"
}
# Static and monolithic: the module carries a toolkit of its own, whatever toolkit its host runs. Without OLE,
# and so without the drag and drop, accessibility, folder dialog and file pickers that need it: the toolkit's
# start would otherwise put the host's calling thread into a COM apartment that the host never asked for.
build_wxwidgets3_2() {
  # Without OLE the toolkit's start still runs its OLE module, which must then succeed at starting nothing, and the
  # edit control still asks an auto-completion question whose answer is then defined nowhere.
  sed -i 's/^inline bool wxOleInitialize() { return false; }$/inline bool wxOleInitialize() { return true; }/' \
    include/wx/msw/ole/oleutils.h
  grep -q '^inline bool wxOleInitialize() { return true; }$' include/wx/msw/ole/oleutils.h
  printf '%s\n' '#if (wxUSE_TEXTCTRL || wxUSE_COMBOBOX) && !wxUSE_OLE' \
    'bool wxTextEntry::MSWUsesStandardAutoComplete() const { return false; }' '#endif' >>src/msw/textentry.cpp
  mkdir _build && cd _build
  ../configure --host=$host --build="$(../config.guess)" --prefix="$DEPS_PREFIX" --with-msw --disable-shared \
    --enable-monolithic --without-subdirs --with-{zlib,libpng,libjpeg,expat}=sys --with-regex=builtin --without-{libtiff,opengl,liblzma} \
    --disable-{ole,accessibility,dnd,dirdlg,dirpicker,filepicker,stc,aui,ribbon,propgrid,xrc,webview,mediactrl,webrequest,graphics-d2d,debug_flag} \
    CC=$host-gcc-posix CXX=$host-g++-posix CPPFLAGS="-I$DEPS_PREFIX/include -DXML_STATIC" LDFLAGS="-L$DEPS_PREFIX/lib"
  make -j"$(nproc)"
  make install
}

started=$SECONDS
for package in zlib libpng1.6 libjpeg-turbo expat wxwidgets3.2 tinyxml googletest \
               tiff libwebp openjpeg2 imath openexr libraw freeimage; do
  step "$package"
done
rm -rf "$work/src" "$work/apt/archives"
date >"$work/complete"
echo "deps: ready in $((SECONDS - started)) s" >&2
echo "$DEPS_PREFIX"
