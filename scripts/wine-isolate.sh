# Sourced by scripts/wine-run.sh when ROLLCAST_ISOLATED is set, just before the program starts: the
# program then runs where a fault can reach no file of this machine. The prefix keeps drive C: alone
# (Wine maps the Unix root as Z: and may map more), drive_c holds no symbolic link out of it, and the
# program, every DLL it needs and the files it reads beside it are copied under drive_c and started from there.
#
# A GoogleTest report asked for with --gtest_output=xml:PATH is written under drive_c and copied to
# PATH (a Unix path, or one on Z:) when the program has ended: isolated_finish does that. A report on C:
# stays where it is.

isolated_home=$WINEPREFIX/drive_c/rollcast
for device in "$WINEPREFIX"/dosdevices/*; do
  name=${device##*/}
  [[ $name == c: || ! $name =~ ^[a-z]:+$ ]] || rm -f "$device"
done
# A link would lead out of drive C: (Wine links the user's folders to the home folder's).
while IFS= read -r -d '' link; do
  rm -f "$link" && mkdir -p "$link"
done < <(find "$WINEPREFIX/drive_c" -type l -print0)
if [[ -n $(find "$WINEPREFIX/dosdevices" -name '?:*' ! -name c: -print -quit) ||
      -n $(find "$WINEPREFIX/drive_c" -type l -print -quit) ]]; then
  echo "wine-run: the isolated prefix still reaches outside drive C:" >&2
  exit 1
fi

mkdir -p "$isolated_home"
for dir in "${dirs[@]}"; do
  [[ -d $dir ]] || continue
  find "$dir" -maxdepth 1 -name '*.dll' -exec cp -uL -t "$isolated_home" {} +
done
cp -L "$1" "$isolated_home/"
# Files and folders that the program reads beside it (ROLLCAST_ISOLATED_FILES, colon-separated, relative to the
# working folder or absolute) are copied there too.
IFS=: read -ra isolated_files <<<"${ROLLCAST_ISOLATED_FILES:-}"
for file in "${isolated_files[@]}"; do
  [[ -z $file ]] || cp -rL "$file" "$isolated_home/"
done
isolated_args=("C:\\rollcast\\$(basename "$1")")
isolated_report=
shift
for arg in "$@"; do
  # A report on C: is reachable as it stands.
  if [[ $arg == --gtest_output=xml:* && ! $arg =~ ^--gtest_output=xml:[cC]: ]]; then
    isolated_report=${arg#--gtest_output=xml:}
    rm -f "$isolated_home/report.xml"
    arg='--gtest_output=xml:C:\rollcast\report.xml'
  fi
  isolated_args+=("$arg")
done
set -- "${isolated_args[@]}"
export WINEPATH=
cd "$isolated_home"

isolated_finish() {
  [[ -n $isolated_report && -f $isolated_home/report.xml ]] || return 0
  local target=$isolated_report
  if [[ $target =~ ^[zZ]: ]]; then
    target=${target:2}
    target=${target//\\//}
  fi
  cp "$isolated_home/report.xml" "$target"
}
