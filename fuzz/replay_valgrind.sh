#!/usr/bin/env bash
# AddressSanitizer does not see reads of uninitialised memory: replays the
# corpora of the decoders (or the targets given) under valgrind's memcheck in
# a plain build and fails on the first error.
# Usage: fuzz/replay_valgrind.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/valgrind
root=${CORPUS_ROOT:-fuzz/corpus}  # a grown corpus: CORPUS_ROOT=build/fuzz/corpus
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(png bmp pcx flc inflate lzw base64 font first_game_images zip_device kres_device
                                      vemo_device wrxc_device saved_game first_game_save)
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Debug -DKO_SANITIZE=OFF -DKO_TESTS=ON >/dev/null
cmake --build "$out" -j"${JOBS:-4}" --target "${targets[@]/#/replay_}" >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for t in "${targets[@]}"; do
  if valgrind -q --error-exitcode=1 --track-origins=yes "$out/fuzz/replay_$t" "$root/$t" >"$out/$t.log" 2>&1; then
    echo "$t: clean ($(ls "$root/$t" | wc -l) inputs)"
  else
    echo "$t: memcheck errors, see $out/$t.log"
    status=1
  fi
done
exit $status
