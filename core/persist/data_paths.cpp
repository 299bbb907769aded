/*
 * Looks data files up below two root folders in turn and decides whether a given name or folder
 * may be used in a path, logging each refusal.
 */
#include "core/persist/data_paths.h"

#include "core/model/core_log.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"

std::string find_data_file(std::string_view relative) {
  for (std::string_view root : {runtime_root, addon_root}) {
    // Both roots end in a slash, so relative is joined as it stands.
    std::string path = std::string(root) + std::string(relative);
    if (vfs_exists(path)) return path;
  }
  return {};
}

bool safe_path_name(std::string_view name, std::string_view tag, std::string_view what) {
  bool safe = !name.empty() && name != "." && name != "..";
  // The unsigned cast keeps bytes from 128 up from turning negative and being taken for control
  // characters.
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) safe = false;
  if (!safe) WriteLog(tag, std::string(what) + " \"" + std::string(name) + "\" refused: it would leave its folder");
  return safe;
}

bool safe_folder(std::string_view folder, std::string_view tag, std::string_view what) {
  if (hostfs_path_stays_inside(std::string(runtime_root) + std::string(folder))) return true;
  WriteLog(tag, std::string(what) + " \"" + std::string(folder) + "\" refused: it would leave the program folder");
  return false;
}
