// A first-game saved game imported onto a planet of the default data set: the
// parse, its checks and the units, players and map written into the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/persist/first_game_import.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_data_set_records();
  return 0;
}

// Every input imports into a fresh game; the sets are read only once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_game();
  fuzz_put("saves/fz.hot", data, size);
  do_load_korvan_savefile(game, "/kvrruntime/saves/fz.hot", 3);
  return 0;
}
