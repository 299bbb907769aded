// The interface palette ("korvan.pal") read as the interface load reads it,
// then used: the colour tables built from it and pictures of the media set
// remapped into it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/graphics/first_game_loaders.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprites.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_media_set_ready();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("kvmedia/grp/korvan.pal", data, size);
  LoadGamePalette(graph_setup{});
  BuildColorTables();
  for (ptypspr s : {LoadSpriteRemap("/kvrruntime/kvmedia/grp/icons.png"),
                    LoadSpriteRemap("/kvrruntime/kvmedia/unitsgrp/tank_i.png"),
                    LoadFirstGameSpritePal("/kvrruntime/korvan/barfuel")})
    sprite_delete(s);
  return 0;
}
