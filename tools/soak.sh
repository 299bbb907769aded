#!/usr/bin/env bash
# The long soak: a random game of several players under the sanitizer build
# (players ally and carry each other's units), the whole state checked at
# every handover and turn start, saved and loaded back halfway:
#   bash tools/soak.sh [TURNS] [SEED] [PLAYERS]   (3000, 1 and 4)
# The soak plays 3 to 6 players (the tool says when it brings PLAYERS into
# that range). Builds the scenario tool in build/test (the test build) when
# it is missing and prints the turns and players played and the time taken.
set -euo pipefail
cd "$(dirname "$0")/.."
turns="${1:-3000}"
seed="${2:-1}"
players="${3:-4}"
tool=build/test/tools/play_scenario
if [ ! -x "$tool" ]; then
  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKO_SANITIZE=ON -DKO_TESTS=ON >/dev/null
  cmake --build build/test -j4 --target play_scenario
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
start=$(date +%s)
status=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$tool" --soak "$turns" "$seed" "$players" | tee "$out" || status=$?
played=$(sed -n 's/^soak: .* of \([0-9]*\) players.*/\1/p' "$out")
echo "soak of $turns turns, seed $seed, ${played:-?} players: $(( $(date +%s) - start )) s, exit code $status"
exit "$status"
