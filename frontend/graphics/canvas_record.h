// The canvas record: the screen, the field canvases and every sprite are one
// typspr (frontend/graphics/sprites.h has the operations on them). Its pixel
// buffer comes from std::malloc and is owned by the record.
#pragma once

#include <cstdint>
#include <string>

// How ReloadSprite brings the pixels of an unloaded sprite back.
enum : int32_t {
  reload_none = 0,            // frames, canvases, copies
  reload_first_game = 1,      // LoadFirstGameSprite(name, 64)
  reload_first_game_key = 2,  // not reloadable
  reload_first_game_pal = 3,  // LoadFirstGameSpritePal(name)
  reload_sprite8 = 4,         // LoadSprite8(name)
  reload_remap = 6,           // LoadSpriteRemap(name)
};

struct typspr {
  uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t hot_x = 0, hot_y = 0;
  int32_t kind = 0;  // 1 single picture, 0 first-game set frame, 3 shadow frame
  uint8_t loaded = 0;
  std::string source_name;  // virtual path for reloading; empty for frames and canvases
  int32_t reload_mode = reload_none;
  int32_t rescale_mode = 0;  // 0 none, 1 resized (repeated on reload), 2 fitted into 112x112
  int32_t target_width = 0, target_height = 0;
};
using ptypspr = typspr*;

// A zero-filled buffer of width x height bytes (std::malloc; throws
// std::bad_alloc), a large one's pages mapped at once (plat_prefault): every
// caller fills it next. Sizes below 1 give a one-byte buffer.
uint8_t* sprite_pixels_new(int64_t width, int64_t height);
// Frees the pixels and zeroes the record but its name and target size.
void ClearSprite(ptypspr spr);
