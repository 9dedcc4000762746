#!/usr/bin/env bash
# Builds everything and runs every test: the native build (host compiler,
# sanitizers) and the cross build (Windows .exe files run under Wine on a
# virtual display), in one ctest run. Extra arguments go to ctest,
# e.g. scripts/test.sh -R string_tests
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/xvfb.sh

scripts/deps.sh

jobs=$(nproc)
native=$root/build/native
win32=$root/build/win32

cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Debug -DTEMPICOR_SANITIZE=ON
cmake --build "$native" -j"$jobs"
cmake -S . -B "$win32" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
  -DTEMPICOR_NATIVE_BUILD_DIR="$native"
cmake --build "$win32" -j"$jobs"

export TEMPICOR_WINEPREFIX=$win32/wineprefix
source scripts/wine-env.sh
trap_wine_session_end
start_xvfb "$root/build/xvfb.log"
# One Wine server for the whole run saves its start-up in every test; it
# needs the prefix folder to exist, not to be set up.
mkdir -p "$WINEPREFIX"
wineserver -p 2>/dev/null || true
scripts/wine-prefix.sh

ctest --test-dir "$win32" --output-on-failure -j"$jobs" "$@"
