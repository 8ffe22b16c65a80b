#!/usr/bin/env bash
# The real program under Xvfb, ended by a signal: SIGTERM (a desktop logout), SIGINT
# (Ctrl+C) and SIGHUP (a closed terminal) during a game each act as the window's
# close box: the settings are written and the exit code is 0. During the launcher a
# signal is the launcher's close box, and at a failed check's error box its OK: the
# program ends and writes nothing. A signal
# that was ignored when the program started (nohup) stays ignored.
#
#   bash signals.sh <talvenor binary> <source dir>
# The cases run through e2e_case, and the helpers take optional arguments.
# shellcheck disable=SC2317,SC2119
set -uo pipefail
E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
# shellcheck source=tests/e2e/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

e2e_require Xvfb xdotool env
e2e_start_display 1024x768 94 95 96
export SDL_AUDIODRIVER=dummy

# A background job of a script starts with SIGINT ignored; a terminal's program
# would not.
launch_as_from_a_terminal() {
  env --default-signal=INT,TERM,HUP "$E2E_BINARY" >"$E2E_LOG" 2>&1 &
  E2E_GAME=$!
}

# A hand-edited file, so that its rewriting shows.
write_hand_edited() {
  printf '; mine\n[settings]\nusekeys=0\nuseaudio=0\nUse3D = 1\nUseWindow=1\nHiScore=31337\n' >Talvenor.ini
}

signal_during_game() {
  local signal=$1 window
  e2e_run_dir "game_$signal"
  write_hand_edited
  launch_as_from_a_terminal
  window=$(e2e_start_game) || exit 1
  e2e_focus "$window" || e2e_fail "the game window does not take the focus"
  sleep 1
  kill -s "$signal" "$E2E_GAME"
  e2e_wait_end 5 || e2e_fail "SIG$signal did not end the game"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after SIG$signal"
  mv Talvenor.ini written
  e2e_write_settings 0 0 1 1 31337
  cmp -s written Talvenor.ini || e2e_fail "the settings file after SIG$signal: $(od -c written)"
}
case_sigterm_during_game() { signal_during_game TERM; }
case_sigint_during_game() { signal_during_game INT; }
case_sighup_during_game() { signal_during_game HUP; }

case_sigterm_during_launcher() {
  e2e_run_dir launcher
  write_hand_edited
  cp Talvenor.ini "$E2E_WORK/launcher.before"
  launch_as_from_a_terminal
  e2e_wait_window 192x190 Talvenor >/dev/null || e2e_fail "the launcher did not appear"
  sleep 0.5
  kill -s TERM "$E2E_GAME"
  e2e_wait_end 5 || e2e_fail "SIGTERM did not end the launcher"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after SIGTERM in the launcher"
  cmp -s Talvenor.ini "$E2E_WORK/launcher.before" || e2e_fail "SIGTERM in the launcher changed the settings file"
  [ "$(ls -A)" = Talvenor.ini ] || e2e_fail "the launcher left files: $(ls -A)"
}

# Joystick control without a joystick: SIGTERM closes the error box, and the program
# ends as after OK, writing nothing.
case_sigterm_during_error_box() {
  e2e_run_dir error_box
  e2e_write_settings 1 0 1 1 55
  cp Talvenor.ini "$E2E_WORK/error_box.before"
  launch_as_from_a_terminal
  local launcher
  launcher=$(e2e_wait_window 192x190 Talvenor) || e2e_fail "the launcher did not appear"
  e2e_focus "$launcher" || e2e_fail "the launcher does not take the focus"
  e2e_tap Return
  e2e_wait_window '[0-9]*x[0-9]*' Error >/dev/null || e2e_fail "no window titled Error appeared"
  kill -s TERM "$E2E_GAME"
  e2e_wait_end 5 || e2e_fail "SIGTERM did not close the error box"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after SIGTERM at the error box"
  cmp -s Talvenor.ini "$E2E_WORK/error_box.before" || e2e_fail "the failed check changed the settings file"
}

# Started under nohup: SIGHUP is ignored, and SIGTERM still ends the launcher.
case_ignored_signal_stays_ignored() {
  e2e_run_dir nohup
  env --default-signal=TERM --ignore-signal=HUP "$E2E_BINARY" >"$E2E_LOG" 2>&1 &
  E2E_GAME=$!
  e2e_wait_window 192x190 Talvenor >/dev/null || e2e_fail "the launcher did not appear"
  kill -s HUP "$E2E_GAME"
  sleep 1
  e2e_running || e2e_fail "SIGHUP ended a program started with it ignored"
  kill -s TERM "$E2E_GAME"
  e2e_wait_end 5 || e2e_fail "SIGTERM did not end the launcher"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after SIGTERM"
  [ -e Talvenor.ini ] && e2e_fail "the launcher wrote a settings file"
  return 0
}

e2e_case case_sigterm_during_launcher
e2e_case case_ignored_signal_stays_ignored
e2e_case case_sigterm_during_error_box
e2e_case case_sigterm_during_game
e2e_case case_sigint_during_game
e2e_case case_sighup_during_game
e2e_finish
