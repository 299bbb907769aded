/*
 * Fills the shared GUI strips with flat-coloured frames, empties them again, and makes single flat
 * pictures. Filling empties each strip first, so a second call replaces the frames instead of
 * adding to them.
 */
#include "gui_pictures.h"

#include <cstring>

#include "frontend/graphics/gui_assets.h"

void fill_gui_strips(int32_t frames, int32_t w, int32_t h, uint8_t (*colour)(int32_t strip, int32_t frame)) {
  for (int32_t s = 0; s < gui_strip_count; ++s) {
    typuspr& set = gui_strips[static_cast<size_t>(s)];
    sprite_set_empty(&set);
    for (int32_t f = 0; f < frames; ++f) {
      typspr t;
      t.pixels = sprite_pixels_new(w, h);
      std::memset(t.pixels, colour(s, f), static_cast<size_t>(w * h));
      t.width = w;
      t.height = h;
      t.loaded = 1;
      // The stored copy keeps the pixel pointer, so the buffer stays reachable through the strip.
      set.frames.push_back(t);
    }
    set.count = frames;
    set.loaded = 1;
  }
}

void clear_gui_strips() {
  for (typuspr& s : gui_strips) sprite_set_empty(&s);
}

ptypspr flat_picture(int32_t w, int32_t h, uint8_t colour) {
  ptypspr spr = sprite_new(w, h);
  std::memset(spr->pixels, colour, static_cast<size_t>(w * h));
  return spr;
}
