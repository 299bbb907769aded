// 8-bit sprites and canvases. A typspr is a width x height block of palette
// indices, rows packed without padding; the same record is a sprite when drawn
// and a canvas when drawn into (the screen is one). A typuspr is an ordered set
// of frames that own their pixels. Pixel buffers come from std::malloc and are
// owned by their record; heap records (ptypspr) are owned by whoever stores
// the pointer and go with sprite_delete. Every operation does nothing (false,
// nil) for a missing or unloaded record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/codecs/flc.h"
#include "frontend/graphics/canvas_record.h"

struct typuspr {
  std::vector<typspr> frames;
  int32_t count = 0;
  uint8_t loaded = 0;
};
using ptypuspr = typuspr*;

// A new loaded heap sprite of that size, pixels zero-filled, hot spot (0, 0).
ptypspr sprite_new(int32_t width, int32_t height);
// Frees the pixels and the record; nil is ignored.
void sprite_delete(ptypspr spr);

// What ClipSprite hands a blitter: start addresses, the visible size, the row
// steps in bytes and the bytes to copy per row.
struct sprite_clip {
  uint8_t* dst = nullptr;
  uint8_t* src = nullptr;
  int32_t width = 0, height = 0;
  int32_t dst_step = 0, src_step = 0, row_bytes = 0;
};

// True when any of spr placed with its top-left at (x, y) is visible on the
// canvas; reloads an unloaded sprite first. Nothing visible (or an empty
// visible part) gives false.
bool ClipSprite(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, int32_t dst_bpp,
                int32_t src_bpp, sprite_clip& out);

// True when spr has pixels, reloading it first when it is unloaded.
bool sprite_ready(ptypspr spr);

// A new heap sprite with its own copy of the pixels and the same fields but
// the hot spot, which is (0, 0).
ptypspr CopySprite(ptypspr spr);
// Frees every frame of a loaded set and empties it.
void FreeSpriteSet(ptypuspr set);
// Frees every frame's pixels, loaded or not, and leaves the set empty and
// not loaded (a failed load may leave frames in a set that is not loaded).
void sprite_set_empty(ptypuspr set);
// Frees every frame of a loaded animation and empties it.
void FreeAnim(shortvid8typ& anim);
// Frees the pixels, keeping what ReloadSprite needs.
void UnloadSprite(ptypspr spr);
// True when the pixels were brought back from source_name (at the target
// size when the sprite had been resized, and only at the record's size).
bool ReloadSprite(ptypspr spr);
