#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's prefix; its exit code
# is passed through. Usage: wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exe=$1
shift

if [[ -z ${TEMPICOR_WINEPREFIX:-} ]]; then
  # Outside CTest: the prefix lives in the build tree the program belongs to.
  dir=$(cd "$(dirname "$exe")" && pwd)
  while [[ $dir != / && ! -f $dir/CMakeCache.txt ]]; do
    dir=$(dirname "$dir")
  done
  if [[ ! -f $dir/CMakeCache.txt ]]; then
    echo "wine-run.sh: $exe is not inside a build tree; set TEMPICOR_WINEPREFIX" >&2
    exit 2
  fi
  export TEMPICOR_WINEPREFIX=$dir/wineprefix
fi

"$here/wine-prefix.sh"
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"

wine_program "$exe" "$@"
