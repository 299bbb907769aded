// Raw DEFLATE into a buffer of up to 1 MiB, its size taken from the first byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/vfs/inflate_raw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t room = size_t{1} << (data[0] % 21);
  std::vector<uint8_t> out(room);
  size_t produced = 0, consumed = 0;
  inflate_raw(data + 1, size - 1, out.data(), out.size(), &produced, &consumed);
  return 0;
}
