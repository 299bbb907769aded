// PNG: the probes, the true-colour and the paletted loader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/png.h"

// Runs both PNG probes, then the true-colour and the paletted loader, on the same bytes. No result
// decides whether the next call runs, and each pixel buffer starts null so that freeing it needs
// no check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  png_probe_memory(data, size);
  png_probe_memory_paletted(data, size);
  int32_t w = 0, h = 0;
  crgba* rgba = nullptr;
  png_decode_memory_rgba(data, size, true, false, default_color_key, w, h, rgba, 0);
  std::free(rgba);
  uint8_t* indexed = nullptr;
  uint8_t palette[image_palette_bytes];
  png_decode_memory_indexed(data, size, false, false, default_color_key, w, h, indexed, palette, 0);
  std::free(indexed);
  return 0;
}
