#!/usr/bin/env bash
# Builds the 32-bit Windows programs with clang instead of GCC, for the
# warnings of a second compiler; a warning fails the build. Nothing is run.
# The build goes to build/clang.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

build=$root/build/clang
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32-clang.cmake"
cmake --build "$build" -j"$(nproc)"
