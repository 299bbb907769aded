#!/usr/bin/env bash
# Fetches Debian's other SDL 1.2, sdl12-compat (SDL 1.2 on top of SDL 2,
# the one the next release ships as libsdl1.2-dev), into a folder without
# installing it: its package conflicts with libsdl1.2-dev, which the build
# uses. The program built on SDL 1.2 runs on it through LD_LIBRARY_PATH, as
# the two share the ABI; at run time it needs libsdl2-2.0-0 installed.
# Prints the folder of its libSDL-1.2.so.0.
# Usage: bash tools/fetch_sdl_compat.sh [DEST_DIR]   (default build/test/sdl12-compat)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest=$(mkdir -p "${1:-$root/build/test/sdl12-compat}" && cd "${1:-$root/build/test/sdl12-compat}" && pwd)
find_lib() { find "$dest" -name libSDL-1.2.so.0 -print -quit; }
if [ -z "$(find_lib)" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  # apt's download user must be able to write there.
  chmod 755 "$tmp"
  chown _apt "$tmp" 2>/dev/null || true
  (cd "$tmp" && apt-get download -qq libsdl1.2-compat)
  dpkg-deb -x "$tmp"/libsdl1.2-compat_*.deb "$dest"
fi
lib=$(find_lib)
[ -n "$lib" ] || { echo "fetch_sdl_compat: no libSDL-1.2.so.0 in the package" >&2; exit 1; }
dirname "$lib"
