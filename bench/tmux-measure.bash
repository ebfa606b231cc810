# SPDX-License-Identifier: MIT
# What the benchmarks that run a program in tmux under `script` share (sourced; the caller
# defines tmux_, its own tmux server). script's timing file has a line per write of the
# program: the seconds since the write before it, and the bytes written.

now_ms() { date +%s%3N; }

# Bytes the program has written so far (the sum of script's timing file).
bytes_so_far() { awk '{ n += $2 } END { print n + 0 }' "$1" 2>/dev/null || echo 0; }

# Writes so far (lines of script's timing file).
writes_so_far() { wc -l <"$1" 2>/dev/null || echo 0; }

# The burst of writes after the first `skip` ones: they run on while each follows the one
# before within `gap` seconds (0.1 unless given). Prints "ms bytes": the time from the start of
# the log to its last write, and its bytes. A clock's tick a second later is no part of it.
burst() {
  awk -v skip="$2" -v gap="${3:-0.1}" '{ t += $1 }
    NR > skip && (NR == skip + 1 || $1 < gap) && !done { end = t; n += $2; next }
    NR > skip + 1 { done = 1 }
    END { printf "%.1f %d\n", end * 1000, n }' "$1"
}

# Waits until the log has stopped growing for 500 ms (at most 15 s).
wait_quiet() {
  local timing="$1" last=-1 same_since deadline
  deadline=$(( $(now_ms) + 15000 ))
  same_since=$(now_ms)
  while [ "$(now_ms)" -lt "$deadline" ]; do
    local n; n=$(bytes_so_far "$timing")
    if [ "$n" != "$last" ] || [ "$n" -eq 0 ]; then last=$n; same_since=$(now_ms)
    elif [ $(( $(now_ms) - same_since )) -ge 500 ]; then return 0; fi
    sleep 0.02
  done
  echo "output did not settle" >&2
  return 1
}

# The program's process: the innermost descendant of the pane's process (script, time, program).
program_pid() {
  local pid="$1" next
  while next=$(cat "/proc/$pid/task/$pid/children" 2>/dev/null | awk '{ print $1 }') && [ -n "$next" ]; do
    pid=$next
  done
  echo "$pid"
}

cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }

# Ends the program as a user would, with Esc (which closes a dialog program) and then Alt+X
# (which ends the framework's workbench), each given 3 s, and with SIGTERM when it is still
# there (GNU time writes the rss file when it ends). Killing the tmux server alone is not enough:
# script keeps the program's own terminal open, and both would be left running.
end_program() {
  local pid="$1" rss="$2" i key
  for key in Escape M-x; do
    tmux_ send-keys "$key" 2>/dev/null || true
    for i in $(seq 150); do [ -s "$rss" ] && return 0; sleep 0.02; done
  done
  kill -TERM "$pid" 2>/dev/null || true
  sleep 0.5
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
