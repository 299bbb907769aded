// The four first-game image formats: picture, image, sprite and shadow sets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/graphics/first_game_formats.h"
#include "frontend/graphics/sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t w = 0, h = 0;
  uint8_t* pixels = nullptr;
  pallette3 palette{};
  // On success the pixels belong to the caller, who releases them with free.
  if (decode_first_game_picture(data, size, w, h, pixels, palette)) std::free(pixels);
  // Reset so that the second decoder does not start with the freed pointer.
  pixels = nullptr;
  if (decode_first_game_image(data, size, w, h, pixels)) std::free(pixels);
  for (int32_t kind : {first_game_sprite_kind, first_game_shadow_kind}) {
    typuspr set;
    decode_first_game_frames(data, size, kind, set);
    // The decoder's answer is ignored, so the set is emptied after success and failure alike.
    sprite_set_empty(&set);
  }
  return 0;
}
