// PCX: the probe and the paletted decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/pcx.h"

// Runs the PCX probe and then the paletted decoder on the same bytes; the probe's answer is
// ignored, so the decoder also sees input the probe refuses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pcx_probe_memory_paletted(data, size);
  int32_t w = 0, h = 0;
  uint8_t* indexed = nullptr;
  uint8_t palette[image_palette_bytes];
  pcx_decode_memory_indexed(data, size, false, false, default_color_key, w, h, indexed, palette, 0);
  std::free(indexed);
  return 0;
}
