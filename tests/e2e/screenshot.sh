#!/usr/bin/env bash
# The real program under Xvfb: the launcher's Start Game, the game window, then P,
# which must write a 640x480 24-bit screenshot.bmp holding what the window showed,
# end the program with exit code 0 and leave the settings file as it was.
#
#   bash screenshot.sh <talvenor binary> <source dir>
# The helpers take optional arguments.
# shellcheck disable=SC2119
set -uo pipefail
E2E_BINARY=$(realpath "$1")
E2E_SOURCE=$(realpath "$2")
# shellcheck source=tests/e2e/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

e2e_require Xvfb xdotool
e2e_start_display 1024x768 91 92 93
export SDL_AUDIODRIVER=dummy

e2e_run_dir screenshot
e2e_write_settings 0 0 1 1 4321
cp Talvenor.ini "$E2E_WORK/screenshot.before"

e2e_launch
window=$(e2e_start_game) || exit 1
sleep 1
e2e_focus "$window" || e2e_fail "the game window does not take the focus"
import -window "$window" shown.png 2>/dev/null
e2e_tap p

e2e_wait_end || e2e_fail "the program did not end after P"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"
e2e_check_screenshot_bmp screenshot.bmp
cmp -s Talvenor.ini "$E2E_WORK/screenshot.before" || e2e_fail "the settings file was changed"

# The side panel does not move on the title pages, so the window showed the same
# pixels there as the screenshot holds, colours in their places.
if command -v compare >/dev/null && [ -f shown.png ]; then
  differing=$(compare -metric AE "shown.png[160x480+480+0]" "screenshot.bmp[160x480+480+0]" \
              null: 2>&1)
  [ $? -le 1 ] || e2e_fail "could not compare the window with the screenshot: $differing"
  awk -v n="$differing" 'BEGIN { exit !(n + 0 <= 768) }' ||
    e2e_fail "the window and the screenshot differ in $differing panel pixels"
fi
echo "screenshot.bmp: 640x480, 24 bits, $(stat -c %s screenshot.bmp) bytes; exit code 0; settings untouched"
