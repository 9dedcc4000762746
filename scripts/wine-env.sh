# shellcheck shell=bash
# Sourced: the Wine settings every run of this project's programs uses.
# Expects TEMPICOR_WINEPREFIX, the prefix inside the cross build tree.
export WINEPREFIX="${TEMPICOR_WINEPREFIX:?TEMPICOR_WINEPREFIX is not set}"
# The prefix is as wide as the programs of the build tree it lives in (the
# cache says, see cmake/TempicorCompiler.cmake); a 32-bit prefix boots in
# about half the time of a 64-bit one, so the 32-bit build has its own.
tempicor_cache=$(dirname "$WINEPREFIX")/CMakeCache.txt
WINEARCH=$(sed -n 's/^TEMPICOR_WINEARCH:INTERNAL=//p' "$tempicor_cache" 2>/dev/null || true)
export WINEARCH=${WINEARCH:-win32}
export WINEDEBUG=-all
# Keep Wine from offering to install Mono and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="

# wine_program PROGRAM.exe [ARGS...]: runs the program; its status is the
# program's. Now and then, under load, Wine fails to start a program at
# all: the new process dies before the program's first instruction, and
# Wine's start.exe prints "Application could not be started". Nothing of the
# program ran, so it is started again, up to three times in all. Its output
# goes through a copy that is read for that report.
wine_program() {
  local - copy pause status
  set -o pipefail
  copy=$(mktemp)
  for pause in 1 2 0; do
    status=0
    wine "$@" | tee "$copy" || status=$?
    if (( status == 0 )) || ! grep -q '^Application could not be started' "$copy"; then
      break
    fi
    (( pause )) || break
    echo "Wine could not start $1; starting it again" >&2
    sleep "$pause"
  done
  rm -f "$copy"
  return "$status"
}

# Ends the Wine server and the virtual display (scripts/xvfb.sh).
stop_wine_session() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  stop_xvfb
}
# For scripts that run on a virtual display of their own: ends the session
# when the script exits.
trap_wine_session_end() {
  trap stop_wine_session EXIT
  trap 'exit 130' INT TERM
}
