/*
 * Turns files of the earlier game into sprites and sprite sets. Single pictures pass through
 * load_single, which tries the picture format and then the plain image; multi-frame files pass
 * through load_frames_file. The public loaders add keying, tile scaling and set bookkeeping on
 * top, under a guard that reports an exception instead of letting it out. Set loaders record
 * success in the set's loaded flag.
 */
#include "frontend/graphics/first_game_loaders.h"

#include <cstdlib>

#include "foundation/vfs/vfs_files.h"
#include "frontend/graphics/first_game_formats.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/sprite_transforms.h"

namespace {

// A picture or else a plain image into a fresh single frame (kind 1, the
// centred hot spot); `remap` brings a picture's palette into game_palette.
bool load_single(const std::string& path, bool remap, typspr& f) {
  // The frame f is written only after a reader has succeeded, so a failed read leaves it as it
  // was. On success it takes over the malloc'ed pixel buffer. A 33 x 20 picture gets the hot spot
  // 16, 10.
  int32_t w = 0, h = 0;
  uint8_t* px = nullptr;
  pallette3 pal{};
  if (ReadFirstGamePicture(path, w, h, px, pal)) {
    // Only a picture carries a palette to remap from; a plain image's indices go through
    // unchanged.
    if (remap) RemapPalette(px, w, h, pal, game_palette, 0);
  } else if (!ReadFirstGameImage(path, w, h, px)) {
    // A file that exists but fits neither format is logged; an absent one fails silently.
    if (vfs_exists(path)) trace_damaged(path, "picture");
    return false;
  }
  f.pixels = px;
  f.width = w;
  f.height = h;
  f.hot_x = w / 2;
  f.hot_y = h / 2;
  f.kind = 1;
  f.loaded = 1;
  return true;
}

void clear_key(typspr& f, uint8_t key) {
  // Key 0 would only turn 0 into 0, so it doubles as "no key".
  if (key == 0) return;
  size_t n = static_cast<size_t>(f.width) * f.height;
  for (size_t i = 0; i < n; ++i)
    if (f.pixels[i] == key) f.pixels[i] = 0;
}

ptypspr load_sprite(const std::string& path, bool remap, int32_t reload_mode) {
  ptypspr spr = new typspr;
  if (!load_single(path, remap, *spr)) {
    delete spr;
    return nullptr;
  }
  spr->source_name = path;
  spr->reload_mode = reload_mode;
  return spr;
}

void load_frames_file(const std::string& path, ptypuspr set, int32_t tile_size, bool shadows) {
  if (!set) return;
  gfx_guard_void(shadows ? "LoadFirstGameShadowSet" : "LoadFirstGameSpriteSet", [&] {
    bool ok = shadows ? ReadFirstGameShadows(path, *set) : ReadFirstGameSprites(path, *set);
    if (!ok && vfs_exists(path)) trace_damaged(path, shadows ? "shadow set" : "sprite set");
    // The scaling also covers frames decoded before a fault; they stay in the set, but loaded is
    // then 0.
    for (typspr& f : set->frames) ScaleSpriteToTile(&f, tile_size);
    set->loaded = ok ? 1 : 0;
  }, path);
}

}  // namespace

ptypspr LoadFirstGameSprite(const std::string& path, int32_t tile_size) {
  return gfx_guard<ptypspr>("LoadFirstGameSprite", nullptr, [&] {
    ptypspr spr = load_sprite(path, false, reload_first_game);
    ScaleSpriteToTile(spr, tile_size);
    return spr;
  }, path);
}

ptypspr LoadFirstGameSpriteKeyed(const std::string& path, uint8_t key) {
  return gfx_guard<ptypspr>("LoadFirstGameSpriteKeyed", nullptr, [&] {
    ptypspr spr = load_sprite(path, false, reload_first_game_key);
    if (spr) clear_key(*spr, key);
    return spr;
  }, path);
}

ptypspr LoadFirstGameSpritePal(const std::string& path) {
  return gfx_guard<ptypspr>("LoadFirstGameSpritePal", nullptr,
                            [&] { return load_sprite(path, true, reload_first_game_pal); }, path);
}

void AddFirstGameFrame(const std::string& path, ptypuspr set, uint8_t key) {
  if (!set) return;
  gfx_guard_void("AddFirstGameFrame", [&] {
    // A loaded set is extended, any other starts afresh, so consecutive calls gather frames in
    // call order while each one succeeds.
    if (!set->loaded) sprite_set_empty(set);
    set->frames.emplace_back();
    set->count = static_cast<int32_t>(set->frames.size());
    typspr& f = set->frames.back();
    if (!load_single(path, false, f)) {
      set->loaded = 0;
      return;
    }
    clear_key(f, key);
    set->loaded = 1;
  }, path);
}

void LoadFirstGameFrames(const std::string& prefix, int32_t first, int32_t last, ptypuspr set,
                         int32_t tile_size) {
  if (!set) return;
  gfx_guard_void("LoadFirstGameFrames", [&] {
    sprite_set_empty(set);
    if (last < first) return;
    // Both ends count: first 1 and last 5 give five slots, for prefix1 to prefix5. A failure at
    // one of them leaves the later slots without pixels.
    set->frames.resize(static_cast<size_t>(last - first) + 1);
    set->count = static_cast<int32_t>(set->frames.size());
    for (int32_t i = 0; i < set->count; ++i) {
      typspr& f = set->frames[i];
      if (!load_single(prefix + std::to_string(first + i), false, f)) return;
      ScaleSpriteToTile(&f, tile_size);
    }
    set->loaded = 1;
  }, prefix);
}

void LoadFirstGameSpriteSet(const std::string& path, ptypuspr set, int32_t tile_size) {
  load_frames_file(path, set, tile_size, false);
}

void LoadFirstGameShadowSet(const std::string& path, ptypuspr set, int32_t tile_size) {
  load_frames_file(path, set, tile_size, true);
}

void LoadFirstGameSingleSet(const std::string& path, ptypuspr set) {
  if (!set) return;
  gfx_guard_void("LoadFirstGameSingleSet", [&] {
    sprite_set_empty(set);
    set->frames.resize(1);
    set->count = 1;
    set->loaded = load_single(path, false, set->frames[0]) ? 1 : 0;
  }, path);
}
