// The interface layout "basis.rc" of the default interface.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/platform/services/layout.h"
#include "frontend/platform/services/settings.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  DefaultSetup();
  // The bytes replace the last input's layout; LoadInt takes no argument, so settings and file
  // must both be in place before it runs.
  fuzz_put("kvmedia/int/default/basis.rc", data, size);
  LoadInt();
  return 0;
}
