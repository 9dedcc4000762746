#!/usr/bin/env bash
# Builds the cross build and runs the benchmarks under Wine on a virtual
# display of its own: the control against the platform's own date-time
# picker and against the floor (that picker with an EDIT and a BUTTON child
# added by plain code), in interleaved rounds, then the control's growth
# over many create/destroy and open/close cycles. Arguments go to the
# program: --warmup N, --rounds N, --cycles N. It builds optimised, in
# build/bench, apart from the test build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/xvfb.sh

scripts/deps.sh
bench=$root/build/bench
cmake -S . -B "$bench" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" >/dev/null
cmake --build "$bench" -j"$(nproc)" --target picker_bench

export TEMPICOR_WINEPREFIX=$bench/wineprefix
source scripts/wine-env.sh
trap_wine_session_end
start_xvfb "$root/build/xvfb.log"
scripts/wine-prefix.sh
wine_program "$bench/bench/picker_bench.exe" "$@"
