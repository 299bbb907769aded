// A unit set: its "uniset.cfg" and two unit files, parts of one input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/persist/unit_sets.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  const std::vector<std::string> parts = fuzz_parts(data, size, 3);
  fuzz_remove("data/unitset");
  fuzz_put("data/unitset/fz/uniset.cfg", parts[0]);
  fuzz_put("data/unitset/fz/units/a.cfg", parts[1]);
  fuzz_put("data/unitset/fz/units/b.cfg", parts[2]);
  kv_assign(game.rules.unit_set, "fz");
  LoadUnitsDB();
  return 0;
}
