#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup_deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKO_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target korvanormis
exec build/release/app/korvanormis "$@"
