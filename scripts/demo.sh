#!/usr/bin/env bash
# Renders the sample roll with the example host, scrolling and paged, into build/demo/. The host runs from a
# folder holding only itself and build/dist/, so the demo also proves that the distribution is complete.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bin=$repo/build/mingw32/bin
demo=$repo/build/demo
# run LAST PROGRAM [ARGS...]: a run passes only when the program's last line of output begins with LAST, the line it
# prints once all its work is done; under Wine a program that crashes can still end with status 0.
run() {
  local last=$1 output
  shift
  output=$(mktemp)
  ROLLCAST_DLL_PATH=$demo/host "$repo/scripts/wine-run.sh" "$@" | tee "$output"
  if [[ $(tr -d '\r' <"$output" | tail -n 1) != "$last"* ]]; then
    rm -f "$output"
    echo "demo: $(basename "$1") ended before it finished" >&2
    exit 1
  fi
  rm -f "$output"
}

"$repo/scripts/dist.sh" >/dev/null
rm -rf "$demo"
mkdir -p "$demo/host"
cp "$repo"/build/dist/rollcast.dll "$bin/rollcast_demo.exe" "$bin/make_demo_assets.exe" "$demo/host/"
cd "$demo"
run "make-demo-assets: the sample roll is in" host/make_demo_assets.exe roll
# Wine shows the Unix root as drive Z:.
skin="file:///Z:$demo/roll/"
common=(width=960 height=540 backgroundtype=bt_gradient "skinpath=$skin")

echo "demo: scrolling credits"
run "rollcast-demo: 8 frames written" host/rollcast_demo.exe scrolling 8 "${common[@]}" duration=24 type=ct_scrolling color=#4A6FB5 \
  plugindata=@roll/scrolling.xml
echo "demo: paged credits"
run "rollcast-demo: 10 frames written" host/rollcast_demo.exe paged 10 "${common[@]}" duration=15 color=#B5704A \
  plugindata_0=@roll/page-1.xml plugindata_1=@roll/page-2.xml plugindata_2=@roll/page-3.xml
echo "demo: the pictures are in $demo (scrolling-*.png, paged-*.png)"
