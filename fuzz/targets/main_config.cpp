// The main configuration with its graphics blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/persist/main_config.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  fuzz_put("korvano.cfg", data, size);
  LoadSetup();
  return 0;
}
