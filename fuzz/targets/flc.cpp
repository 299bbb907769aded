// FLC animations, read within the limits the program reads them with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/codecs/flc.h"
#include "frontend/graphics/registry_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const flc_limits& limits : {saveload_anim_limits, unit_video_limits}) {
    shortvid8typ vid;
    flc_decode(data, size, limits, vid);
    for (shortvid8frmtyp& f : vid.frames) std::free(f.pixels);
  }
  return 0;
}
