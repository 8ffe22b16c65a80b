#!/usr/bin/env bash
# The real program under Xvfb: the launcher's Start Game, the game window, then P,
# which must write a 640x480 24-bit screenshot.bmp holding what the window showed,
# end the program with exit code 0 and leave the settings file as it was.
#
#   bash screenshot.sh <talvenor binary> <source dir>
set -uo pipefail
binary=$(realpath "$1")

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

fail() { echo "FAIL: $*"; exit 1; }

display=
for n in 91 92 93; do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
[ -n "$display" ] || fail "no free display among :91 to :93"
export DISPLAY=$display SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
game=
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
[ -e "/tmp/.X11-unix/X${display#:}" ] || fail "Xvfb did not start on $display"

cd "$work" || exit 1
printf '[Settings]\r\nUseKeys = 0\r\nUseAudio = 0\r\nUse3D = 1\r\nUseWindow = 1\r\nHiScore = 4321\r\n' \
  >Talvenor.ini
cp Talvenor.ini settings.before

"$binary" >"$work/game.log" 2>&1 &
game=$!

# A visible window of the program's, captioned Talvenor, of the given size; prints
# its id. (Searching by name misses SDL's window, whose caption is UTF-8.)
find_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Talvenor ] || continue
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
    id=$(find_window "$1") && { echo "$id"; return 0; }
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

launcher=$(wait_for_window 192x190) || fail "the launcher did not appear"
# Start Game has the focus when the launcher opens.
xdotool windowfocus --sync "$launcher" 2>/dev/null
xdotool key Return
if ! window=$(wait_for_window 640x480); then
  # Should the key have gone astray, the button itself: client (66,162), 65x21.
  xdotool mousemove --window "$launcher" 98 172 click 1 2>/dev/null
  window=$(wait_for_window 640x480) || fail "the game window did not appear"
fi

sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.2
import -window "$window" shown.png 2>/dev/null
xdotool keydown p
sleep 0.05
xdotool keyup p

status=
for _ in $(seq 100); do
  if ! kill -0 "$game" 2>/dev/null; then
    wait "$game"
    status=$?
    game=
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the program did not end after P"
[ "$status" -eq 0 ] || fail "exit code $status"

[ -f screenshot.bmp ] || fail "no screenshot.bmp"
size=$(stat -c %s screenshot.bmp)
[ "$size" -eq $((54 + 480 * 1920)) ] || fail "screenshot.bmp has $size bytes"
header=$(od -An -tu1 -N2 screenshot.bmp | tr -s ' ')
[ "$header" = " 66 77" ] || fail "screenshot.bmp does not start with BM"
read -r width height < <(od -An -td4 -j18 -N8 screenshot.bmp)
bits=$(od -An -tu2 -j28 -N2 screenshot.bmp | tr -d ' ')
[ "$width" -eq 640 ] && [ "$height" -eq 480 ] && [ "$bits" -eq 24 ] ||
  fail "screenshot.bmp is ${width}x${height} at $bits bits"
cmp -s Talvenor.ini settings.before || fail "the settings file was changed"

# The side panel does not move on the title pages, so the window showed the same
# pixels there as the screenshot holds, colours in their places.
if command -v compare >/dev/null && [ -f shown.png ]; then
  differing=$(compare -metric AE "shown.png[160x480+480+0]" "screenshot.bmp[160x480+480+0]" \
              null: 2>&1)
  [ $? -le 1 ] || fail "could not compare the window with the screenshot: $differing"
  awk -v n="$differing" 'BEGIN { exit !(n + 0 <= 768) }' ||
    fail "the window and the screenshot differ in $differing panel pixels"
fi
echo "screenshot.bmp: 640x480, 24 bits, $size bytes; exit code 0; settings untouched"
