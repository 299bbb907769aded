#include "fuzz/support/fuzz_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/sys_defaults.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/kres_device.h"
#include "foundation/vfs/vemo.h"
#include "foundation/vfs/vfs.h"
#include "foundation/vfs/wrxc_device.h"
#include "foundation/vfs/zip_device.h"
#include "platform/host_files.h"

namespace {

constexpr std::string_view part_mark = "\n=====\n";

void mount_folder(const std::string& dir) {
  for (const fstyp& d : {fs_hostfs, fs_dummyfs, fs_zip, fs_vemo, fs_kres, fs_wrxc})
    if (!vfs_register_device(d, false)) std::abort();
  if (!vfs_mount(".", "/", "dummyfs", false) || !vfs_mount(dir, "/kvrruntime", "hostfs", false) ||
      !vfs_mount(dir, "/sys", "hostfs", false))
    std::abort();
}

// A copy the exit handler can still read after the folder's string is gone.
char dropped_folder[4096];

void drop_folder() {
  vfs_shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dropped_folder, ec);
}

std::string make_folder() {
  std::string base = std::filesystem::temp_directory_path().string() + "/ko_fuzz_XXXXXX";
  if (!mkdtemp(base.data())) std::abort();
  std::string dir = base + "/";
  mount_folder(dir);
  std::snprintf(dropped_folder, sizeof dropped_folder, "%s", dir.c_str());
  std::atexit(drop_folder);
  CreateLog("/dev/null");
  SetSysDefaults();
  return dir;
}

}  // namespace

const std::string& fuzz_folder() {
  static const std::string dir = make_folder();
  return dir;
}

void fuzz_fresh_mounts() {
  vfs_shutdown();
  mount_folder(fuzz_folder());
}

void fuzz_fresh_records() {
  fuzz_folder();
  clear_game();
  clear_menus();
  clear_sysrec();
  SetSysDefaults();
}

void fuzz_put(const std::string& relative, const uint8_t* data, size_t size) {
  const std::filesystem::path path = fuzz_folder() + relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzz_put(const std::string& relative, const std::string& bytes) {
  fuzz_put(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void fuzz_remove(const std::string& relative) {
  std::error_code ec;
  std::filesystem::remove_all(fuzz_folder() + relative, ec);
}

std::vector<std::string> fuzz_parts(const uint8_t* data, size_t size, size_t count) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() + 1 < count) {
    const size_t at = all.find(part_mark, start);
    if (at == std::string::npos) break;
    parts.push_back(all.substr(start, at - start));
    start = at + part_mark.size();
  }
  parts.push_back(all.substr(start));
  parts.resize(count);
  return parts;
}

namespace {

void read_tree(const std::string& folder, int depth) {
  for (const vdirtyp& e : vfs_list_dir(folder + "*", vfs_kinds_named, 0)) {
    if (e.name == "." || e.name == "..") continue;
    const std::string path = folder + e.name;
    if ((e.flags & vfs_flag_dir) && depth < vfs_list_depth_max) read_tree(path + "/", depth + 1);
    vfile f;
    if (vfs_open(f, path, vfs_mode_read) != vfs_ok) continue;
    uint8_t buffer[777];
    for (int step = 0; step < 100000 && !vfs_eof(f); ++step)
      if (vfs_read(f, buffer, sizeof buffer) <= 0) break;
    vfs_close(f);
  }
}

}  // namespace

// A damaged archive raises plat_io_error as it is read; the program's mount
// helpers catch it and pass the archive over, so the target does the same.
void fuzz_read_tree(const std::string& folder) {
  try {
    read_tree(folder, 0);
  } catch (const plat_io_error&) {
  }
}
