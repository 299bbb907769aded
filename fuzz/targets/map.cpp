// A map: its description, tile and passage files, parts of one input; the
// description names the other two (see the corpus).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/persist/map_list.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  const std::vector<std::string> parts = fuzz_parts(data, size, 3);
  fuzz_remove("data/maps");
  fuzz_put("data/maps/fz.cfg", parts[0]);
  fuzz_put("data/maps/fz.map", parts[1]);
  fuzz_put("data/maps/fz.pas", parts[2]);
  GetMaps();
  LoadMap("fz");
  return 0;
}
