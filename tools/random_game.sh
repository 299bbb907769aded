#!/usr/bin/env bash
# Plays a long random game of three players with the whole-state check after
# every command:  bash tools/random_game.sh [TURNS] [SEED]  (1000 and 1).
# Builds the scenario tool in build/release when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
turns="${1:-1000}"
seed="${2:-1}"
tool=build/release/tools/play_scenario
if [ ! -x "$tool" ]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKO_TESTS=OFF >/dev/null
  cmake --build build/release -j4 --target play_scenario
fi
exec "$tool" --random "$turns" "$seed"
