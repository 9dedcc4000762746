#!/usr/bin/env bash
# Builds everything and runs every test: the native build (host compiler,
# sanitizers) and the 32-bit and 64-bit cross builds (Windows .exe files run
# under Wine on virtual displays), and the 32-bit programs once more with
# clang (scripts/clang-build.sh), for its warnings only. Extra arguments go
# to ctest, e.g. scripts/test.sh -R string_tests
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/xvfb.sh

scripts/deps.sh

jobs=$(nproc)
native=$root/build/native
win32=$root/build/win32
win64=$root/build/win64

cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Debug -DTEMPICOR_SANITIZE=ON
cmake --build "$native" -j"$jobs"
# A warning in a cross build fails it, as one in the clang build does.
cmake -S . -B "$win32" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
  -DTEMPICOR_NATIVE_BUILD_DIR="$native"
cmake --build "$win32" -j"$jobs"
cmake -S . -B "$win64" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake"
cmake --build "$win64" -j"$jobs"
scripts/clang-build.sh

# Runs the tests of one cross build (the 32-bit one's include the native
# build's) on a display, Wine prefix and Wine server of its own, so that
# both builds' Windows tests can run at the same time.
run_tests() {
  local build=$1
  shift
  (
    export TEMPICOR_WINEPREFIX=$build/wineprefix
    source scripts/wine-env.sh
    trap_wine_session_end
    start_xvfb "$build/xvfb.log"
    # One Wine server for the whole run saves its start-up in every test;
    # it needs the prefix folder to exist, not to be set up.
    mkdir -p "$WINEPREFIX"
    wineserver -p 2>/dev/null || true
    scripts/wine-prefix.sh
    ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
  )
}

# The 64-bit run goes to a log, printed when the 32-bit run is over. It
# runs in a process group of its own, which ends as a whole with this script.
log64=$win64/test.log
set -m
run_tests "$win64" "$@" >"$log64" 2>&1 &
win64_pid=$!
set +m
trap 'kill -TERM -- "-$win64_pid" 2>/dev/null || true' EXIT

status32=0
run_tests "$win32" "$@" || status32=$?
status64=0
wait "$win64_pid" || status64=$?
echo
echo "=== 64-bit build ($log64) ==="
cat "$log64"
echo
echo "test.sh: 32-bit and native: $( ((status32)) && echo FAILED || echo passed ); 64-bit: $( ((status64)) && echo FAILED || echo passed )"
(( status32 == 0 && status64 == 0 ))
