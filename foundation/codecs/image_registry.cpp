/*
 * Keeps two pieces of shared state: the list of format records and the size bound with its last
 * refusal. A load checks that the name exists, walks the list and returns whatever the first
 * usable record's loader gives, so registration has to come before loading. The magenta and rgbpal
 * variants all end in the two general loaders. The size check reads the bound and holds a refused
 * size until it is taken.
 */
#include "foundation/codecs/image_registry.h"

#include <vector>

#include "foundation/vfs/vfs.h"
#include "platform/platform.h"

namespace {

std::vector<grfmt_rec> image_formats;
image_bound bound_in_force;
bool refusal_noted = false;
int64_t refused_width = 0, refused_height = 0;

}  // namespace

bool image_size_ok(int64_t width, int64_t height) {
  // Each side is tested before the product so that the multiplication cannot overflow: both are
  // then at most 2^26, the product at most 2^52. 8192 x 8192 just passes.
  return width > 0 && height > 0 && width <= image_max_pixels && height <= image_max_pixels &&
         width * height <= image_max_pixels;
}

// A refusal already noted stays pending across a change of bound.
image_bound image_set_bound(const image_bound& bound) {
  const image_bound before = bound_in_force;
  bound_in_force = bound;
  return before;
}

const image_bound& image_current_bound() { return bound_in_force; }

bool image_decode_size_ok(int64_t width, int64_t height) {
  if (!image_size_ok(width, height)) return false;
  if (width <= bound_in_force.width && height <= bound_in_force.height) return true;
  // A newer refusal overwrites one not yet taken.
  refusal_noted = true;
  refused_width = width;
  refused_height = height;
  return false;
}

bool image_take_refusal(int64_t& width, int64_t& height) {
  if (!refusal_noted) return false;
  refusal_noted = false;
  width = refused_width;
  height = refused_height;
  return true;
}

void* image_alloc(size_t n) {
  void* p = std::malloc(n);
  // std::malloc may give null for n == 0, which would throw here; image_new therefore asks for at
  // least 1 byte.
  if (!p) throw std::bad_alloc();
  plat_prefault(p, n);
  return p;
}

void image_apply_key(crgba* pixels, size_t n, const crgb& key) {
  for (size_t i = 0; i < n; ++i)
    if (pixels[i].b == key.b && pixels[i].g == key.g && pixels[i].r == key.r) pixels[i].a = 0;
}

void register_image_format(grfmt_probe_fn probe_paletted, grfmt_probe_fn probe,
                           grfmt_load_indexed_fn load_indexed, grfmt_load_rgba_fn load_rgba,
                           grfmt_probe_memory_fn probe_memory_paletted,
                           grfmt_probe_memory_fn probe_memory,
                           grfmt_decode_indexed_fn decode_memory_indexed,
                           grfmt_decode_rgba_fn decode_memory_rgba) {
  // Slots are filled by name because both probes of a pair share one type, so a swap would still
  // compile.
  grfmt_rec r;
  r.probe = probe;
  r.probe_paletted = probe_paletted;
  r.load_rgba = load_rgba;
  r.load_indexed = load_indexed;
  r.probe_memory = probe_memory;
  r.probe_memory_paletted = probe_memory_paletted;
  r.decode_memory_rgba = decode_memory_rgba;
  r.decode_memory_indexed = decode_memory_indexed;
  image_formats.push_back(r);
}

void image_formats_release() { image_formats.clear(); }

bool image_probe_any(const std::string& name) {
  for (const grfmt_rec& f : image_formats)
    if ((f.probe && f.probe(name)) || (f.probe_paletted && f.probe_paletted(name))) return true;
  return false;
}

crgba* load_image_rgba(const std::string& name, int32_t& width, int32_t& height, const crgb& key,
                       crgba*& pixels, int32_t extra) {
  crgb k = key;
  pixels = nullptr;
  if (!vfs_exists(name)) return nullptr;
  // A record whose probe accepts but whose loader slot is empty is passed over and the walk goes
  // on. When none fits, width and height keep their old values.
  for (const grfmt_rec& f : image_formats)
    if (f.probe && f.probe(name) && f.load_rgba)
      return f.load_rgba(name, true, true, k, width, height, pixels, extra);
  return nullptr;
}

uint8_t* load_image_indexed(const std::string& name, int32_t& width, int32_t& height,
                            const crgb& key, uint8_t*& pixels, uint8_t* palette, int32_t extra) {
  crgb k = key;
  pixels = nullptr;
  if (!vfs_exists(name)) return nullptr;
  for (const grfmt_rec& f : image_formats)
    if (f.probe_paletted && f.probe_paletted(name) && f.load_indexed)
      return f.load_indexed(name, true, true, k, width, height, pixels, palette, extra);
  return nullptr;
}

crgba* load_image_rgba_magenta(const std::string& name, int32_t& width, int32_t& height,
                               crgba*& pixels, int32_t extra) {
  return load_image_rgba(name, width, height, default_color_key, pixels, extra);
}

uint8_t* load_image_indexed_magenta(const std::string& name, int32_t& width, int32_t& height,
                                    uint8_t*& pixels, uint8_t* palette, int32_t extra) {
  return load_image_indexed(name, width, height, default_color_key, pixels, palette, extra);
}

uint8_t* load_image_indexed_rgbpal(const std::string& name, int32_t& width, int32_t& height,
                                   uint8_t*& pixels, pallette3& pal, int32_t extra) {
  // Zeroed first, since load_image_indexed returns without touching the palette when no record
  // fits.
  uint8_t palette[image_palette_bytes] = {};
  uint8_t* result = load_image_indexed_magenta(name, width, height, pixels, palette, extra);
  // Drops each entry's fourth byte: entry 2 takes bytes 8, 9 and 10 and skips 11.
  for (size_t i = 0; i < 256; ++i) pal[i] = {palette[4 * i], palette[4 * i + 1], palette[4 * i + 2]};
  return result;
}
