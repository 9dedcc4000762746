#!/usr/bin/env bash
# One worker of scripts/soak.sh: the soak program on a copy of the Wine
# prefix (its files linked; those at its top, the registry and the update
# stamp among them, copied, as Wine rewrites them), with a virtual display
# and a Wine server of its own.
# Usage: soak-worker.sh BASE-PREFIX OUT-DIR INDEX LOOK LOCALE SEED EXE --actions N|--seconds S
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
base=$1 out=$2 i=$3 look=$4 locale=$5 seed=$6 exe=$7 limit=$8 count=$9
dir=$out/prefix-$i
source "$root/scripts/xvfb.sh"
export TEMPICOR_WINEPREFIX=$dir
source "$root/scripts/wine-env.sh"
trap 'wineserver -k 2>/dev/null; stop_xvfb; rm -rf "$dir"' EXIT
trap 'exit 143' INT TERM

mkdir -p "$dir"
cp -al "$base/drive_c" "$dir/drive_c"
cp -a "$base/dosdevices" "$dir/dosdevices"
find "$base" -maxdepth 1 -type f -exec cp -a {} "$dir/" \;
start_xvfb "$out/xvfb-$i.log" || exit 1
if [[ $look == xp ]]; then
  wine_program reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null 2>&1
fi
# The first worker looks for heap corruption as well.
(( i == 0 )) && export WINEDEBUG=warn+heap
args=(--seed "$seed" "$limit" "$count")
[[ $look != classic ]] && args+=(--themed)
status=0
LANG=$locale.UTF-8 LC_ALL=$locale.UTF-8 wine_program "$exe" "${args[@]}" \
  >"$out/worker-$i.out" 2>"$out/worker-$i.err" || status=$?
echo "$status" >"$out/worker-$i.status"
