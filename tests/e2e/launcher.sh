#!/usr/bin/env bash
# The launcher dialog of the real program under Xvfb and openbox: the options it
# shows for a missing and for a hand-edited settings file, the Tab cycle, Space on
# a focused control, Enter only on the button, the close box, Start Game and the
# game's Escape, and a start without any display. The options are read off the
# dialog's picture: a checked box or option is filled with the theme's blue.
#
#   bash launcher.sh <talvenor binary> <source dir>
# The helpers take optional arguments.
# shellcheck disable=SC2119
set -uo pipefail
E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
# shellcheck source=tests/e2e/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

e2e_require Xvfb xdotool openbox xprop import convert
e2e_start_display 1024x768 81 82 83
# The window manager delivers Alt+F4 as the window's close request.
e2e_start_wm || exit 1
export SDL_AUDIODRIVER=dummy

e2e_run_dir run

# How many of the pixels of a 10x10 square at (x, y) of the dialog are the blue of a
# checked indicator.
blue_pixels() {
  convert "$E2E_WORK/dialog.png" -crop "10x10+$1+$2" +repage txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '$3 > 150 && $1 < 120 && $2 < 180 { n++ } END { print n + 0 }'
}

# The five indicators, as the dialog shows them: Keyboard, Joystick, Use Audio,
# Hardware Shadows, Window Mode (1 checked, 0 not).
shown_states() {
  import -window "$dialog" "$E2E_WORK/dialog.png" 2>/dev/null || return 1
  local states="" x y
  for at in "22 44" "106 44" "30 75" "30 95" "30 115"; do
    read -r x y <<<"$at"
    if [ "$(blue_pixels $((x + 1)) $((y + 4)))" -ge 20 ]; then states+="1"; else states+="0"; fi
  done
  echo "$states"
}

# Waits until the dialog shows the states (keys take a moment to be handled).
expect_states() {
  local shown=
  for _ in $(seq 50); do
    shown=$(shown_states) && [ "$shown" = "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "$2: the dialog shows $shown, expected $1"
}

open_dialog() {
  e2e_launch
  dialog=$(e2e_wait_window 192x190 Talvenor) || e2e_fail "$1: the launcher did not appear"
  e2e_focus "$dialog" || e2e_fail "$1: the launcher does not take the focus"
}

# The close box: the program ends at once with exit code 0, writing nothing.
close_dialog() {
  xdotool key alt+F4
  e2e_wait_end || e2e_fail "$1: the program did not end after the close request"
  [ "$E2E_RC" = 0 ] || e2e_fail "$1: exit code $E2E_RC after the close request"
}

# 1. No settings file: Keyboard and the three check boxes are on. Tab goes through
# the six controls in creation order from Start Game, Space toggles the focused one,
# Enter on anything but the button does nothing, and the close box saves nothing.
rm -f Talvenor.ini
open_dialog "no settings file"
expect_states 10111 "no settings file"
xdotool key Tab Tab Tab space            # Keyboard, Joystick, Use Audio
expect_states 10011 "Space on Use Audio"
xdotool key Tab Tab Tab Tab Tab Tab Tab space  # once round, then Hardware Shadows
expect_states 10001 "Space on Hardware Shadows after a full Tab cycle"
xdotool key shift+Tab shift+Tab space    # Use Audio, Joystick
expect_states 01001 "Space on Joystick after Shift+Tab"
xdotool key Tab Return                   # Use Audio
sleep 0.5
e2e_running || e2e_fail "Enter on a check box ended the launcher"
expect_states 01001 "Enter on a check box"
xdotool key space
expect_states 01101 "Space on Use Audio again"
close_dialog "no settings file"
[ -e Talvenor.ini ] && e2e_fail "the close box wrote a settings file"

# 2. A hand-edited file: its options show, and closing leaves it byte for byte.
printf '; mine\n[settings]\nusekeys = 1\nUseAudio=0\n\tUse3D = 7\nUseWindow = 0 ; full\nHiScore = 4321\n' \
  >Talvenor.ini
cp Talvenor.ini "$E2E_WORK/hand_edited"
open_dialog "hand-edited file"
expect_states 01010 "hand-edited file"
close_dialog "hand-edited file"
cmp -s Talvenor.ini "$E2E_WORK/hand_edited" || e2e_fail "closing the launcher changed the settings file"

# 3. Shift+Tab from Keyboard wraps round to Start Game, and Space presses it: the
# joystick chosen is not attached, so the game's check fails with its message box,
# after which the program ends and the file keeps the old options.
open_dialog "joystick check"
xdotool key Tab Tab shift+Tab shift+Tab space  # Keyboard, Joystick, Keyboard, Start Game
if box=$(e2e_wait_window '[0-9]*x[0-9]*' Error); then
  import -window "$box" "$E2E_WORK/error.png" 2>/dev/null
  e2e_focus "$box" || e2e_fail "joystick check: the error box does not take the focus"
  e2e_tap Return
fi
e2e_wait_end || e2e_fail "joystick check: the program did not end"
[ "$E2E_RC" = 0 ] || e2e_fail "joystick check: exit code $E2E_RC"
grep -q "Error: Failed to Initialize Joystick" "$E2E_LOG" ||
  e2e_fail "joystick check: no joystick message (is a joystick attached?)"
cmp -s Talvenor.ini "$E2E_WORK/hand_edited" || e2e_fail "a failed check changed the settings file"

# 4. Start Game with the defaults, then Escape in the game: the file is written in
# its exact form.
rm -f Talvenor.ini
open_dialog "Start Game"
e2e_tap Return
window=$(e2e_wait_window 640x480 Talvenor) || e2e_fail "Enter on Start Game opened no game window"
sleep 0.5
e2e_focus "$window" || e2e_fail "the game window does not take the focus"
e2e_tap Escape
e2e_wait_end || e2e_fail "Escape did not end the game"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Escape"
mv Talvenor.ini written
e2e_write_settings 0 1 1 1 0
cmp written Talvenor.ini || e2e_fail "the settings file written after Escape differs"

# 5. No display at all: the program ends silently with exit code 0.
rm -f Talvenor.ini
env -u DISPLAY -u WAYLAND_DISPLAY "$E2E_BINARY" >"$E2E_LOG" 2>&1
rc=$?
[ "$rc" = 0 ] || e2e_fail "exit code $rc without a display"
[ -s "$E2E_LOG" ] && e2e_fail "the program spoke without a display"
[ -e Talvenor.ini ] && e2e_fail "a settings file was written without a display"

echo "PASS"
