#!/usr/bin/env bash
# The real binary under Xvfb, in a window with the default options and the music
# folder present: how long the launcher takes to appear, how long from the click on
# Start Game to the game window, the CPU used while the title demo runs (goal: under
# 10% of one core) and the memory held.
#
#   bench/real_binary.sh [talvenor binary] [seconds of CPU measurement]
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
E2E_BINARY=$(realpath "${1:-$source_dir/build/talvenor}")
E2E_SOURCE=$source_dir
seconds=${2:-10}
runs=3
# shellcheck source=tests/e2e/lib/common.sh
source "$source_dir/tests/e2e/lib/common.sh"

[ -x "$E2E_BINARY" ] || { echo "no binary at $E2E_BINARY"; exit 1; }
e2e_require Xvfb xdotool
e2e_start_display 1024x768 79 78 77
export SDL_AUDIODRIVER=dummy

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Polls for a visible window of the program, at the given size, about every 10 ms.
poll_window() {
  until e2e_window "$1" Talvenor; do
    e2e_running || return 1
    sleep 0.01
  done
}

launcher_times=()
game_times=()
for run in $(seq "$runs"); do
  e2e_run_dir "run$run" audio
  started=$(now_ms)
  e2e_launch
  launcher=$(poll_window 192x190) || e2e_fail "the launcher did not appear"
  shown=$(now_ms)
  launcher_times+=($((shown - started)))
  sleep 0.3  # the dialog settles before the click
  clicked=$(now_ms)
  xdotool mousemove --window "$launcher" 98 172 click 1
  window=$(poll_window 640x480) || e2e_fail "the game window did not appear"
  mapped=$(now_ms)
  game_times+=($((mapped - clicked)))
  if [ "$run" -lt "$runs" ]; then
    kill "$E2E_GAME"
    wait "$E2E_GAME" 2>/dev/null
    E2E_GAME=
  fi
done

# The last run goes on: the title demo paces itself.
sleep 2
ticks=$(getconf CLK_TCK)
first=$(e2e_cpu_ticks "$E2E_GAME")
start=$(date +%s.%N)
sleep "$seconds"
last=$(e2e_cpu_ticks "$E2E_GAME")
end=$(date +%s.%N)
memory=$(awk '/^VmRSS|^VmHWM/ { printf "%s %s kB  ", $1, $2 }' "/proc/$E2E_GAME/status")
threads=$(awk '/^Threads/ { print $2 }' "/proc/$E2E_GAME/status")
e2e_focus "$window" && e2e_tap Escape
e2e_wait_end 5 || kill "$E2E_GAME"

echo "process start to launcher shown (ms): ${launcher_times[*]}"
echo "Start Game click to game window shown (ms): ${game_times[*]}"
awk -v a="$first" -v b="$last" -v s="$start" -v e="$end" -v hz="$ticks" \
  'BEGIN { printf "CPU in a window, title demo: %.1f%% of one core over %.1f s (goal: under 10%%)\n",
           100 * (b - a) / hz / (e - s), e - s }'
echo "memory: $memory threads: $threads"
