// The unit graphics table: a type's description and a picture it may name
// ("fz.png"), parts of one input, built beside the media set's pictures and
// videos as a game start builds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/graphics/unit_graphics.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_unit_gfx_setup("fz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unit_gfx_setup setup = fuzz_unit_gfx_setup("fz");
  const std::vector<std::string> parts = fuzz_parts(data, size, 2);
  fuzz_put("kvmedia/units/fz/fz.cfg", parts[0]);
  fuzz_put("kvmedia/unitsgrp/fz.png", parts[1]);
  build_eunitsdb(setup, true);
  clear_eunitsdb();
  return 0;
}
