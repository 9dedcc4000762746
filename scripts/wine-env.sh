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
