#include "core/persist/cfg_writer.h"

#include <cstdio>

#include "core/model/core_log.h"
#include "foundation/vfs/host_path.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "platform/host_files.h"

namespace {

// The host path behind a virtual path on the host-folder device, when no
// link on the way to its folder leads out of the mounted folder; empty
// otherwise.
std::string host_path_of(const std::string& path) {
  std::string root, remainder, host;
  if (!hostfs_locate(path, root, remainder) || !hostfs_path_stays_inside(vfs_parent_dir(path))) return {};
  return host_path_resolve(root, remainder, true, host) ? host : std::string();
}

// Whether the name still stands for the file made as made: a regular file,
// not a link, with the same identity.
bool still_ours(const std::string& host, const plat_file_info& made) {
  plat_file_info now;
  return plat_path_lstat(host, now) && now.is_regular && now.device_id == made.device_id &&
         now.node_id == made.node_id;
}

// Writes, flushes and closes the new file; false when any step fails.
bool fill_new_file(int fd, std::string_view bytes, plat_file_info& made) {
  const auto size = static_cast<int64_t>(bytes.size());
  const bool filled = plat_file_stat(fd, made) && plat_file_write(fd, bytes.data(), size) == size && plat_file_sync(fd);
  return plat_file_close(fd) && filled;
}

}  // namespace

bool write_file_replacing(const std::string& path, std::string_view bytes) {
  const std::string host_target = host_path_of(path);
  if (host_target.empty()) return false;
  const std::string host_temp = host_target + ".tmp";
  // Made afresh: a file, a folder or a link already at that name is not ours.
  const int fd = plat_file_open(host_temp, plat_open_mode::create_new);
  if (fd < 0) return false;
  plat_file_info made;
  const bool filled = fill_new_file(fd, bytes, made);
  // The bytes reach the disk before the name does, and the folder after the
  // rename, so a power loss leaves the old file or the whole new one.
  if (filled && still_ours(host_temp, made) && plat_file_rename(host_temp, host_target)) {
    plat_path_sync(host_target.substr(0, host_target.rfind('/') + 1));
    return true;
  }
  if (still_ours(host_temp, made)) plat_file_remove(host_temp);
  return false;
}

void remove_stale_temps(const std::string& folder, std::string_view extension) {
  const std::string mask = "*" + std::string(extension) + ".tmp";
  for (const vdirtyp& e : vfs_list(folder + mask, vfs_kinds_files_dirs)) {
    const std::string host = host_path_of(folder + e.name);
    plat_file_info info;
    // Only a regular file of our naming: never a link, nor what one points to.
    if (host.empty() || !plat_path_lstat(host, info) || !info.is_regular) continue;
    if (plat_file_remove(host)) WriteLog("KVRInit", "Stale temporary file removed: " + folder + e.name);
  }
}

bool write_cfg_file(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return write_file_replacing(path, text);
}

bool save_cfg_file(std::string_view tag, const std::string& path, const std::vector<std::string>& lines) {
  if (write_cfg_file(path, lines)) return true;
  const std::string why = "Cannot write " + path + ": the settings in it are not saved";
  WriteLog(tag, why);
  std::fprintf(stderr, "Korvan Ormis: %s\n", why.c_str());
  return false;
}
