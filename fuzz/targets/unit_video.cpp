// A unit's video as a game start loads it: once as an FLC of the videos
// folder, once as a file of the pictures folder (a strip, else an FLC), each
// named by a type's description.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/text/cp1251.h"
#include "frontend/graphics/unit_graphics.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_unit_gfx_setup("fzv");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unit_gfx_setup setup = fuzz_unit_gfx_setup("fzv");
  static const bool described = [] {
    fuzz_put("kvmedia/units/fzv/tank.cfg", std::string("Тип=tank\r\nФайлV=fz.flc\r\n"_cp));
    fuzz_put("kvmedia/units/fzv/scout.cfg", std::string("Тип=scout\r\nФайлV=fzv.dat\r\n"_cp));
    return true;
  }();
  (void)described;
  fuzz_put("kvmedia/flic/fz.flc", data, size);
  fuzz_put("kvmedia/unitsgrp/fzv.dat", data, size);
  build_eunitsdb(setup, true);
  clear_eunitsdb();
  return 0;
}
