#!/usr/bin/env bash
# Frame pacing of the SDL backend under Xvfb: builds bench_pacing_probe against the
# SDL backend, runs it in a window (and full screen) for about ten seconds each, and
# prints the frame-interval spread, the CPU used (from /proc/PID/stat) and the cost of
# presenting. Goal: under 10% of one core, the 99th percentile interval within 1 ms
# of 1/76 s.
#
#   bench/pacing.sh [build dir] [seconds]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build/pacing}
seconds=${2:-10}

command -v Xvfb >/dev/null || { echo "Xvfb is missing"; exit 77; }
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build_dir" -j8 --target bench_pacing_probe >/dev/null
probe=$build_dir/bench_pacing_probe

display=
for n in 92 93 91; do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
# A wide desktop, so that full screen scales the picture and leaves bars beside it.
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
# Without a window manager a full-screen window keeps its 640x480.
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wm=$!
  sleep 0.5
fi

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for mode in window fullscreen; do
  echo "== $mode"
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$probe" "$seconds" "$mode" >"$build_dir/pacing_$mode.txt" &
  pid=$!
  sleep 1  # past the start-up
  first=$(cpu_ticks $pid)
  start=$(date +%s.%N)
  sleep $((seconds - 2))
  last=$(cpu_ticks $pid)
  end=$(date +%s.%N)
  wait $pid
  cat "$build_dir/pacing_$mode.txt"
  awk -v a="$first" -v b="$last" -v s="$start" -v e="$end" -v hz="$ticks" \
      'BEGIN { printf "cpu from /proc/PID/stat: %.1f%% of one core\n", 100 * (b - a) / hz / (e - s) }'
done
