// The own-archive device: the input mounted as an archive, every entry listed,
// opened and read to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/vfs/vfs.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("input.bin", data, size);
  if (vfs_mount("/kvrruntime/input.bin", "/kvrruntime/m", "vemo", false)) fuzz_read_tree("/kvrruntime/m/");
  fuzz_fresh_mounts();
  return 0;
}
