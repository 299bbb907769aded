// Packs a host folder into an archive of the own format:
//   vemo_pack FOLDER ARCHIVE [NAME]
// Names are stored in lower case, as the file system looks them up.
#include <cstdio>
#include <string>

#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vemo_writer.h"
#include "foundation/vfs/vfs.h"
#include "platform/platform.h"

static bool write_out(const std::string& path, const std::string& bytes) {
  int fd = plat_file_open(path, plat_open_mode::create);
  if (fd < 0) return false;
  bool ok = plat_file_write(fd, bytes.data(), static_cast<int64_t>(bytes.size())) == static_cast<int64_t>(bytes.size());
  return plat_file_close(fd) && ok;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: vemo_pack FOLDER ARCHIVE [NAME]\n");
    return 2;
  }
  vemo_node tree = vemo_tree();
  bool ok = vfs_register_device(fs_hostfs, false) && vfs_mount(argv[1], "/src", "hostfs", false) &&
            vemo_add_folder(tree, "", "/src");
  std::string bytes = ok ? vemo_pack(tree, vemo_default_block, argc == 4 ? argv[3] : "") : std::string();
  ok = ok && write_out(argv[2], bytes);
  vfs_shutdown();
  if (!ok) {
    std::fprintf(stderr, "vemo_pack: cannot pack %s into %s\n", argv[1], argv[2]);
    return 1;
  }
  std::printf("%s: %zu bytes\n", argv[2], bytes.size());
  return 0;
}
