/*
 * Turns picture files into sprites, sprite sets and animations whose pixels are 8-bit indices. The
 * remapping picture loaders share load_in_game_palette, which tries an indexed decode and then a
 * true-colour one; LoadSprite8 and LoadSprite8Pal keep the stored indices. Refusals noted by the
 * image registry are cleared before a picture load and read after a failed one, so the log names
 * the right file. Strips are decoded whole, then copied frame by frame into buffers of their own.
 */
#include "frontend/graphics/registry_loaders.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/codecs/image_registry.h"
#include "foundation/vfs/vfs_files.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/sprite_transforms.h"

namespace {

std::string size_text(int64_t w, int64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// Drops what an earlier load left noted, so that a refusal is told for the
// file that met it.
void forget_refusal() {
  int64_t w = 0, h = 0;
  image_take_refusal(w, h);
}

// A picture that is there and gave nothing is named in the log: refused
// for its size, or damaged (or of a kind its use cannot take).
void tell_not_loaded(const std::string& path) {
  int64_t w = 0, h = 0;
  if (image_take_refusal(w, h)) {
    // The bound is the one in force now, so this has to run before load_within puts the former
    // bound back.
    const image_bound& b = image_current_bound();
    graphics_trace(gfx_tag, path + ": picture of " + size_text(w, h) + " refused, its use needs at most " +
                                size_text(b.width, b.height));
  } else if (vfs_exists(path)) {
    trace_damaged(path, "picture");
  }
}

// An 8-bit picture (std::malloc buffer) in game_palette; nil when the file
// decodes neither way.
uint8_t* load_in_game_palette(const std::string& path, int32_t& w, int32_t& h) {
  forget_refusal();
  uint8_t* idx = nullptr;
  pallette3 pal{};
  if (load_image_indexed_rgbpal(path, w, h, idx, pal, 0)) {
    // swap 0 matches pal's entries byte for byte with those of game_palette.
    RemapPalette(idx, w, h, pal, game_palette, 0);
    return idx;
  }
  crgba* rgba = nullptr;
  if (!load_image_rgba_magenta(path, w, h, rgba, 0)) {
    tell_not_loaded(path);
    return nullptr;
  }
  // The owner releases the true-colour buffer also when QuantizeRGBA throws std::bad_alloc.
  image_buffer<crgba> owner(rgba);
  uint8_t* out = nullptr;
  QuantizeRGBA(rgba, out, w, h, game_palette);
  return out;
}

// A loaded single sprite over a decoded buffer (taken over).
ptypspr single_sprite(uint8_t* pixels, int32_t w, int32_t h, const std::string& path,
                      int32_t reload_mode) {
  ptypspr spr = new typspr;
  spr->pixels = pixels;
  spr->width = w;
  spr->height = h;
  spr->hot_x = w / 2;
  spr->hot_y = h / 2;
  spr->kind = 1;
  spr->loaded = 1;
  // ReloadSprite finds the file and the loader again from these two fields.
  spr->source_name = path;
  spr->reload_mode = reload_mode;
  return spr;
}

ptypspr load_sprite8(const std::string& path, pallette3& pal) {
  forget_refusal();
  int32_t w = 0, h = 0;
  uint8_t* idx = nullptr;
  if (!load_image_indexed_rgbpal(path, w, h, idx, pal, 0)) {
    tell_not_loaded(path);
    return nullptr;
  }
  return single_sprite(idx, w, h, path, reload_sprite8);
}

}  // namespace

strip_cut strip_frames(int32_t w, int32_t h, int32_t given, bool anim) {
  strip_cut cut;
  if (given > 0) {
    cut.frames = given;
  } else {
    // Wide integers keep 32 * w from overflowing.
    int64_t ww = w, hh = h;
    cut.frames = 1;
    // Later rules override earlier ones. A 64 x 256 strip first gets 8 frames, then 4 when anim is
    // false, but stays at 8 for an animation; 64 x 1024 gives 16 either way.
    if (hh >= 2 * ww) cut.frames = 8;
    if (hh == 16 * ww) cut.frames = 16;
    if (!anim && hh == 4 * ww) cut.frames = 4;
    if (!anim && hh == 32 * ww) cut.frames = 32;
  }
  // The division drops leftover rows: 100 rows in 3 frames give 33 each. Fewer rows than frames
  // give 0, which callers must reject.
  cut.frame_height = h / cut.frames;
  return cut;
}

ptypspr LoadSprite8(const std::string& path) {
  return gfx_guard<ptypspr>("LoadSprite8", nullptr, [&] {
    pallette3 pal{};
    return load_sprite8(path, pal);
  }, path);
}

ptypspr LoadSprite8Pal(const std::string& path, pallette3& pal) {
  return gfx_guard<ptypspr>("LoadSprite8Pal", nullptr, [&] {
    ptypspr spr = load_sprite8(path, pal);
    if (spr) spr->hot_x = spr->hot_y = 0;
    return spr;
  }, path);
}

ptypspr LoadSpriteRemap(const std::string& path) {
  return gfx_guard<ptypspr>("LoadSpriteRemap", nullptr, [&]() -> ptypspr {
    int32_t w = 0, h = 0;
    uint8_t* px = load_in_game_palette(path, w, h);
    return px ? single_sprite(px, w, h, path, reload_remap) : nullptr;
  }, path);
}

void LoadSpriteStrip(const std::string& path, ptypuspr set, int32_t tile_size, int32_t frame_count) {
  if (!set) return;
  gfx_guard_void("LoadSpriteStrip", [&] {
    // Emptying comes first, so a failed load leaves no frames of an earlier one behind.
    sprite_set_empty(set);
    int32_t w = 0, h = 0;
    image_buffer<uint8_t> px(load_in_game_palette(path, w, h));
    if (!px || frame_count < 0) return;
    strip_cut cut = strip_frames(w, h, frame_count, false);
    if (cut.frame_height <= 0) {
      trace_damaged(path, "strip of " + std::to_string(cut.frames) + " frames (" + size_text(w, h) + ")");
      return;
    }
    set->frames.resize(static_cast<size_t>(cut.frames));
    set->count = cut.frames;
    size_t frame_bytes = static_cast<size_t>(w) * cut.frame_height;
    for (int32_t i = 0; i < cut.frames; ++i) {
      typspr& f = set->frames[i];
      f.pixels = sprite_pixels_new(w, cut.frame_height);
      // Frame i starts i * frame_bytes into the strip: with frames of 64 x 32 pixels, frame 2
      // begins at byte 4096.
      std::memcpy(f.pixels, px.get() + i * frame_bytes, frame_bytes);
      f.width = w;
      f.height = cut.frame_height;
      f.hot_x = w / 2;
      f.hot_y = cut.frame_height / 2;
      f.kind = 1;
      f.loaded = 1;
      // Scaling works on the filled record, so size, pixels and hot spot have to be set before it.
      ScaleSpriteToTile(&f, tile_size);
    }
    set->loaded = 1;
  }, path);
}

void LoadStripAnim(const std::string& path, shortvid8typ& anim) {
  gfx_guard_void("LoadStripAnim", [&] {
    FreeAnim(anim);
    // Stays 0 on both early returns below; it becomes 1 only once the frames are copied.
    anim.loaded = 0;
    int32_t w = 0, h = 0;
    image_buffer<uint8_t> px(load_in_game_palette(path, w, h));
    if (!px) return;
    strip_cut cut = strip_frames(w, h, 0, true);
    if (cut.frame_height <= 0) return;
    size_t frame_bytes = static_cast<size_t>(w) * cut.frame_height;
    anim.frames.assign(static_cast<size_t>(cut.frames), shortvid8frmtyp{});
    for (int32_t i = 0; i < cut.frames; ++i) {
      anim.frames[i].pixels = sprite_pixels_new(w, cut.frame_height);
      std::memcpy(anim.frames[i].pixels, px.get() + i * frame_bytes, frame_bytes);
    }
    anim.frame_count = cut.frames;
    anim.width = w;
    anim.height = cut.frame_height;
    anim.speed = 47;
    anim.loaded = 1;
  }, path);
}

void LoadFlcAnim(const std::string& path, const flc_limits& limits, shortvid8typ& anim) {
  flc_read(path, limits, anim);
  if (!anim.loaded) {
    // A missing file is passed over in silence; one that exists is reported.
    if (vfs_exists(path))
      trace_damaged(path, "animation (or one larger than " + size_text(limits.width, limits.height) + ")");
    return;
  }
  const auto* pal = reinterpret_cast<const crgb*>(anim.palette);
  // The pixels are rewritten in place. swap 1 is needed because this palette is stored red, green,
  // blue; frames without pixels are skipped.
  for (auto& f : anim.frames)
    if (f.pixels != nullptr) RemapPalette(f.pixels, anim.width, anim.height, pal, game_palette, 1);
}
