# shellcheck shell=bash
# Shell functions shared by the end-to-end scripts: a private Xvfb display, the
# program started in a fresh folder, its windows found, keys pressed on them, and the
# files it leaves checked. Sourced, never run.
#
# A script sets E2E_BINARY (the talvenor binary) and E2E_SOURCE (the source folder),
# calls e2e_require and e2e_start_display, then runs each case through e2e_case.

E2E_WORK=
E2E_XVFB=
E2E_WM=
E2E_GAME=
E2E_LOG=
E2E_FAILED=()

e2e_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
}

e2e_cleanup() {
  [ -n "$E2E_GAME" ] && kill "$E2E_GAME" 2>/dev/null
  [ -n "$E2E_WM" ] && kill "$E2E_WM" 2>/dev/null
  [ -n "$E2E_XVFB" ] && kill "$E2E_XVFB" 2>/dev/null
  wait 2>/dev/null
  if [ -n "$E2E_WORK" ]; then
    if [ -n "${E2E_KEEP:-}" ]; then echo "work folder kept: $E2E_WORK"; else rm -rf "$E2E_WORK"; fi
  fi
}

# Starts Xvfb on the first of the given display numbers that it can take, at the
# given screen size, and makes the work folder. Ends the script with 77 when none is
# free. The server never resets: by default it would each time its last client left
# (every xdotool call, where no window manager stays connected), and a program
# connecting meanwhile could find no display at all.
e2e_start_display() {
  local size=$1 n
  shift
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/talvenor-e2e.XXXXXX")
  trap e2e_cleanup EXIT
  for n in "$@"; do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$E2E_XVFB" 2>/dev/null || break
      sleep 0.05
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$E2E_XVFB" 2>/dev/null; then
      export DISPLAY=:$n
      return 0
    fi
    kill "$E2E_XVFB" 2>/dev/null
    wait "$E2E_XVFB" 2>/dev/null
    E2E_XVFB=
  done
  echo "SKIP: no free display among :$* (or Xvfb would not start)"
  exit 77
}

# Starts openbox and waits until it has taken the screen.
e2e_start_wm() {
  openbox >"$E2E_WORK/openbox.log" 2>&1 &
  E2E_WM=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not take the screen"
  return 1
}

# Runs one case, a shell function, in a subshell of its own: its failure is recorded
# and the next case still runs. A case ends the program it started.
e2e_case() {
  local name=$1
  echo "== $name"
  if ( trap '[ -n "$E2E_GAME" ] && kill "$E2E_GAME" 2>/dev/null; wait 2>/dev/null' EXIT
       "$name" ); then
    echo "ok: $name"
  else
    E2E_FAILED+=("$name")
  fi
}

# Ends the script: 0 when every case passed.
e2e_finish() {
  if [ ${#E2E_FAILED[@]} -gt 0 ]; then
    echo "FAILED: ${E2E_FAILED[*]}"
    exit 1
  fi
  echo "PASS"
  exit 0
}

# Ends the current case with a message and what the program printed.
# (To standard error, so that it shows from inside a command substitution too.)
e2e_fail() {
  echo "FAIL: $*" >&2
  [ -n "$E2E_LOG" ] && [ -s "$E2E_LOG" ] && sed 's/^/  game: /' "$E2E_LOG" >&2
  exit 1
}

# Makes a fresh folder current for one run; "audio" links the repository's music in.
e2e_run_dir() {
  local dir=$E2E_WORK/$1
  mkdir -p "$dir"
  cd "$dir" || e2e_fail "cannot enter $dir"
  E2E_LOG=$E2E_WORK/$1.log
  if [ "${2:-}" = audio ]; then
    ln -s "$E2E_SOURCE/audio" audio || e2e_fail "cannot link the audio folder"
  fi
}

# Writes Talvenor.ini in its written form with the given four options and high score.
e2e_write_settings() {
  printf '[Settings]\r\nUseKeys = %s\r\nUseAudio = %s\r\nUse3D = %s\r\nUseWindow = %s\r\nHiScore = %s\r\n' \
    "$@" >Talvenor.ini
}

e2e_launch() {
  "$E2E_BINARY" >"$E2E_LOG" 2>&1 &
  E2E_GAME=$!
}

e2e_running() { [ -n "$E2E_GAME" ] && kill -0 "$E2E_GAME" 2>/dev/null; }

# Waits up to the given seconds (10) for the program to end; sets E2E_RC to its exit
# code. False while it still runs.
e2e_wait_end() {
  local tenths=$(( ${1:-10} * 10 ))
  for _ in $(seq "$tenths"); do
    if ! e2e_running; then
      wait "$E2E_GAME"
      # shellcheck disable=SC2034  # read by the scripts
      E2E_RC=$?
      E2E_GAME=
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Prints the id of a visible window of the program with the given title whose size
# matches the pattern ("640x480", "[0-9]*x[0-9]*"). Windows are found by the
# program's pid: SDL captions its window in UTF-8, which a search by name misses.
e2e_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_GAME" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] || continue
    if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q "Geometry: $1\$"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# e2e_window, waiting up to the given seconds (10); false if the program ends first.
e2e_wait_window() {
  local id
  for _ in $(seq $(( ${3:-10} * 10 ))); do
    id=$(e2e_window "$1" "$2") && { echo "$id"; return 0; }
    e2e_running || return 1
    sleep 0.1
  done
  return 1
}

# Gives the window the keyboard focus and waits until the server says it has it.
# Without a window manager only windowfocus works; with one, windowactivate also
# raises it.
e2e_focus() {
  local focused
  for _ in $(seq 20); do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" 2>/dev/null
    focused=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focused" = "$1" ] && { sleep 0.1; return 0; }
    sleep 0.1
  done
  return 1
}

# A short press of a key, long enough for any frame to see it held.
e2e_tap() {
  xdotool keydown "$1"
  sleep 0.05
  xdotool keyup "$1"
}

# The launcher's Start Game, which has the focus when the dialog opens; the button is
# clicked should the key go astray. Prints the game window's id.
e2e_start_game() {
  local launcher window
  launcher=$(e2e_wait_window 192x190 Talvenor) || e2e_fail "the launcher did not appear"
  e2e_focus "$launcher" || e2e_fail "the launcher does not take the focus"
  e2e_tap Return
  if ! window=$(e2e_wait_window "${1:-640x480}" Talvenor 5); then
    e2e_running || e2e_fail "the program ended after Start Game"
    xdotool mousemove --window "$launcher" 98 172 click 1 2>/dev/null
    window=$(e2e_wait_window "${1:-640x480}" Talvenor) || e2e_fail "the game window did not appear"
  fi
  echo "$window"
}

# Fails unless the file is a 640x480 uncompressed 24-bit BMP: both headers, field by
# field, and 480 rows of 1920 bytes.
e2e_check_screenshot_bmp() {
  local file=$1 size magic offset info width height planes bits compression
  [ -f "$file" ] || e2e_fail "no $file"
  size=$(stat -c %s "$file")
  magic=$(head -c 2 "$file")
  read -r offset < <(od -An -tu4 -j10 -N4 "$file")
  read -r info width height < <(od -An -td4 -j14 -N12 "$file")
  read -r planes bits < <(od -An -tu2 -j26 -N4 "$file")
  read -r compression < <(od -An -tu4 -j30 -N4 "$file")
  [ "$magic" = BM ] || e2e_fail "$file does not start with BM"
  [ "$offset" = 54 ] || e2e_fail "$file: pixel offset $offset, expected 54"
  [ "$info" = 40 ] || e2e_fail "$file: info header of $info bytes, expected 40"
  [ "$width/$height" = 640/480 ] || e2e_fail "$file is ${width}x${height}"
  [ "$planes" = 1 ] || e2e_fail "$file: $planes planes"
  [ "$bits" = 24 ] || e2e_fail "$file: $bits bits per pixel"
  [ "$compression" = 0 ] || e2e_fail "$file: compression $compression"
  [ "$size" = $((54 + 480 * 1920)) ] || e2e_fail "$file has $size bytes, expected $((54 + 480 * 1920))"
}

# The share, in percent, of the pixels of a region (WxH+X+Y) of a picture that are
# pure black.
e2e_black_percent() {
  convert "$1[$2]" -fill white +opaque black -colorspace gray \
    -format '%[fx:100*(1-mean)]' info: 2>/dev/null
}

# The CPU time, in clock ticks, that a process has used so far.
e2e_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
