// A first-game saved game: its layout read and every cell asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/persist/first_game_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  saveorec s;
  if (read_first_game_save(s, data, size))
    for (int32_t y = 0; y < first_game_side; ++y)
      for (int32_t x = 0; x < first_game_side; ++x) first_game_cell(s, x, y);
  free_first_game_save(s);
  return 0;
}
