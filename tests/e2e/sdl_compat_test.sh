#!/usr/bin/env bash
# The start without a display and the menus case on Debian's other SDL 1.2,
# sdl12-compat (SDL 1.2 on top of SDL 2), which the program takes through
# LD_LIBRARY_PATH in place of the SDL it was built on. Skipped (code 77)
# when the library is not in COMPAT_DIR (tools/fetch_sdl_compat.sh puts it
# there) or SDL 2 is missing.
# Usage: sdl_compat_test.sh PROGRAM_DIR TOOLS_DIR COMPAT_DIR
set -euo pipefail
lib=$(find "$3" -name libSDL-1.2.so.0 -print -quit 2>/dev/null || true)
if [ -z "$lib" ]; then
  echo "SKIPPED: no sdl12-compat in $3 (bash tools/fetch_sdl_compat.sh $3 fetches it)"
  exit 77
fi
# Under pipefail a "grep -q" that quits at its match fails the pipe when the
# writer still writes (SIGPIPE): the list is read whole, ldd's output kept.
if ! /sbin/ldconfig -p | grep 'libSDL2-2\.0\.so\.0 ' >/dev/null; then
  echo "SKIPPED: sdl12-compat needs SDL 2 (the package libsdl2-2.0-0)"
  exit 77
fi
export LD_LIBRARY_PATH="$(dirname "$lib")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
linked=$(ldd "$1/korvanormis" 2>&1 || true)
grep -qF "=> $lib " <<<"$linked" ||
  { echo "FAIL: the program does not take $lib; ldd says:" >&2; echo "$linked" >&2; exit 1; }
# SDL 2 centres a window that is given no place; the case's positions are
# those of a window at (0, 0).
export SDL_VIDEO_WINDOW_POS=0,0
# SDL 2 and the D-Bus library it loads keep blocks to the end, some of them
# where the fast unwinder loses their callers (and the slow one makes the
# start too slow): the leak check stays with the cases on the SDL the
# program is built on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
echo "== the start without a display on $lib"
bash "$(dirname "$0")/no_display_test.sh" "$1"
echo "== the menus case on $lib"
exec bash "$(dirname "$0")/menus_test.sh" "$1" "$2"
