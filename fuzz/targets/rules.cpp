// The rules file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/persist/rules_file.h"
#include "fuzz/support/fuzz_files.h"

// Stores the input as the rules file over fresh records, which must happen before LoadRules reads
// it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  fuzz_put("data/rules.cfg", data, size);
  LoadRules();
  return 0;
}
