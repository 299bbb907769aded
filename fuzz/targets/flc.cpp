// FLC animations: every frame decoded, with no frame limit of the caller's
// (the interface animation and the unit videos are read so).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/codecs/flc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shortvid8typ vid;
  flc_decode(data, size, INT32_MAX, vid);
  for (shortvid8frmtyp& f : vid.frames) std::free(f.pixels);
  return 0;
}
