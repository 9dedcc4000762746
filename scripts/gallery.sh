#!/usr/bin/env bash
# Draws the pictures of docs/gallery.md again: runs the tests that save
# them (through scripts/test.sh, which builds first) and copies them from
# build/win32/screenshots into docs/gallery, cut to the windows they show.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/deps.sh netpbm

scripts/test.sh -R '^(button_bitmap_tests|before_vista_tests|font_dpi_layout_tests_(default|xp)_144|calendar_popup_tests_ja_jp)$'

shots=$root/build/win32/screenshots
pictures=(
  look-classic look-vista look-themed-before-vista
  font-classic-ShellDlg14-144 font-native-ShellDlg14-144 font-themed-before-vista-ShellDlg14-144
  ja_jp/calendar_popup_classic_below
)
mkdir -p docs/gallery
for picture in "${pictures[@]}"; do
  # The screen around the window is black.
  pngtopnm "$shots/$picture.png" | pnmcrop -black | pnmtopng >"docs/gallery/${picture//\//-}.png"
done
echo "gallery.sh: ${#pictures[@]} pictures in docs/gallery"
