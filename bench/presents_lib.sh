# shellcheck shell=bash
# Shell functions shared by the benchmarks of the real binary (real_binary.sh,
# pacing.sh): the program started with bench_present_stamps preloaded, so that every
# frame is timed at the moment it is handed to SDL, and the figures worked out from
# that record. Sourced after tests/e2e/lib/common.sh, with $stamps_library set.

now_ns() { date +%s%N; }
cpu_percent() {  # ticks before, ticks after, seconds before, seconds after
  awk -v a="$1" -v b="$2" -v s="$3" -v e="$4" -v hz="$ticks" \
    'BEGIN { printf "%.2f", 100 * (b - a) / hz / (e - s) }'
}
peak_mib() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# The presents of a stamps file: presents a second, then the 1st, 50th and 99th
# percentile and the longest interval between presents (ms), and the share (%) of
# intervals within 1 ms of 1/76 s.
present_figures() {
  local count first last
  awk 'NR > 1 { print ($1 - last) / 1e6 } { if (NR == 1) first = $1; last = $1 }
       END { printf "%d %.0f %.0f\n", NR, first, last > "/dev/stderr" }' "$1" 2>"$1.span" |
    sort -g >"$1.intervals"
  read -r count first last <"$1.span"
  awk -v n="$count" -v f="$first" -v l="$last" '
    function rank(p,   i) { i = int(p * NR); if (i < p * NR) i++; if (i < 1) i = 1; return v[i] }
    { v[NR] = $1; if ($1 > 1000 / 76 - 1 && $1 < 1000 / 76 + 1) near++ }
    END { printf "%.2f %.2f %.2f %.2f %.2f %.1f\n", (n - 1) / ((l - f) / 1e9), rank(0.01),
                 rank(0.5), rank(0.99), v[NR], 100 * near / NR }' "$1.intervals"
}

# Waits up to ten seconds for a file.
wait_file() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

# Starts the game, audio on, in a window (mode window) or full screen (full), with the
# stamps library preloaded, and clicks Start Game; sets $first_frame_ms (the click to
# the first frame handed to SDL), $stamps (the file the record goes to) and $window.
start_measured_game() {
  local mode=$1 launcher clicked first size
  e2e_run_dir "$mode${round:-}" audio
  if [ "$mode" = window ]; then e2e_write_settings 0 1 1 1 0; size=640x480
  else e2e_write_settings 0 1 1 0 0; size=1920x1080; fi
  stamps=$E2E_WORK/$mode${round:-}.stamps
  TALVENOR_STAMPS=$stamps LD_PRELOAD=$stamps_library "$E2E_BINARY" >"$E2E_LOG" 2>&1 &
  E2E_GAME=$!
  launcher=$(e2e_wait_window 192x190 Talvenor) || e2e_fail "the launcher did not appear"
  e2e_focus "$launcher" || e2e_fail "the launcher does not take the focus"
  sleep 0.3  # the dialog settles before the click
  clicked=$(now_ns)
  xdotool mousemove --window "$launcher" 98 172 click 1
  wait_file "$stamps.first" || e2e_fail "no frame was presented after Start Game"
  first=$(cat "$stamps.first")
  first_frame_ms=$(awk -v a="$clicked" -v b="$first" 'BEGIN { printf "%.0f", (b - a) / 1e6 }')
  window=$(e2e_wait_window "$size" Talvenor) || e2e_fail "no game window of $size"
  e2e_focus "$window" || e2e_fail "the game window does not take the focus"
}

# Records the presents of a running program (its pid) for the given seconds into
# $stamps; sets $record_cpu (% of one core) and $record_peak (VmHWM, MiB) and
# $record_figures (as present_figures gives them).
record_presents() {
  local pid=$1 seconds=$2 a b s e
  kill -USR1 "$pid"
  a=$(e2e_cpu_ticks "$pid"); s=$(date +%s.%N)
  sleep "$seconds"
  b=$(e2e_cpu_ticks "$pid"); e=$(date +%s.%N)
  kill -USR1 "$pid"
  record_cpu=$(cpu_percent "$a" "$b" "$s" "$e")
  record_peak=$(peak_mib "$pid")
  wait_file "$stamps" || { echo "no presents were written" >&2; return 1; }
  record_figures=$(present_figures "$stamps")
}

# Plays with Space held for the given seconds while the presents are recorded
# (record_presents), then ends the program.
record_play() {
  e2e_tap s
  xdotool keydown space
  sleep 1
  record_presents "$E2E_GAME" "$1" || e2e_fail "the presents were not written"
  xdotool keyup space
  e2e_tap Escape
  e2e_wait_end 5 || { kill "$E2E_GAME"; wait "$E2E_GAME" 2>/dev/null; E2E_GAME=; }
}
