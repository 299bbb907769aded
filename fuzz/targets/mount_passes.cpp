// The start-up's mount passes over a program folder the input lays out: the
// archives at its root, in its data trees and in its maps folders, with
// folders and links that may lead back into themselves. The input's first
// part holds the folder's entries, one a line (fuzz_lay_tree; "p name k"
// gives a file the input's part k, e.g. an archive); no link leads out of
// the folder. The passes run afresh on every input, as at a first start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/persist/core_startup.h"
#include "foundation/text/prog_dir.h"
#include "foundation/vfs/vfs.h"
#include "fuzz/support/fuzz_files.h"

namespace {

constexpr size_t entries_max = 32;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = fuzz_parts(data, size, 5);
  const std::string folder = fuzz_folder() + "prog/";
  vfs_shutdown();
  fuzz_remove("prog");
  fuzz_put("prog/kvr.log", std::string());
  fuzz_lay_tree("prog/", fuzz_lines(parts[0], entries_max), parts, folder, false);
  prog_dir = folder;
  MountFileSystems();
  MountMapArchives();
  vfs_list_dir("/kvrruntime/*", vfs_kinds_all, 0);
  vfs_list_dir("/kvrruntime/data/*", vfs_kinds_all, 0);
  return 0;
}
