// The scan that builds the saved-games list: an own save in the save folder,
// one in its "onserver" folder and a first-game save, parts of one input, read
// beside the default data set as the list reads them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/persist/save_list.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// The sets load before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_data_set_records();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The sets are read only once; the save folder holds this input's files alone.
  fuzz_remove("data/save");
  const std::vector<std::string> parts = fuzz_parts(data, size, 3);
  fuzz_put("data/save/a.kvs", parts[0]);
  fuzz_put("data/save/onserver/b.kvs", parts[1]);
  fuzz_put("data/save/c.hot", parts[2]);
  LoadGame("", 0);
  return 0;
}
