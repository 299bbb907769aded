// The strip and sprite loaders over one picture file: the program's own
// (PNG, PCX or BMP through the image registry, remapped or quantised into
// the media set's palette, cut into frames and scaled to the tile) and the
// earlier game's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/graphics/first_game_loaders.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprites.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

namespace {

const std::string path = "/kvrruntime/fz/pic";

void load_sprites() {
  pallette3 pal{};
  for (ptypspr s : {LoadSprite8(path), LoadSprite8Pal(path, pal), LoadSpriteRemap(path), LoadFirstGameSprite(path, 32),
                    LoadFirstGameSpriteKeyed(path, 17), LoadFirstGameSpritePal(path)})
    sprite_delete(s);
}

void load_sets() {
  typuspr set;
  LoadSpriteStrip(path, &set, 64, 0);
  sprite_set_empty(&set);
  LoadSpriteStrip(path, &set, 128, 3);
  sprite_set_empty(&set);
  LoadFirstGameSpriteSet(path, &set, 128);
  sprite_set_empty(&set);
  LoadFirstGameShadowSet(path, &set, 32);
  sprite_set_empty(&set);
  LoadFirstGameSingleSet(path, &set);
  AddFirstGameFrame(path, &set, 9);
  sprite_set_empty(&set);
  shortvid8typ anim;
  LoadStripAnim(path, anim);
  FreeAnim(anim);
}

}  // namespace

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_media_set_ready();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("fz/pic", data, size);
  load_sprites();
  load_sets();
  return 0;
}
