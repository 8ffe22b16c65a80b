#!/usr/bin/env bash
# The real program under Xvfb and openbox. In a window, the window manager's Alt+F4
# is the game window's close request: the settings are written and the program ends.
# Full screen, the game covers the whole screen, keeps its pace without spinning a
# core, ignores Alt+F4, and ends on Escape or SIGTERM with the settings written.
#
#   bash fullscreen.sh <talvenor binary> <source dir>
# The cases run through e2e_case, and the helpers take optional arguments.
# shellcheck disable=SC2317,SC2119
set -uo pipefail
E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
# shellcheck source=tests/e2e/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

e2e_require Xvfb xdotool openbox xprop xwininfo import convert
readonly screen_size=1024x768
e2e_start_display "$screen_size" 74 75 76
e2e_start_wm || exit 1
export SDL_AUDIODRIVER=dummy

# Alt+F4 in a window closes it the way its close box does: the options the file held
# are written back in the written form, with the high score it held.
case_window_close_box() {
  e2e_run_dir window_close
  printf '[Settings]\nUseKeys=0\nUseAudio=0\nUse3D=0\nUseWindow=1\nHiScore=31337\n' >Talvenor.ini
  e2e_launch
  local window
  window=$(e2e_start_game) || exit 1
  sleep 1
  e2e_focus "$window" || e2e_fail "the game window does not take the focus"
  xdotool key alt+F4
  e2e_wait_end 5 || e2e_fail "Alt+F4 did not end the game in a window"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Alt+F4"
  e2e_write_settings 0 0 0 1 31337
  mv Talvenor.ini written
  e2e_write_settings 0 0 0 1 31337
  cmp -s written Talvenor.ini || e2e_fail "the settings file after the close box: $(od -c written)"
}

# The file starts hand-edited, so that its rewriting shows.
case_full_screen() {
  e2e_run_dir full_screen
  printf '[Settings]\nUseKeys=0\nUseAudio=0\nUse3D=1\nUseWindow=0\nHiScore=5\n' >Talvenor.ini
  cp Talvenor.ini "$E2E_WORK/full_screen.before"
  e2e_launch
  local window geometry
  window=$(e2e_start_game "$screen_size") ||
    e2e_fail "no full-screen window of $screen_size ($(xdotool search --pid "$E2E_GAME" 2>/dev/null |
      xargs -r -n1 xdotool getwindowgeometry 2>/dev/null | tr '\n' ' '))"
  geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print w "x" h "+" x "+" y }')
  [ "$geometry" = "$screen_size+0+0" ] || e2e_fail "the full-screen window lies at $geometry"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
    e2e_fail "the window manager does not hold the window full screen"
  e2e_focus "$window" || e2e_fail "the full-screen window does not take the focus"

  # The picture fills the screen: the side panel shows at the right.
  sleep 1
  import -window root "$E2E_WORK/full_screen.png" 2>/dev/null
  [ -n "${E2E_SHOTS:-}" ] && cp "$E2E_WORK/full_screen.png" "$E2E_SHOTS/"
  local black
  black=$(e2e_black_percent "$E2E_WORK/full_screen.png" 256x768+768+0)
  awk -v b="$black" 'BEGIN { exit !(b < 25) }' ||
    e2e_fail "the right quarter of the screen, where the side panel goes, is $black% black"

  local ticks first last start end
  ticks=$(getconf CLK_TCK)
  first=$(e2e_cpu_ticks "$E2E_GAME")
  start=$(date +%s.%N)
  sleep 5
  last=$(e2e_cpu_ticks "$E2E_GAME")
  end=$(date +%s.%N)
  awk -v a="$first" -v b="$last" -v s="$start" -v e="$end" -v hz="$ticks" \
    'BEGIN { printf "full screen: %.1f%% of one core over 5 s\n", 100 * (b - a) / hz / (e - s) }'
  # Pacing sleeps between frames; a loop that spun would take the whole core.
  awk -v a="$first" -v b="$last" -v s="$start" -v e="$end" -v hz="$ticks" \
    'BEGIN { exit !((b - a) / hz / (e - s) < 0.6) }' || e2e_fail "the game spins a core in full screen"

  xdotool key alt+F4
  sleep 1
  e2e_running || e2e_fail "Alt+F4 ended the game in full screen"
  cmp -s Talvenor.ini "$E2E_WORK/full_screen.before" || e2e_fail "Alt+F4 wrote the settings file"
  e2e_focus "$window" || e2e_fail "the full-screen window lost the focus"
  e2e_tap Escape
  e2e_wait_end 5 || e2e_fail "Escape did not end the game in full screen"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Escape"
  mv Talvenor.ini written
  e2e_write_settings 0 0 1 0 5
  cmp -s written Talvenor.ini || e2e_fail "the settings file after Escape: $(od -c written)"
}

# Full screen there is no window event to carry a close request: SIGTERM (a desktop
# logout) still ends the game with the settings written.
case_full_screen_sigterm() {
  e2e_run_dir full_screen_signal
  printf '[Settings]\nUseKeys=0\nUseAudio=0\nUse3D=0\nUseWindow=0\nHiScore=6\n' >Talvenor.ini
  e2e_launch
  local window
  window=$(e2e_start_game "$screen_size") || exit 1
  sleep 1
  kill -s TERM "$E2E_GAME"
  e2e_wait_end 5 || e2e_fail "SIGTERM did not end the game in full screen"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after SIGTERM in full screen"
  mv Talvenor.ini written
  e2e_write_settings 0 0 0 0 6
  cmp -s written Talvenor.ini || e2e_fail "the settings file after SIGTERM: $(od -c written)"
}

e2e_case case_window_close_box
e2e_case case_full_screen
e2e_case case_full_screen_sigterm
e2e_finish
