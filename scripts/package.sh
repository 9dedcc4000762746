#!/usr/bin/env bash
# Builds tempicor.dll's binary archives, one per width, from release builds
# (no build type given: the tree's default, Release) without tests, demo,
# examples or benchmarks: build/package/Tempicor-<version>-win32.zip and
# -win64.zip. Prints each archive's contents.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/deps.sh

for target in i686-w64-mingw32 x86_64-w64-mingw32; do
  build=$root/build/release-$target
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$target.cmake" \
    -DTEMPICOR_BUILD_TESTS=OFF -DTEMPICOR_BUILD_DEMO=OFF -DTEMPICOR_BUILD_EXAMPLES=OFF \
    -DTEMPICOR_BUILD_BENCHMARKS=OFF
  cmake --build "$build" -j"$(nproc)"
  cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$root/build/package"
done
rm -rf "$root/build/package/_CPack_Packages"
for archive in "$root"/build/package/*.zip; do
  cmake -E tar tf "$archive"
done
