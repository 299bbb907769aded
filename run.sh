#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program and runs it. Until the
# game window exists the program reports its plug-in state, then plays a short
# two-player game without a screen and describes every turn.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup_deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKO_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target korvanormis play_scenario
build/release/app/korvanormis
exec build/release/tools/play_scenario -v "$@"
