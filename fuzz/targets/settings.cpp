// The front end's settings block as the main configuration hands it over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/system_record.h"
#include "frontend/platform/services/settings.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  DefaultSetup();
  grcfgrec& block = sysrec.graphics_blocks.emplace_back();
  kv_assign(block.name, "vke");
  block.data.assign(reinterpret_cast<const char*>(data), size);
  block.length = static_cast<int32_t>(size);
  VKE_LoadSetup();
  return 0;
}
