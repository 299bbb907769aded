/*
 * Manages the life of sprite records and works out which part of a sprite falls on a canvas. Freed
 * pixels and the loaded flag are reset together, so later calls see an unloaded record instead of
 * a dangling pointer. ClipSprite goes through sprite_ready, so asking to draw an unloaded sprite
 * may reload it first.
 */
#include "frontend/graphics/sprites.h"

#include <cstdlib>
#include <cstring>
#include <new>

ptypspr sprite_new(int32_t width, int32_t height) {
  ptypspr spr = new typspr;
  spr->pixels = sprite_pixels_new(width, height);
  spr->width = width;
  spr->height = height;
  spr->loaded = 1;
  return spr;
}

void sprite_delete(ptypspr spr) {
  if (!spr) return;
  std::free(spr->pixels);
  delete spr;
}

bool sprite_ready(ptypspr spr) {
  if (!spr) return false;
  if (!spr->loaded && !ReloadSprite(spr)) return false;
  return spr->pixels != nullptr;
}

bool ClipSprite(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, int32_t dst_bpp,
                int32_t src_bpp, sprite_clip& out) {
  out = sprite_clip{};
  if (!canvas || !sprite_ready(spr) || !canvas->pixels) return false;
  if (x <= -spr->width || x >= canvas->width || y <= -spr->height || y >= canvas->height)
    return false;
  // Columns cut off on the left: a sprite 10 wide at x = -3 skips 3 source columns, shows 7 and
  // starts at canvas column 0.
  int32_t left = x < 0 ? -x : 0;
  int32_t top = y < 0 ? -y : 0;
  int32_t w = spr->width - left;
  int32_t h = spr->height - top;
  int32_t dx = x < 0 ? 0 : x;
  int32_t dy = y < 0 ? 0 : y;
  // Trims the right side after the left, so a sprite wider than the canvas is cut on both.
  if (dx + w > canvas->width) w = canvas->width - dx;
  if (dy + h > canvas->height) h = canvas->height - dy;
  if (w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.dst_step = canvas->width * dst_bpp;
  out.src_step = spr->width * src_bpp;
  out.row_bytes = w * dst_bpp;
  out.dst = canvas->pixels + (static_cast<size_t>(dy) * canvas->width + dx) * dst_bpp;
  out.src = spr->pixels + (static_cast<size_t>(top) * spr->width + left) * src_bpp;
  return true;
}

ptypspr CopySprite(ptypspr spr) {
  if (!spr || !spr->loaded || !spr->pixels) return nullptr;
  ptypspr copy = new typspr(*spr);
  // The record copy brought the source's pointer along. It is cleared before allocating so that
  // the two records never own the same buffer.
  copy->pixels = nullptr;
  try {
    copy->pixels = sprite_pixels_new(spr->width, spr->height);
  } catch (...) {
    delete copy;
    throw;
  }
  std::memcpy(copy->pixels, spr->pixels, static_cast<size_t>(spr->width) * spr->height);
  copy->hot_x = 0;
  copy->hot_y = 0;
  return copy;
}

void FreeSpriteSet(ptypuspr set) {
  if (set && set->loaded) sprite_set_empty(set);
}

void sprite_set_empty(ptypuspr set) {
  if (!set) return;
  for (typspr& f : set->frames) ClearSprite(&f);
  set->frames.clear();
  set->count = 0;
  set->loaded = 0;
}

void FreeAnim(shortvid8typ& anim) {
  if (!anim.loaded) return;
  // The frame records do not free their pixels on clear, so this has to come first.
  for (shortvid8frmtyp& f : anim.frames) std::free(f.pixels);
  anim.frames.clear();
  anim.frame_count = anim.width = anim.height = anim.speed = 0;
  anim.loaded = 0;
}

void UnloadSprite(ptypspr spr) {
  if (!spr || !spr->loaded) return;
  std::free(spr->pixels);
  spr->pixels = nullptr;
  spr->loaded = 0;
}
