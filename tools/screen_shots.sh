#!/usr/bin/env bash
# Writes a picture of every screen of the layout test (each page at
# 1024x768, 800x600 and 640x480, in Russian and English) into a folder, as
# PNG files when ImageMagick's convert is there, else as BMP.
# Usage: bash tools/screen_shots.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR is a build with the tests on (default build/test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/test}" && pwd)
out=$(mkdir -p "${2:-$root/build/screens}" && cd "${2:-$root/build/screens}" && pwd)
test_bin="$build/tests/test_frontend_platform_spine"
[ -x "$test_bin" ] || { echo "build $build first (target test_frontend_platform_spine)" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
# The layout faults are the test's to report; the pictures are written either way.
KO_SCREEN_SHOTS="$out" "$test_bin" --gtest_filter='*ScreenLayout*' >"$out/layout.log" 2>&1 || true
if command -v convert >/dev/null && convert -version 2>/dev/null | grep -q ImageMagick; then
  for f in "$out"/*.bmp; do convert "$f" "${f%.bmp}.png" && rm "$f"; done
fi
echo "wrote $(ls "$out" | grep -c -E '\.(png|bmp)$') pictures to $out (faults in $out/layout.log)"
