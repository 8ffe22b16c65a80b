#!/usr/bin/env bash
# The real program under Xvfb, played from the launcher to each of its ways out in a
# window: P after some play writes the screenshot and leaves the settings file alone,
# Escape after a game that shot something down writes the file with the high score,
# joystick control without a joystick ends on its error box, and a start folder whose
# name holds a backslash keeps its own settings file.
#
#   bash game.sh <talvenor binary> <source dir>
#
# E2E_SCREENSHOT_PNG=<path> keeps the screenshot of the first case as a PNG there.
# The cases run through e2e_case, and the helpers take optional arguments.
# shellcheck disable=SC2317,SC2119
set -uo pipefail
E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
# shellcheck source=tests/e2e/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

e2e_require Xvfb xdotool convert
e2e_start_display 1024x768 71 72 73
export SDL_AUDIODRIVER=dummy

# Holds Space while the helicopter climbs a little and then sweeps the field from
# side to side for about the given seconds. It crosses the field in under five
# seconds, so each leg ends at an edge, where the clamp holds it.
sweep_firing() {
  local legs=$(( ($1 - 3) / 4 )) key=Left
  xdotool keydown space
  xdotool keydown Up
  sleep 1
  xdotool keyup Up
  xdotool keydown Left
  sleep 2
  xdotool keyup Left
  for _ in $(seq "$legs"); do
    [ "$key" = Left ] && key=Right || key=Left
    xdotool keydown "$key"
    sleep 4
    xdotool keyup "$key"
  done
  xdotool keyup space
}

# From the title sequence into a game: the title demo for a while, then S.
start_playing() {
  local window=$1
  e2e_focus "$window" || e2e_fail "the game window does not take the focus"
  sleep "${2:-2}"
  e2e_tap s
}

# No settings file: the launcher's defaults, the title demo, some play, then P: a 640x480 24-bit screenshot of the frame, exit code 0, and still no
# settings file.
case_screenshot_after_play() {
  e2e_run_dir screenshot
  e2e_launch
  local window
  window=$(e2e_start_game) || exit 1
  start_playing "$window" 3
  sweep_firing 11
  e2e_tap p
  e2e_wait_end || e2e_fail "the program did not end after P"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after P"
  e2e_check_screenshot_bmp screenshot.bmp
  [ -e Talvenor.ini ] && e2e_fail "P wrote a settings file"
  # The frame pieces, the panel and the terrain cover the whole screen; only small
  # parts of them are black.
  local black
  black=$(e2e_black_percent screenshot.bmp 416x416+32+32)
  awk -v b="$black" 'BEGIN { exit !(b < 25) }' ||
    e2e_fail "$black% of the play field in the screenshot is black: no terrain drawn?"
  black=$(e2e_black_percent screenshot.bmp 160x480+480+0)
  awk -v b="$black" 'BEGIN { exit !(b < 25) }' || e2e_fail "$black% of the side panel is black"
  if [ -n "${E2E_SCREENSHOT_PNG:-}" ]; then
    convert screenshot.bmp "$E2E_SCREENSHOT_PNG" || e2e_fail "cannot write $E2E_SCREENSHOT_PNG"
  fi
  echo "screenshot.bmp: valid; play field $black% black"
}

# A hand-edited settings file survives a game ended with P byte for byte, though the
# launcher's options and the score of this run differ from what it holds.
case_screenshot_keeps_settings() {
  e2e_run_dir keep_settings
  printf '; my options\n[settings]\nusekeys=0\nUseAudio = 0\nUse3D =\t0\nUseWindow = 1\nHiScore = 987654\n' \
    >Talvenor.ini
  cp Talvenor.ini "$E2E_WORK/keep_settings.before"
  e2e_launch
  local window
  window=$(e2e_start_game) || exit 1
  start_playing "$window" 1
  sleep 1
  e2e_tap p
  e2e_wait_end || e2e_fail "the program did not end after P"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after P"
  e2e_check_screenshot_bmp screenshot.bmp
  cmp -s Talvenor.ini "$E2E_WORK/keep_settings.before" || e2e_fail "P changed the settings file"
}

# No settings file, a game in which something is shot down, then Escape: the file is
# written in its six-line form with the defaults and the score reached.
case_escape_saves_high_score() {
  e2e_run_dir high_score
  e2e_launch
  local window
  window=$(e2e_start_game) || exit 1
  start_playing "$window" 1
  sweep_firing 19
  e2e_tap Escape
  e2e_wait_end || e2e_fail "the program did not end after Escape"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Escape"
  [ -f Talvenor.ini ] || e2e_fail "Escape wrote no settings file"
  local score
  score=$(sed -n '6s/^HiScore = \(-\{0,1\}[0-9]\{1,10\}\)\r$/\1/p' Talvenor.ini)
  [ -n "$score" ] || e2e_fail "no high score in the sixth line: $(od -c Talvenor.ini)"
  [ "$score" -gt 0 ] || e2e_fail "the high score written is $score: nothing was shot down"
  printf '[Settings]\r\nUseKeys = 0\r\nUseAudio = 1\r\nUse3D = 1\r\nUseWindow = 1\r\nHiScore = %s\r\n' \
    "$score" >"$E2E_WORK/high_score.expected"
  cmp -s Talvenor.ini "$E2E_WORK/high_score.expected" ||
    e2e_fail "the settings file is not in its written form: $(od -c Talvenor.ini)"
  echo "HiScore = $score"
}

# Joystick control with no joystick attached: after Start Game the box titled Error
# says so, no game window opens, OK ends the program with exit code 0, and the
# settings file keeps the options of before.
case_joystick_missing() {
  e2e_run_dir joystick
  e2e_write_settings 1 1 1 1 77
  cp Talvenor.ini "$E2E_WORK/joystick.before"
  e2e_launch
  local launcher box
  launcher=$(e2e_wait_window 192x190 Talvenor) || e2e_fail "the launcher did not appear"
  e2e_focus "$launcher" || e2e_fail "the launcher does not take the focus"
  e2e_tap Return
  box=$(e2e_wait_window '[0-9]*x[0-9]*' Error) || e2e_fail "no window titled Error appeared"
  grep -qx "Error: Failed to Initialize Joystick" "$E2E_LOG" ||
    e2e_fail "the error is not the joystick's"
  e2e_window 640x480 Talvenor >/dev/null && e2e_fail "a game window opened despite the failed check"
  import -window "$box" "$E2E_WORK/error_box.png" 2>/dev/null
  [ -n "${E2E_SHOTS:-}" ] && cp "$E2E_WORK/error_box.png" "$E2E_SHOTS/"
  e2e_focus "$box" || e2e_fail "the error box does not take the focus"
  e2e_tap Return
  e2e_wait_end 5 || e2e_fail "the program did not end after OK"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after OK"
  cmp -s Talvenor.ini "$E2E_WORK/joystick.before" || e2e_fail "the failed check changed the settings file"
}

# Started from a folder whose name holds a backslash: its own settings file is read
# (audio off, the high score kept) and rewritten there after Escape, and nothing is
# written anywhere else.
case_backslash_in_start_folder() {
  local parent=$E2E_WORK/backslash window
  mkdir -p "$parent/my\\games"
  cd "$parent/my\\games" || e2e_fail "cannot enter the folder"
  E2E_LOG=$E2E_WORK/backslash.log
  printf '[Settings]\nUseKeys=0\nUseAudio=0\nUse3D=1\nUseWindow=1\nHiScore=2468\n' >Talvenor.ini
  e2e_launch
  window=$(e2e_start_game) || exit 1
  e2e_focus "$window" || e2e_fail "the game window does not take the focus"
  sleep 1
  e2e_tap Escape
  e2e_wait_end || e2e_fail "the program did not end after Escape"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Escape"
  mv Talvenor.ini "$E2E_WORK/backslash.written"
  e2e_write_settings 0 0 1 1 2468
  cmp -s "$E2E_WORK/backslash.written" Talvenor.ini ||
    e2e_fail "the settings file in my\\games: $(od -c "$E2E_WORK/backslash.written")"
  rm Talvenor.ini
  [ -z "$(ls -A)" ] || e2e_fail "files left in my\\games: $(ls -A)"
  [ "$(ls -A "$parent")" = 'my\games' ] || e2e_fail "files written beside my\\games: $(ls -A "$parent")"
}

e2e_case case_backslash_in_start_folder
e2e_case case_joystick_missing
e2e_case case_screenshot_keeps_settings
e2e_case case_screenshot_after_play
e2e_case case_escape_saves_high_score
e2e_finish
