#!/usr/bin/env bash
# The real program's sound under Xvfb, recorded by SDL's disk audio driver at its
# own real-time pace: the title music, then after S the rotor's loop and the shots;
# without the audio folder no music and nothing else amiss, with it the stage tune
# on top, and never a sample at full scale. Each run ends on Escape with exit code 0
# and the settings written.
#
#   bash audio.sh <talvenor binary> <source dir>
# The cases run through e2e_case, and the helpers take optional arguments.
# shellcheck disable=SC2317,SC2119
set -uo pipefail
E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
# shellcheck source=tests/e2e/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

e2e_require Xvfb xdotool od awk
e2e_start_display 1024x768 77 78 79
# shellcheck source=tests/e2e/lib/recording.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/recording.sh"

# The root mean square of the 16-bit samples of the recording from the given byte
# to the next given number of bytes.
loudness() { measure "$@" | awk '{ print $4 }'; }

# One run with audio on: the title sequence, a game with a few seconds of rotor
# alone and a few of firing, Escape. Prints the loudness of the title, of the rotor
# and of the firing. Fails when any sample of the mix reached full scale.
play_with_audio() {
  export SDL_DISKAUDIOFILE=$PWD/../$1.raw
  e2e_write_settings 0 1 1 1 0
  e2e_launch
  local window title_at game_at firing_at end_at
  window=$(e2e_start_game) || exit 1
  e2e_focus "$window" || e2e_fail "the game window does not take the focus"
  sleep 2
  title_at=$(recorded)
  e2e_tap s
  sleep 0.5
  game_at=$(recorded)
  sleep 2.5
  firing_at=$(recorded)
  xdotool keydown space
  sleep 2
  xdotool keyup space
  end_at=$(recorded)
  e2e_tap Escape
  e2e_wait_end || e2e_fail "the program did not end after Escape"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Escape"
  [ "$(od -c Talvenor.ini)" = "$(printf '[Settings]\r\nUseKeys = 0\r\nUseAudio = 1\r\nUse3D = 1\r\nUseWindow = 1\r\nHiScore = 0\r\n' | od -c)" ] ||
    e2e_fail "the settings file after Escape: $(od -c Talvenor.ini)"
  [ "$title_at" -gt "$bytes_per_second" ] || e2e_fail "the sound output had not started on the title page"
  [ "$end_at" -gt "$firing_at" ] || e2e_fail "the sound output stopped during play"
  local clipped
  read -r clipped _ < <(measure "$SDL_DISKAUDIOFILE")
  [ "$clipped" = 0 ] || e2e_fail "the mix clipped: $clipped samples at full scale"
  echo "$(loudness "$SDL_DISKAUDIOFILE" $((title_at - bytes_per_second)) "$bytes_per_second")" \
       "$(loudness "$SDL_DISKAUDIOFILE" "$game_at" $((firing_at - game_at)))" \
       "$(loudness "$SDL_DISKAUDIOFILE" "$((firing_at + bytes_per_second / 2))" \
          $((end_at - firing_at - bytes_per_second / 2)))"
}

# Without the audio folder the effects still sound: the title music, the rotor
# looped from the new game on, the shots fired.
case_effects_without_music() {
  e2e_run_dir no_music
  local levels title rotor firing
  levels=$(play_with_audio no_music) || exit 1
  read -r title rotor firing <<<"$levels"
  echo "loudness without music: title $title, rotor $rotor, rotor and shots $firing"
  [ "$title" -gt 0 ] || e2e_fail "the title page is silent"
  [ "$rotor" -gt 0 ] || e2e_fail "the game is silent after S: no rotor"
  [ "$firing" -gt "$rotor" ] || e2e_fail "firing adds nothing to the rotor ($firing against $rotor)"
  echo "$rotor" >"$E2E_WORK/rotor_alone"
}

# With the audio folder the stage tune starts with the game and plays over the rotor.
case_stage_tune() {
  e2e_run_dir music audio
  local levels title rotor firing alone
  levels=$(play_with_audio music) || exit 1
  read -r title rotor firing <<<"$levels"
  echo "loudness with music: title $title, rotor and tune $rotor, with shots $firing"
  alone=$(cat "$E2E_WORK/rotor_alone" 2>/dev/null) || e2e_fail "no run without music to compare with"
  [ "$rotor" -gt $((alone * 5 / 4)) ] ||
    e2e_fail "the game sounds no louder with its tune than without ($rotor against $alone)"
}

e2e_case case_effects_without_music
e2e_case case_stage_tune
e2e_finish
