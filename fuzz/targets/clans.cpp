// The clans file of a unit set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/persist/clans_file.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  fuzz_put("data/unitset/fz/clans.cfg", data, size);
  // The set name must match the folder written above, and is assigned after fuzz_fresh_records,
  // which clears the game record holding it.
  kv_assign(game.rules.unit_set, "fz");
  LoadClans();
  return 0;
}
