#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program with its default data
# set and media set, and starts the game window. The headless two-player
# scenario stays a tool of its own: build/release/tools/play_scenario -v
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup_deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKO_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target korvanormis dataset kvmedia play_scenario
exec build/release/app/korvanormis "$@"
