#!/usr/bin/env bash
# wine_program against a stand-in for Wine that fails to start the program
# a given number of times: a start that fails is tried again, up to three
# starts, and the program's own status and output pass through.
# Usage: wine-run-retries.sh SCRATCH_DIR
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$1
rm -rf "$scratch"
mkdir -p "$scratch/bin"
cat >"$scratch/bin/wine" <<'STUB'
#!/usr/bin/env bash
# Fails to start FAILED_STARTS times, then "runs" and exits with PROGRAM_STATUS.
starts=$(( $(cat "$STARTS_FILE" 2>/dev/null || echo 0) + 1 ))
echo "$starts" >"$STARTS_FILE"
if (( starts <= FAILED_STARTS )); then
  printf 'Application could not be started, or no application associated with the specified file.\r\n'
  exit 1
fi
echo "program ran: $*"
exit "$PROGRAM_STATUS"
STUB
chmod +x "$scratch/bin/wine"
export PATH=$scratch/bin:$PATH STARTS_FILE=$scratch/starts
export TEMPICOR_WINEPREFIX=$scratch/prefix
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"

failures=0
# failed starts, the program's status | expected status, starts, output
check() {
  local failed=$1 program=$2 want_status=$3 want_starts=$4 want_output=$5 status=0 output starts
  rm -f "$STARTS_FILE"
  output=$(FAILED_STARTS=$failed PROGRAM_STATUS=$program wine_program prog.exe --arg 2>/dev/null) || status=$?
  starts=$(cat "$STARTS_FILE")
  if [[ $status != "$want_status" || $starts != "$want_starts" || $output != *"$want_output"* ]]; then
    echo "$failed failed starts, program status $program:"
    echo "  expected status $want_status after $want_starts starts, output with \"$want_output\""
    echo "  got      status $status after $starts starts, output: $output"
    failures=$((failures + 1))
  fi
}
check 0 0 0 1 "program ran: prog.exe --arg"
check 0 3 3 1 "program ran"
check 1 0 0 2 "program ran"
check 2 4 4 3 "program ran"
check 3 0 1 3 "Application could not be started"
(( failures == 0 ))
