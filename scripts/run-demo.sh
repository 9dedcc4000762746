#!/usr/bin/env bash
# Builds the Windows programs and runs the demo under Wine. With a usable
# display it returns when the demo is closed. Without one it runs the demo
# on its own virtual display, saves a screenshot of the dialog as
# build/screenshots/demo.png, closes the dialog and prints the file's path.
# Usage: run-demo.sh [--64]   (--64: the 64-bit build, in build/win64)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/xvfb.sh

# xwininfo finds the window, xwd and netpbm make the screenshot.
scripts/deps.sh x11-utils x11-apps netpbm

build=$root/build/win32
toolchain="toolchain-i686-w64-mingw32.cmake"
if [[ ${1:-} == --64 ]]; then
  build=$root/build/win64
  toolchain="toolchain-x86_64-w64-mingw32.cmake"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain"
cmake --build "$build" -j"$(nproc)"

demo=$build/demo/TempicorDemo.exe
if [[ ! -f $demo ]]; then
  echo "The demo is not built yet."
  exit 0
fi

export TEMPICOR_WINEPREFIX=$build/wineprefix
if [[ -n ${DISPLAY:-} ]] && xwininfo -root >/dev/null 2>&1; then
  exec scripts/wine-run.sh "$demo"
fi

source scripts/wine-env.sh
trap_wine_session_end
start_xvfb "$root/build/xvfb-demo.log"
scripts/wine-prefix.sh

log=$root/build/demo.log
scripts/wine-run.sh "$demo" >"$log" 2>&1 &
demo_pid=$!
title="Tempicor Demo"
for (( tries = 0; ; tries++ )); do
  xwininfo -name "$title" 2>/dev/null | grep -q 'Map State: IsViewable' && break
  if ! kill -0 "$demo_pid" 2>/dev/null || (( tries > 300 )); then
    echo "run-demo.sh: no window \"$title\" appeared, see $log" >&2
    exit 1
  fi
  sleep 0.1
done
sleep 1  # let the window paint before the picture is taken

# The picture shows the dialog alone, with the frame Wine draws for it.
shot=$root/build/screenshots/demo.png
mkdir -p "$(dirname "$shot")"
geometry=$(xwininfo -name "$title")
field() { awk -v key="$1" -F: '$1 ~ key { gsub(/ /, "", $2); print $2 }' <<<"$geometry"; }
xwd -root -silent | xwdtopnm 2>/dev/null |
  pnmcut -left "$(field 'Absolute upper-left X')" -top "$(field 'Absolute upper-left Y')" \
    -width "$(field 'Width')" -height "$(field 'Height')" | pnmtopng >"$shot"

# Close the dialog as its close button would (WM_CLOSE), and let the
# program end by itself. A 32-bit taskkill does not see 64-bit programs, and
# Debian's wine command starts the 32-bit one.
loader=wine
[[ $WINEARCH == win64 ]] && loader=/usr/lib/wine/wine64
"$loader" taskkill /im "$(basename "$demo")" >>"$log" 2>&1 || true
for (( tries = 0; tries < 100; tries++ )); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then
  echo "run-demo.sh: the demo did not end after its dialog was closed, see $log" >&2
fi
echo "$shot"
