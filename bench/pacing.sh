#!/usr/bin/env bash
# Frame pacing of the real binary under Xvfb (1920x1080, openbox): the game is played
# with Space held, in a window and full screen, audio on with the music folder, and
# every frame is timed at the moment it is handed to SDL (bench_present_stamps,
# preloaded), so the figures are those of the presents, with the game's own drawing
# in them. Prints, for each: presents a second, the spread of the intervals between
# presents (1st, 50th, 99th percentile, longest), the share within 1 ms of 1/76 s,
# and the CPU used. Goal: 76 a second without drift, the 99th percentile within
# 0.5 ms of 1/76 s.
#
#   bench/pacing.sh [build dir] [seconds]
# TALVENOR_DISPLAYS lists the display numbers to try (default 92 93 91).
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath "${1:-$source_dir/build/test}")
seconds=${2:-10}

cmake --build "$build_dir" -j5 --target talvenor bench_present_stamps >/dev/null ||
  { echo "cannot build the tools in $build_dir"; exit 1; }
E2E_BINARY=$build_dir/talvenor
E2E_SOURCE=$source_dir
stamps_library=$build_dir/libbench_present_stamps.so
# shellcheck source=tests/e2e/lib/common.sh
source "$source_dir/tests/e2e/lib/common.sh"
# shellcheck source=bench/presents_lib.sh
source "$source_dir/bench/presents_lib.sh"

e2e_require Xvfb xdotool openbox xprop
# shellcheck disable=SC2086
e2e_start_display 1920x1080 ${TALVENOR_DISPLAYS:-92 93 91}
e2e_start_wm || exit 1
export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
echo "load: $(uptime)"

for mode in window full; do
  (
    start_measured_game "$mode"
    sleep 1
    record_play "$seconds"
    read -r rate p1 p50 p99 longest near <<<"$record_figures"
    echo "== $mode: $rate presents a second over $seconds s of play"
    echo "interval ms: target $(awk 'BEGIN { printf "%.3f", 1000 / 76 }')  p1 $p1  p50 $p50  p99 $p99  max $longest"
    echo "within 1 ms of the target: $near%"
    echo "cpu: $record_cpu% of one core"
  ) || echo "== $mode: the measurement failed"
done
