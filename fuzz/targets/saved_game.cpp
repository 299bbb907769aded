// A saved game: the container and both blocks, read quietly (no error boxes)
// on the default data set, so that players, world, units and the fix-ups
// after loading are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/persist/load_game.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_data_set_records();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_data_set_records();
  fuzz_put("saves/fz.kvs", data, size);
  do_load_savefile(game, "/kvrruntime/saves/fz.kvs", 3);
  return 0;
}
