# shellcheck shell=bash
# Sourced: start_xvfb starts a virtual display on a free number and exports
# DISPLAY; stop_xvfb ends it. Xvfb picks the number itself (-displayfd), so
# parallel runs do not collide.
xvfb_pid=

start_xvfb() {
  local log=$1 number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >"$log" 2>&1 &
  xvfb_pid=$!
  local tries=0
  until [[ -s $number_file ]]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || (( ++tries > 100 )); then
      echo "Xvfb did not start, see $log" >&2
      rm -f "$number_file"
      return 1
    fi
    sleep 0.1
  done
  DISPLAY=:$(<"$number_file")
  export DISPLAY
  rm -f "$number_file"
}

stop_xvfb() {
  [[ -n $xvfb_pid ]] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}
