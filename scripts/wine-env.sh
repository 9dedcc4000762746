# Sourced: the Wine settings every run of this project's programs uses.
# Expects TEMPICOR_WINEPREFIX, the prefix inside the cross build tree.
export WINEPREFIX="${TEMPICOR_WINEPREFIX:?TEMPICOR_WINEPREFIX is not set}"
# A 32-bit prefix boots in about half the time of a 64-bit one.
export WINEARCH=win32
export WINEDEBUG=-all
# Keep Wine from offering to install Mono and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
