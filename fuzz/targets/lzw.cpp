// LZW expand into a buffer of up to 1 MiB, its size taken from the first byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/codecs/lzw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t room = uint32_t{1} << (data[0] % 21);
  std::vector<uint8_t> out(room);
  lzw_expand(data + 1, out.data(), static_cast<uint32_t>(size - 1), room);
  return 0;
}
