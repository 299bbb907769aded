// Base64 decode into exactly the room the decoder asks for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = static_cast<uint32_t>(size);
  std::vector<uint8_t> out(3 * (length / 4) + 1);
  base64_decode(reinterpret_cast<const char*>(data), length, out.data());
  return 0;
}
