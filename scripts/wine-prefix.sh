#!/usr/bin/env bash
# Creates the Wine prefix named by TEMPICOR_WINEPREFIX if it is missing.
# Usage: wine-prefix.sh [--app-versions [NAME.exe=VERSION...]]
# --app-versions makes Wine report VERSION (winxp, win7, ...) to NAME.exe
# and drops versions set by earlier runs.
# TEMPICOR_DPI (default 96) is the screen resolution the next program sees.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"

# Wine's background processes (services.exe, ...) start with the first
# program and inherit its output; it goes to a log so that they do not hold
# the caller's pipe open (CTest waits for it to close).
log=$WINEPREFIX/tempicor.log

# Debian's Wine does not find its own fonts (fonts-wine): without them
# there is no Tahoma, and Marlett's arrows and caption buttons show as
# letters. Nor has it a font for Japanese text (the month calendar's day and
# month names in ja_JP show as boxes): IPA Gothic (fonts-ipafont-gothic)
# stands in for the Japanese user-interface fonts. Wine does load what is in
# the Windows font folder.
link_fonts() {
  ln -sf /usr/share/wine/fonts/* /usr/share/fonts/opentype/ipafont-gothic/*.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
}

# Writes the prefix's settings, with the given NAME.exe=VERSION pairs.
apply_settings() {
  {
    printf 'REGEDIT4\n\n'
    # Japanese user-interface fonts: IPA Gothic, see link_fonts.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n'
    printf '"%s"="IPAPGothic"\n' "MS UI Gothic" "MS PGothic"
    printf '"MS Gothic"="IPAGothic"\n\n'
    # A crash must end the program, not wait on a dialog nobody sees.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\n"ShowCrashDialog"=dword:00000000\n\n'
    # Without a window manager, Wine waits 2 s for one on every destroyed
    # top-level window unless it draws and manages windows itself.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n\n'
    printf '[-HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults]\n\n'
    local app
    for app in "$@"; do
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s]\n"Version"="%s"\n\n' \
        "${app%%=*}" "${app#*=}"
    done
  } >"$WINEPREFIX/tempicor.reg"
  (cd "$WINEPREFIX" && wine_program regedit /S tempicor.reg) >>"$log" 2>&1
  link_fonts
}

if [[ ! -f $WINEPREFIX/.tempicor-ready ]]; then
  mkdir -p "$WINEPREFIX"
  if ! wineboot -i >"$log" 2>&1; then
    echo "wine-prefix.sh: wineboot failed, see $log" >&2
    exit 1
  fi
  apply_settings
  echo 96 >"$WINEPREFIX/.tempicor-dpi"
  touch "$WINEPREFIX/.tempicor-ready"
fi

# Wine reads the resolution once when a program starts, from the whole
# prefix: it is written only when it differs from what the last program got
# (programs run one at a time), so most runs pay nothing for it.
dpi=${TEMPICOR_DPI:-96}
if [[ $(cat "$WINEPREFIX/.tempicor-dpi" 2>/dev/null) != "$dpi" ]]; then
  wine_program reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >>"$log" 2>&1
  echo "$dpi" >"$WINEPREFIX/.tempicor-dpi"
fi

if [[ ${1:-} == --app-versions ]]; then
  shift
  apply_settings "$@"
fi
