// The key/value parser with every mode the readers use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/text/kv_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = static_cast<uint32_t>(size);
  parse_text(data, length, 0, '=', true);
  parse_text(data, length, 1, '=', false);
  parse_text(data, length, 0, ':', false);
  return 0;
}
