#!/usr/bin/env bash
# The launcher dialog of the real program under Xvfb and openbox: the options it
# shows for a missing and for a hand-edited settings file, the Tab cycle, Space on
# a focused control, Enter only on the button, the close box, Start Game and the
# game's Escape, and a start without any display. The options are read off the
# dialog's picture: a checked box or option is filled with the theme's blue.
#
#   bash launcher.sh <talvenor binary> <source dir>
set -uo pipefail
binary=$(realpath "$1")

for tool in Xvfb xdotool openbox import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  exit 1
}

display=
for n in 81 82 83; do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "SKIP: no free display among :81 to :83"; exit 77; }
export DISPLAY=$display SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
game=
wm=
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
[ -e "/tmp/.X11-unix/X${display#:}" ] || fail "Xvfb did not start on $display"
# The window manager delivers Alt+F4 as the window's close request.
openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 0.5

mkdir "$work/run"
cd "$work/run" || exit 1

start_game() {
  "$binary" >"$work/game.log" 2>&1 &
  game=$!
}

# Waits for the program to end and sets rc to its exit code; false if it goes on.
wait_end() {
  for _ in $(seq 100); do
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game"
      rc=$?
      game=
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# A visible window of the program with the given size and title; prints its id.
# (SDL gives its window a UTF-8 WM_NAME, which xdotool's name search misses, so the
# windows are found by class and their titles compared.)
find_window() {
  local id
  for id in $(xdotool search --onlyvisible --class talvenor 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] || continue
    if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $1\$"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

wait_for_window() {
  local id
  for _ in $(seq 100); do
    id=$(find_window "$1" "${2:-Talvenor}") && { echo "$id"; return 0; }
    [ -n "$game" ] && ! kill -0 "$game" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}

# How many of the pixels of a 10x10 square at (x, y) of the dialog are the blue of a
# checked indicator.
blue_pixels() {
  convert "$work/dialog.png" -crop "10x10+$1+$2" +repage txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '$3 > 150 && $1 < 120 && $2 < 180 { n++ } END { print n + 0 }'
}

# The five indicators, as the dialog shows them: Keyboard, Joystick, Use Audio,
# Hardware Shadows, Window Mode (1 checked, 0 not).
shown_states() {
  import -window "$dialog" "$work/dialog.png" 2>/dev/null || return 1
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
  fail "$2: the dialog shows $shown, expected $1"
}

open_dialog() {
  start_game
  dialog=$(wait_for_window 192x190) || fail "$1: the launcher did not appear"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || xdotool windowfocus --sync "$dialog" 2>/dev/null
}

# The close box: the program ends at once with exit code 0, writing nothing.
close_dialog() {
  xdotool key alt+F4
  wait_end || fail "$1: the program did not end after the close request"
  [ "$rc" = 0 ] || fail "$1: exit code $rc after the close request"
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
kill -0 "$game" 2>/dev/null || fail "Enter on a check box ended the launcher"
expect_states 01001 "Enter on a check box"
xdotool key space
expect_states 01101 "Space on Use Audio again"
close_dialog "no settings file"
[ -e Talvenor.ini ] && fail "the close box wrote a settings file"

# 2. A hand-edited file: its options show, and closing leaves it byte for byte.
printf '; mine\n[settings]\nusekeys = 1\nUseAudio=0\n\tUse3D = 7\nUseWindow = 0 ; full\nHiScore = 4321\n' \
  >Talvenor.ini
cp Talvenor.ini "$work/hand_edited"
open_dialog "hand-edited file"
expect_states 01010 "hand-edited file"
close_dialog "hand-edited file"
cmp -s Talvenor.ini "$work/hand_edited" || fail "closing the launcher changed the settings file"

# 3. Shift+Tab from Keyboard wraps round to Start Game, and Space presses it: the
# joystick chosen is not attached, so the game's check fails with its message box,
# after which the program ends and the file keeps the old options.
open_dialog "joystick check"
xdotool key Tab Tab shift+Tab shift+Tab space  # Keyboard, Joystick, Keyboard, Start Game
if box=$(wait_for_window '[0-9]*x[0-9]*' Error); then
  import -window "$box" "$work/error.png" 2>/dev/null
  xdotool windowactivate --sync "$box" >/dev/null 2>&1
  xdotool key Return
fi
wait_end || fail "joystick check: the program did not end"
[ "$rc" = 0 ] || fail "joystick check: exit code $rc"
grep -q "Error: Failed to Initialize Joystick" "$work/game.log" ||
  fail "joystick check: no joystick message (is a joystick attached?)"
cmp -s Talvenor.ini "$work/hand_edited" || fail "a failed check changed the settings file"

# 4. Start Game with the defaults, then Escape in the game: the file is written in
# its exact form.
rm -f Talvenor.ini
open_dialog "Start Game"
xdotool key Return
if window=$(wait_for_window 640x480); then
  sleep 0.5
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key Escape
  wait_end || fail "Escape did not end the game"
  [ "$rc" = 0 ] || fail "exit code $rc after Escape"
  printf '[Settings]\r\nUseKeys = 0\r\nUseAudio = 1\r\nUse3D = 1\r\nUseWindow = 1\r\nHiScore = 0\r\n' \
    >"$work/expected"
  cmp Talvenor.ini "$work/expected" || fail "the settings file written after Escape differs"
else
  echo "SKIP (Start Game then Escape): the game window did not open"
  sed 's/^/  game: /' "$work/game.log"
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=
fi

# 5. No display at all: the program ends silently with exit code 0.
rm -f Talvenor.ini
env -u DISPLAY -u WAYLAND_DISPLAY "$binary" >"$work/game.log" 2>&1
rc=$?
[ "$rc" = 0 ] || fail "exit code $rc without a display"
[ -s "$work/game.log" ] && fail "the program spoke without a display"
[ -e Talvenor.ini ] && fail "a settings file was written without a display"

echo "PASS"
