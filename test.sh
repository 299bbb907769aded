#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup_deps.sh test
# Debian's other SDL 1.2 for its window test, unpacked beside the build.
bash tools/fetch_sdl_compat.sh build/test/sdl12-compat >/dev/null ||
  echo "sdl12-compat could not be fetched: EndToEnd.sdl_compat will be skipped"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKO_SANITIZE=ON -DKO_TESTS=ON -DKO_BENCH=ON >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test && ctest --output-on-failure -j"$(nproc)" --timeout 600
