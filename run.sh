#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program with its default data
# set and media set, and starts the game window. A second start with nothing
# changed skips the package check and the configure step, and Ninja sees in
# a moment that the build is current (a build folder made earlier with
# Makefiles is used as it is). The headless two-player scenario stays a tool
# of its own: build/release/tools/play_scenario -v
set -euo pipefail
cd "$(dirname "$0")"
build=build/release
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  bash tools/setup_deps.sh run
  cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKO_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target korvanormis dataset kvmedia play_scenario
exec "$build/app/korvanormis"
