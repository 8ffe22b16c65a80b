#!/usr/bin/env bash
# The real binary's sound under Xvfb, recorded by SDL's disk audio driver while a
# game is played with Space held and the helicopter sweeping from side to side (and
# a new game started whenever one ends): how many samples of the mix reach full
# scale (goal: 0), the longest run of them, the loudest sample, and the loudness of
# the stage tune alone before the first shot.
#
#   bench/mix_peak.sh [talvenor binary] [seconds of play]
# The first boss row comes after about 100 s of play; the default of 130 s reaches
# the fight whenever the helicopter lives that long. MIX_PEAK_DISPLAYS lists the
# display numbers to try, MIX_PEAK_SWEEP the seconds of each sweep (1.5), and
# MIX_PEAK_KEEP=1 keeps the recording and the screenshot taken at the end.
# shellcheck disable=SC2119  # e2e_start_game takes an optional size
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
E2E_BINARY=$(realpath "${1:-$source_dir/build/talvenor}")
E2E_SOURCE=$source_dir
seconds=${2:-130}
[ -n "${MIX_PEAK_KEEP:-}" ] && E2E_KEEP=1
# shellcheck source=tests/e2e/lib/common.sh
source "$source_dir/tests/e2e/lib/common.sh"

[ -x "$E2E_BINARY" ] || { echo "no binary at $E2E_BINARY"; exit 1; }
e2e_require Xvfb xdotool od awk
# shellcheck disable=SC2086  # a list of numbers
e2e_start_display 1024x768 ${MIX_PEAK_DISPLAYS:-80 81 82}
# shellcheck source=tests/e2e/lib/recording.sh
source "$source_dir/tests/e2e/lib/recording.sh"

e2e_run_dir play audio
export SDL_DISKAUDIOFILE=$PWD/mix.raw

e2e_write_settings 0 1 1 1 0
e2e_launch
window=$(e2e_start_game) || exit 1
e2e_focus "$window" || e2e_fail "the game window does not take the focus"
sleep 2
e2e_tap s
sleep 1
tune_at=$(recorded)
sleep 4
tune_end=$(recorded)
play_at=$(recorded)
xdotool keydown space
end=$(( $(date +%s) + seconds ))
side=Left
while [ "$(date +%s)" -lt "$end" ] && e2e_running; do
  # A sweep each way keeps the helicopter moving over the lower field; S starts a
  # new game whenever the last one is over.
  xdotool keydown "$side"
  sleep "${MIX_PEAK_SWEEP:-1.5}"
  xdotool keyup "$side"
  [ "$side" = Left ] && side=Right || side=Left
  e2e_tap s
done
xdotool keyup space
play_end=$(recorded)
e2e_running || e2e_fail "the program ended during play"
e2e_tap p
e2e_wait_end 10 || e2e_fail "the program did not end after P"

read -r tune_full _ tune_peak tune_rms < <(measure "$SDL_DISKAUDIOFILE" "$tune_at" $((tune_end - tune_at)))
read -r full longest peak rms < <(measure "$SDL_DISKAUDIOFILE" "$play_at" $((play_end - play_at)))
awk -v b="$((play_end - play_at))" -v r="$bytes_per_second" \
  'BEGIN { printf "recorded play: %.1f s with Space held\n", b / r }'
echo "stage tune and rotor alone, before the first shot: peak $tune_peak, rms $tune_rms, full-scale samples $tune_full"
echo "play: peak $peak (full scale 32767), rms $rms"
echo "full-scale samples: $full (longest run in one channel: $longest; goal: 0)"
if [ -n "${E2E_KEEP:-}" ]; then
  echo "recording: $SDL_DISKAUDIOFILE; the last frame: $PWD/screenshot.bmp"
fi
[ "$full" = 0 ]
