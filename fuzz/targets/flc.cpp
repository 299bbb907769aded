// FLC animations: every frame decoded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/codecs/flc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shortvid8typ vid;
  flc_decode(data, size, 64, vid);
  for (shortvid8frmtyp& f : vid.frames) std::free(f.pixels);
  return 0;
}
