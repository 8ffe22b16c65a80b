#!/usr/bin/env bash
# The real program built with AddressSanitizer and UndefinedBehaviorSanitizer, under
# Xvfb: the launcher, a short game, then Escape or SIGTERM; each run must end with
# exit code 0, its settings written, and no sanitizer report. One run has audio on
# with a broken stage tune, whose failed decoding must report nothing either.
#
#   bash real_binary.sh <sanitized talvenor binary> <source dir>
# The test sets LSAN_OPTIONS to tests/lsan.supp (and full stacks, which the
# suppressions need to see the library functions they name).
# The cases run through e2e_case, and the helpers take optional arguments.
# shellcheck disable=SC2317,SC2119
set -uo pipefail
E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
# shellcheck source=tests/e2e/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/common.sh"

e2e_require Xvfb xdotool
e2e_start_display 1024x768 97 98 99
export SDL_AUDIODRIVER=dummy

# A short game from the launcher: the title, S, a few seconds of play, then the way
# out given (a key or a signal).
play_and_quit() {
  local window
  e2e_launch
  window=$(e2e_start_game) || exit 1
  e2e_focus "$window" || e2e_fail "the game window does not take the focus"
  sleep 1
  e2e_tap s
  sleep 2
  case $1 in
    Escape) e2e_tap Escape ;;
    *) kill -s "$1" "$E2E_GAME" ;;
  esac
  e2e_wait_end 30 || e2e_fail "the program did not end after $1"
  grep -q 'Sanitizer' "$E2E_LOG" && e2e_fail "a sanitizer report"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after $1"
  [ -f Talvenor.ini ] || e2e_fail "no settings file written after $1"
}

case_audio_off_escape() {
  e2e_run_dir audio_off
  e2e_write_settings 0 0 1 1 0
  play_and_quit Escape
}

case_broken_stage_tune() {
  e2e_run_dir broken_tune
  mkdir audio
  head -c 20000 /dev/zero | tr '\0' 'x' >audio/st01.mp3
  cp "$E2E_SOURCE/audio/st02.mp3" audio/
  e2e_write_settings 0 1 1 1 0
  play_and_quit Escape
}

case_sigterm() {
  e2e_run_dir sigterm
  e2e_write_settings 0 1 0 1 0
  play_and_quit TERM
}

e2e_case case_audio_off_escape
e2e_case case_broken_stage_tune
e2e_case case_sigterm
e2e_finish
