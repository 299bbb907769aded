#include "frontend/graphics/canvas_record.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/platform.h"

uint8_t* sprite_pixels_new(int64_t width, int64_t height) {
  size_t n = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 1;
  // Mapped first, then cleared: calloc clears reused memory itself, a fault
  // a page, before the pages could be mapped in one call.
  void* p = std::malloc(n);
  if (!p) throw std::bad_alloc();
  plat_prefault(p, n);
  std::memset(p, 0, n);
  return static_cast<uint8_t*>(p);
}

void ClearSprite(ptypspr spr) {
  if (!spr) return;
  std::free(spr->pixels);
  spr->pixels = nullptr;
  spr->kind = spr->width = spr->height = spr->hot_x = spr->hot_y = 0;
  spr->loaded = 0;
  spr->reload_mode = spr->rescale_mode = 0;
}
