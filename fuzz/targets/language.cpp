// A language file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/persist/language_file.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  // The file must be in place before Loadlang, which takes no path or bytes of its own.
  fuzz_put("data/lng/rus.lng", data, size);
  Loadlang();
  return 0;
}
