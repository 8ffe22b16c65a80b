#!/usr/bin/env bash
# The real binary under Xvfb (1920x1080, openbox), audio on with the music folder,
# beside a bare upload-and-present program of our own (the floor), in a window and
# full screen. Every frame is timed at the moment it is handed to SDL (a preloaded
# library notes it), so the figures are those of the presents themselves. Prints,
# as the median of the rounds (each round's figure in brackets):
#   - Start Game (the click) to the first presented frame;
#   - CPU of one core: title pages and play with Space held in a window, play full
#     screen, and the floor in both;
#   - peak resident memory (VmHWM) in play;
#   - presents a second over 12 s of play, and the 99th-percentile and longest
#     interval between presents.
# The load of the machine (uptime) is printed before and after.
#
#   bench/real_binary.sh [build dir] [rounds]
# The build dir (default build/test) must hold, or be able to build, the targets
# talvenor, bench_present_stamps and bench_present_floor. TALVENOR_BINARY measures
# another talvenor binary with the same tools; TALVENOR_DISPLAYS lists the display
# numbers to try (default 79 78 77).
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath "${1:-$source_dir/build/test}")
rounds=${2:-3}
play_seconds=12
title_seconds=5

cmake --build "$build_dir" -j5 --target talvenor bench_present_stamps bench_present_floor \
  >/dev/null || { echo "cannot build the tools in $build_dir"; exit 1; }
E2E_BINARY=$(realpath "${TALVENOR_BINARY:-$build_dir/talvenor}")
E2E_SOURCE=$source_dir
stamps_library=$build_dir/libbench_present_stamps.so
floor=$build_dir/bench_present_floor
# shellcheck source=tests/e2e/lib/common.sh
source "$source_dir/tests/e2e/lib/common.sh"
# shellcheck source=bench/presents_lib.sh
source "$source_dir/bench/presents_lib.sh"

[ -x "$E2E_BINARY" ] || { echo "no binary at $E2E_BINARY"; exit 1; }
e2e_require Xvfb xdotool openbox xprop
# shellcheck disable=SC2086
e2e_start_display 1920x1080 ${TALVENOR_DISPLAYS:-79 78 77}
e2e_start_wm || exit 1
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
echo "binary: $E2E_BINARY"
echo "load before: $(uptime)"

# Each round's figures go to a file by name (the measurements run in subshells, so
# that one that fails leaves the others); median prints a figure's median.
note() { echo "$1 $2" >>"$E2E_WORK/figures"; }
median() {
  local values
  values=$(awk -v n="$1" '$1 == n { printf " %s", $2 }' "$E2E_WORK/figures" 2>/dev/null)
  [ -n "$values" ] || { echo "-"; return; }
  echo "$values" | tr ' ' '\n' | grep -v '^$' | sort -g |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                              printf "%s", m }'
  echo " [${values# }]"
}

# Play figures of one run, by the mode's name.
note_play() {
  local rate p1 p50 p99 longest near
  read -r rate p1 p50 p99 longest near <<<"$record_figures"
  note "cpu_play_$1" "$record_cpu"; note "hwm_$1" "$record_peak"
  note "rate_$1" "$rate"; note "p99_$1" "$p99"; note "max_$1" "$longest"
}

measure_game_window() {
  local window a b s e
  start_measured_game window || return 1
  note first_window "$first_frame_ms"
  sleep 1
  a=$(e2e_cpu_ticks "$E2E_GAME"); s=$(date +%s.%N)
  sleep "$title_seconds"
  b=$(e2e_cpu_ticks "$E2E_GAME"); e=$(date +%s.%N)
  note cpu_title_window "$(cpu_percent "$a" "$b" "$s" "$e")"
  record_play "$play_seconds"
  note_play window
}

measure_game_full() {
  local window
  start_measured_game full || return 1
  note first_full "$first_frame_ms"
  sleep 1
  record_play "$play_seconds"
  note_play full
}

measure_floor() {
  local mode=$1 pid rate p1 p50 p99 longest near
  stamps=$E2E_WORK/floor_$1$round.stamps
  TALVENOR_STAMPS=$stamps LD_PRELOAD=$stamps_library "$floor" $((play_seconds + 3)) \
    "$([ "$mode" = full ] && echo fullscreen || echo window)" &
  pid=$!
  sleep 1.5
  record_presents "$pid" "$play_seconds" || return 1
  wait "$pid"
  read -r rate p1 p50 p99 longest near <<<"$record_figures"
  note "floor_cpu_$mode" "$record_cpu"; note "floor_hwm_$mode" "$record_peak"
  note "floor_rate_$mode" "$rate"; note "floor_p99_$mode" "$p99"; note "floor_max_$mode" "$longest"
}

# One measurement in a subshell of its own: a failure is reported and the rest go on.
measure() {
  ( "$@" ) || echo "round $round: $* failed"
  [ -n "$E2E_GAME" ] && { kill "$E2E_GAME" 2>/dev/null; wait "$E2E_GAME" 2>/dev/null; E2E_GAME=; }
  cd "$E2E_WORK" || exit 1
}

for round in $(seq "$rounds"); do
  measure measure_game_window
  measure measure_game_full
  measure measure_floor window
  measure measure_floor full
done
echo "load after: $(uptime)"

row() { printf '%-58s %s\n' "$1" "$(median "$2")"; }
echo
echo "median of $rounds rounds [each round]"
echo "-- the game, in a 640x480 window"
row "Start Game to the first presented frame (ms)" first_window
row "CPU, title pages (% of one core)" cpu_title_window
row "CPU, play with Space held (% of one core)" cpu_play_window
row "peak resident memory in play, VmHWM (MiB)" hwm_window
row "presents a second over ${play_seconds} s of play" rate_window
row "99th-percentile interval between presents (ms)" p99_window
row "longest interval between presents (ms)" max_window
echo "-- the game, full screen on 1920x1080"
row "Start Game to the first presented frame (ms)" first_full
row "CPU, play with Space held (% of one core)" cpu_play_full
row "peak resident memory in play, VmHWM (MiB)" hwm_full
row "presents a second over ${play_seconds} s of play" rate_full
row "99th-percentile interval between presents (ms)" p99_full
row "longest interval between presents (ms)" max_full
for mode in window full; do
  echo "-- the floor (bare upload and present), $mode"
  row "CPU (% of one core)" "floor_cpu_$mode"
  row "peak resident memory, VmHWM (MiB)" "floor_hwm_$mode"
  row "presents a second" "floor_rate_$mode"
  row "99th-percentile interval between presents (ms)" "floor_p99_$mode"
  row "longest interval between presents (ms)" "floor_max_$mode"
done
