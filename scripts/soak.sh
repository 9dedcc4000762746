#!/usr/bin/env bash
# Soaks the control: runs the soak program (tests/soak) with several seeds at
# once, each in a Wine prefix and on a virtual display of its own, and sums
# up what they found. Usage:
#   scripts/soak.sh [options] SECONDS      each worker runs SECONDS
#   scripts/soak.sh [options] --actions N  each worker runs N actions
# Options:
#   --jobs N       workers at once (default: the number of processors)
#   --seed S       worker i gets seed S+i (default: from the clock)
#   --look L       classic, vista (the picker's own drop-down) or xp (themed
#                  before Vista); default: the workers take turns
#   --locale L     en_US, ja_JP or de_DE; default: the workers take turns
#   --no-build     use the soak program as it is built
#   --build-dir D  the cross build (default: build/win32)
# Worker 0 runs under WINEDEBUG=warn+heap; its heap complaints are counted.
# To replay worker i of a run, pass the seed, actions, look and locale that
# its summary line prints: scripts/soak.sh --jobs 1 --seed S --look L
# --locale X --actions N
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

jobs=$(nproc)
seed=$(( $(date +%s) % 1000000 * 100 ))
look=
locale=
build=1
actions=
seconds=
while (( $# )); do
  case $1 in
    --jobs) jobs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --look) look=$2; shift 2 ;;
    --locale) locale=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --actions) actions=$2; shift 2 ;;
    --build-dir) win32=$2; shift 2 ;;
    [0-9]*) seconds=$1; shift ;;
    *) echo "soak.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[[ -n $seconds || -n $actions ]] || { echo "usage: scripts/soak.sh [options] SECONDS | --actions N" >&2; exit 2; }
win32=${win32:-$root/build/win32}

if (( build )); then
  scripts/deps.sh
  cmake -S . -B "$win32" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" >/dev/null
  cmake --build "$win32" -j"$(nproc)" --target tempicor_soak >/dev/null
fi
exe=$win32/tests/soak/tempicor_soak.exe
[[ -f $exe ]] || { echo "soak.sh: $exe is not built" >&2; exit 2; }
out=$win32/soak
rm -rf "$out"
mkdir -p "$out"
# The workers copy a prefix of their own: the tests' prefix may be in use,
# with its registry not yet written back by its Wine server.
base=$win32/soak-prefix
if [[ ! -f $base/.tempicor-ready ]]; then
  (
    source scripts/xvfb.sh
    start_xvfb "$out/prefix-xvfb.log"
    export TEMPICOR_WINEPREFIX=$base
    scripts/wine-prefix.sh
    source scripts/wine-env.sh
    wineserver -w
    stop_xvfb
  )
fi
looks=(classic vista xp)
locales=(en_US ja_JP de_DE)

# Each worker in a session of its own: Wine ends a crashed program's whole
# process group.
if [[ -n $actions ]]; then limit=(--actions "$actions"); else limit=(--seconds "$seconds"); fi
pids=()
for (( i = 0; i < jobs; i++ )); do
  wlook=${look:-${looks[i % 3]}}
  wlocale=${locale:-${locales[(i + i / 3) % 3]}}
  echo "$wlook $wlocale $((seed + i))" >"$out/worker-$i.what"
  setsid scripts/soak-worker.sh "$base" "$out" "$i" "$wlook" "$wlocale" "$((seed + i))" "$exe" \
    "${limit[@]}" &
  pids+=($!)
done
trap 'for pid in "${pids[@]}"; do kill -- -"$pid" 2>/dev/null; done; exit 130' INT TERM
for pid in "${pids[@]}"; do wait "$pid" || true; done

total_actions=0 total_faults=0 total_breaks=0 total_leaks=0 heap=0 failed=0
for (( i = 0; i < jobs; i++ )); do
  read -r wlook wlocale wseed <"$out/worker-$i.what"
  status=$(cat "$out/worker-$i.status" 2>/dev/null || echo missing)
  # The program's lines end in CR LF.
  tally=$(grep -E '^seed [0-9]+: [0-9]+ faults' "$out/worker-$i.out" 2>/dev/null | tr -d '\r' || true)
  done_line=$(grep -E '^seed [0-9]+: [0-9]+ actions' "$out/worker-$i.out" 2>/dev/null | tr -d '\r' || true)
  read -r n _ <<<"$(sed -E 's/^seed [0-9]+: ([0-9]+) actions.*/\1/' <<<"$done_line") x"
  read -r wf wb wl <<<"$(sed -E 's/^seed [0-9]+: ([0-9]+) faults, ([0-9]+) invariant breaks, ([0-9]+) leaks/\1 \2 \3/' <<<"$tally")"
  h=0
  if (( i == 0 )); then h=$(grep -c ':heap:' "$out/worker-$i.err" 2>/dev/null || true); fi
  h=${h:-0}
  echo "worker $i: look $wlook, locale $wlocale, seed $wseed: ${done_line#seed *: }; ${tally#seed *: }, $h heap complaints (exit $status)"
  if [[ -z $tally || $status != 0 || $h != 0 ]]; then
    failed=1
    echo "  replay: scripts/soak.sh --jobs 1 --seed $wseed --look $wlook --locale $wlocale --actions ${n:-?}"
    grep -m5 -E '^break' "$out/worker-$i.err" 2>/dev/null | sed 's/^/  /' || true
    grep -h -m3 -E '^hang|^Unhandled|^=>' "$out/worker-$i.out" "$out/worker-$i.err" 2>/dev/null | sed 's/^/  /' || true
  fi
  [[ -n $tally ]] || continue
  total_actions=$((total_actions + n))
  total_faults=$((total_faults + wf))
  total_breaks=$((total_breaks + wb))
  total_leaks=$((total_leaks + wl))
  heap=$((heap + h))
done
echo "soak: $total_actions actions, $total_faults faults, $heap heap complaints," \
  "$total_breaks invariant breaks, $total_leaks leaks (logs in $out)"
exit $failed
