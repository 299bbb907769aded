#include "foundation/codecs/image_registry.h"

#include <vector>

namespace {

std::vector<grfmt_rec> image_formats;

}  // namespace

bool image_size_ok(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= image_max_pixels && height <= image_max_pixels &&
         width * height <= image_max_pixels;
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
