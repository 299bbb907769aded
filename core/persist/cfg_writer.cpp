#include "core/persist/cfg_writer.h"

#include <cstdio>

#include "core/model/core_log.h"
#include "foundation/vfs/host_path.h"
#include "foundation/vfs/vfs.h"
#include "platform/host_files.h"

namespace {

// The host path behind a virtual path on the host-folder device; empty when
// it lies elsewhere.
std::string host_path_of(const std::string& path) {
  pmptyp mount = nullptr;
  std::string remainder;
  if (!vfs_resolve_locked(vfs_lower(path), mount, remainder) || mount->device_name != "hostfs") return {};
  std::string root = mount->source.ends_with('/') ? mount->source : mount->source + "/";
  std::string host;
  return host_path_resolve(root, remainder, true, host) ? host : std::string();
}

}  // namespace

bool WriteCfgLine(vfile& f, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return vfs_write(f, line.data(), static_cast<int32_t>(line.size())) == static_cast<int32_t>(line.size());
}

bool write_file_replacing(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  const std::string host_target = host_path_of(path);
  const std::string host_temp = host_path_of(temp);
  if (host_target.empty() || host_temp.empty()) return false;
  vfile f;
  if (vfs_open(f, temp, vfs_mode_create) != vfs_ok) return false;
  bool written = false;
  try {
    written = vfs_write(f, bytes.data(), static_cast<int32_t>(bytes.size())) == static_cast<int32_t>(bytes.size());
    vfs_close(f);
  } catch (...) {
    try {
      if (f.is_open) vfs_close(f);
    } catch (...) {
    }
    plat_file_remove(host_temp);
    throw;
  }
  // The bytes reach the disk before the name does, and the folder after the
  // rename, so a power loss leaves the old file or the whole new one.
  if (written && plat_path_sync(host_temp) && plat_file_rename(host_temp, host_target)) {
    plat_path_sync(host_target.substr(0, host_target.rfind('/') + 1));
    return true;
  }
  plat_file_remove(host_temp);
  return false;
}

void remove_stale_temps(const std::string& folder, std::string_view extension) {
  const std::string mask = "*" + std::string(extension) + ".tmp";
  for (const vdirtyp& e : vfs_list(folder + mask, vfs_kinds_files_dirs)) {
    const std::string host = host_path_of(folder + e.name);
    if (!host.empty() && plat_file_remove(host)) WriteLog("KVRInit", "Stale temporary file removed: " + folder + e.name);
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
