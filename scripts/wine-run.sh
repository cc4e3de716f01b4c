#!/usr/bin/env bash
# Runs a Windows program under 32-bit Wine with a virtual display, then stops everything it started.
#
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGS...]
# Environment:
#   ROLLCAST_WINEPREFIX  the private Wine prefix (default: build/mingw32/wineprefix, as the tests); created on first use
#   ROLLCAST_DLL_PATH    colon-separated directories searched for DLLs (default: the deps' bin/ and the build's)
#   ROLLCAST_RUN_TIMEOUT seconds before the program is killed (default: 280)
#   ROLLCAST_ISOLATED    when set, the program runs inside the prefix with no drive but C: (scripts/wine-isolate.sh)
#   ROLLCAST_ISOLATED_FILES  colon-separated files and folders copied beside an isolated program
#
# Runs on one prefix are serialised: each ends by stopping that prefix's wineserver and its own Xvfb, also when
# the program fails, hangs or the script is interrupted. The exit code is the program's (124 on a timeout).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
(($# >= 1)) || { echo "usage: $0 PROGRAM.exe [ARGS...]" >&2; exit 2; }

# No .NET or Gecko installers, and no menu entries written into $HOME.
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export WINEPREFIX=${ROLLCAST_WINEPREFIX:-$repo/build/mingw32/wineprefix}
# Undoable deletes go to the desktop's trash under XDG_DATA_HOME: never the user's own. Without that
# folder Wine deletes them for good; ROLLCAST_TRASH=1 gives the run a trash folder of its own.
export XDG_DATA_HOME=$WINEPREFIX.xdg-data
if [[ ${ROLLCAST_TRASH:-} == 1 ]]; then
    export XDG_DATA_HOME=$WINEPREFIX.xdg-trash
    rm -rf "$XDG_DATA_HOME/Trash"
    mkdir -p "$XDG_DATA_HOME/Trash/files" "$XDG_DATA_HOME/Trash/info"
fi
dll_path=${ROLLCAST_DLL_PATH:-$("$repo/scripts/deps.sh" --prefix)/bin:$repo/build/mingw32/bin}
limit=${ROLLCAST_RUN_TIMEOUT:-280}

# Wine sees the Unix root as drive Z:.
winepath=
IFS=: read -ra dirs <<<"$dll_path"
for dir in "${dirs[@]}"; do
  [[ -d $dir ]] || continue
  dir=$(cd "$dir" && pwd)
  winepath+="${winepath:+;}Z:${dir//\//\\}"
done
export WINEPATH=$winepath

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9

xvfb_pid= fresh=
cleanup() {
  local prefix=${fresh:-$WINEPREFIX}
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1 || true
  [[ -z $fresh ]] || rm -rf "$fresh"
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A new prefix is built aside and moved in place, so an interrupted creation leaves nothing half made.
if [[ ! -d $WINEPREFIX ]]; then
  echo "wine-run: creating $WINEPREFIX" >&2
  fresh=$WINEPREFIX.new.$$
  rm -rf "$fresh"
  (
    export WINEPREFIX=$fresh
    wineboot --init
    # Text tests name Windows' core fonts; without a replacement GDI+ draws nothing.
    for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" "Courier New=Liberation Mono"; do
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f
    done
    # A crash prints a backtrace and ends the program, instead of waiting on a dialog until the time limit.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    wineserver -w
  ) >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
  mv "$fresh" "$WINEPREFIX"
  fresh=
fi

# One X server for this run; -displayfd picks a free display number and tells it through a pipe.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$fifo" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$fifo" || { rm -f "$fifo"; echo "wine-run: Xvfb did not start" >&2; exit 1; }
rm -f "$fifo"
export DISPLAY=:$display

[[ -z ${ROLLCAST_ISOLATED:-} ]] || source "$repo/scripts/wine-isolate.sh"
status=0
timeout --kill-after=10 "$limit" wine "$@" || status=$?
[[ -z ${ROLLCAST_ISOLATED:-} ]] || isolated_finish
((status == 124)) && echo "wine-run: $1 killed after $limit s" >&2
exit "$status"
