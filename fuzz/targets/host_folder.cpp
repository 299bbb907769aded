// The host-folder device over a folder the input lays out: its name matching
// (letter case ignored, an exact match first), its listings, reads and, where
// that cannot reach past the scratch folder, writes. The input's first part
// holds the folder's entries, one a line (fuzz_lay_tree); its second part
// one path a line, each resolved, tested, listed, read and written below the
// mounted folder "in/". Beside it
// lies "out/", which no write may change. A link's absolute target "/t" is
// taken as "t" beside both ("/out/kept", "/in/a"), a relative one as it
// stands; writes are tried only when no link target holds a "." or "..".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/vfs/host_path.h"
#include "foundation/vfs/vfs.h"
#include "fuzz/support/fuzz_files.h"
#include "platform/host_files.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t entries_max = 24;
constexpr size_t paths_max = 16;

void lay_out() {
  fuzz_remove("hf");
  fuzz_put("hf/out/kept", std::string("kept"));
  fuzz_put("hf/out/sub/kept", std::string("kept"));
  std::error_code ec;
  fs::create_directories(fuzz_folder() + "hf/in", ec);
}

// Every file below "out/" with its text.
std::map<std::string, std::string> outside_files(const std::string& hf) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(hf + "out", ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string text;
    if (!it->is_symlink() && it->is_regular_file()) {
      const int fd = plat_file_open(it->path().string(), plat_open_mode::read);
      char buffer[64];
      const int64_t n = fd >= 0 ? plat_file_read(fd, buffer, sizeof buffer) : -1;
      if (n > 0) text.assign(buffer, static_cast<size_t>(n));
      if (fd >= 0) plat_file_close(fd);
    }
    files[it->path().string()] = text;
  }
  return files;
}

// A path that resolves and is told to stay inside really lies inside.
void check_inside(const std::string& root, const std::string& real_root, const std::string& path) {
  std::string host, real;
  if (!host_path_resolve(root, path, false, host) || !host_path_stays_inside(root, path)) return;
  if (!plat_real_path(host, real)) return;
  if (real != real_root && real.rfind(real_root + "/", 0) != 0) std::abort();
}

void read_and_list(const std::string& path) {
  std::string host;
  host_path_resolve(fuzz_folder() + "hf/in/", path, true, host);
  vfs_exists("/h/" + path);
  for (const char* mask : {"", "*", "/*", "/*.cfg"}) vfs_list_dir("/h/" + path + mask, vfs_kinds_all, 0);
  fuzz_read_file("/h/" + path, 512, 8);
}

void mask_checks(const std::string& line) {
  const size_t space = line.find(' ');
  const std::string name = vfs_lower(line.substr(0, space));
  if (!vfs_mask_match("*", name) || !vfs_mask_match(name, name)) std::abort();
  if (space != std::string::npos) vfs_mask_match(name, vfs_lower(line.substr(space + 1)));
}

void try_path(const std::string& hf, const std::string& real_root, const std::string& path, bool may_write) {
  check_inside(hf + "in/", real_root, path);
  mask_checks(path);
  try {
    read_and_list(path);
    if (!may_write || fuzz_dot_component(path)) return;
    fuzz_write_file("/h/" + path, vfs_mode_read_write, "written");
    fuzz_write_file("/h/" + path, vfs_mode_create, "written");
  } catch (const plat_io_error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string hf = fuzz_folder() + "hf/";
  const std::vector<std::string> parts = fuzz_parts(data, size, 2);
  lay_out();
  const bool may_write = fuzz_lay_tree("hf/in/", fuzz_lines(parts[0], entries_max), parts, hf, true);
  std::string real_root;
  if (!plat_real_path(hf + "in", real_root)) std::abort();
  fuzz_fresh_mounts();
  if (!vfs_mount(hf + "in/", "/h", "hostfs", false)) std::abort();
  const auto before = outside_files(hf);
  for (const std::string& path : fuzz_lines(parts[1], paths_max)) try_path(hf, real_root, path, may_write);
  if (outside_files(hf) != before) std::abort();
  return 0;
}
