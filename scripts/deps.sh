#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Usage: deps.sh [EXTRA_PACKAGE...]
# Quick when all are present; as root it installs what is missing,
# otherwise it prints the command to do so and fails.
set -euo pipefail

packages=(
  cmake make g++ googletest
  # clang with its sanitizer and libFuzzer run-times builds the fuzz target
  # (and scripts/clang-build.sh the Windows programs).
  clang libclang-rt-14-dev
  # The shell checker checks the scripts (a test of the native build).
  shellcheck
  # llvm-dlltool makes tempicor.lib; lld-link links a test program
  # against it as an MS linker does.
  lld llvm
  g++-mingw-w64-i686 g++-mingw-w64-x86-64-posix
  # fonts-wine is only a recommendation of Wine, but without it Wine has no
  # Tahoma and no Marlett (the glyphs of arrows and caption buttons).
  wine wine32:i386 wine64 fonts-wine
  # A font for Japanese text; scripts/wine-prefix.sh puts it in the prefix.
  fonts-ipafont-gothic
  xvfb xauth
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  [[ $status == ii* ]] || missing+=("$package")
done
has_i386=false
dpkg --print-foreign-architectures | grep -qx i386 && has_i386=true

$has_i386 && (( ${#missing[@]} == 0 )) && exit 0

install="dpkg --add-architecture i386 && apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if (( EUID != 0 )); then
  echo "deps.sh: missing packages: ${missing[*]:-none (i386 architecture only)}" >&2
  echo "deps.sh: as root, run: $install" >&2
  exit 1
fi
echo "deps.sh: installing ${missing[*]:-nothing (adding the i386 architecture)}" >&2
dpkg --add-architecture i386
apt-get update -qq
(( ${#missing[@]} == 0 )) ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
