#!/usr/bin/env bash
# Builds the cross build and runs the benchmarks under Wine on a virtual
# display of its own; each line compares the control with the platform's
# own date-time picker measured in the same run (ratio = control / picker).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/xvfb.sh

scripts/deps.sh
win32=$root/build/win32
cmake -S . -B "$win32" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" >/dev/null
cmake --build "$win32" -j"$(nproc)" --target picker_bench

export TEMPICOR_WINEPREFIX=$win32/wineprefix
source scripts/wine-env.sh
trap_wine_session_end
start_xvfb "$root/build/xvfb.log"
scripts/wine-prefix.sh
wine "$win32/bench/picker_bench.exe"
