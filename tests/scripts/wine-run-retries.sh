#!/usr/bin/env bash
# A program that Wine cannot start fails its run, after three starts.
# Usage: wine-run-retries.sh SCRATCH_DIR, with TEMPICOR_WINEPREFIX set
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$1
mkdir -p "$scratch"
program=$scratch/not-a-program.exe
echo "no image here" >"$program"

status=0
output=$("$root/scripts/wine-run.sh" "$program" 2>&1) || status=$?
starts=$(grep -c '^Application could not be started' <<<"$output" || true)
if (( status == 0 || starts != 3 )); then
  echo "expected a failure after 3 starts, got status $status after $starts:"
  echo "$output"
  exit 1
fi
