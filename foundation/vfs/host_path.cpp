#include "foundation/vfs/host_path.h"

#include <vector>

#include "foundation/vfs/vfs_paths.h"
#include "platform/host_files.h"

// The non-empty components of a remainder; false when one is refused.
static bool safe_components(const std::string& root, const std::string& r, std::vector<std::string>& out) {
  out.clear();
  if (root.size() + r.size() > plat_path_max) return false;
  if (r.find('\0') != std::string::npos || root.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= r.size()) {
    size_t end = r.find('/', start);
    if (end == std::string::npos) end = r.size();
    std::string c = r.substr(start, end - start);
    if (c == "." || c == ".." || c.size() > plat_name_max) return false;
    if (!c.empty()) out.push_back(std::move(c));
    start = end + 1;
  }
  return true;
}

// The real name in folder that matches name without regard to letter case;
// the smallest one when several do. False when none does.
static bool match_in_folder(const std::string& folder, const std::string& name, std::string& real) {
  std::vector<plat_file_info> entries;
  if (!plat_dir_list(folder, entries)) return false;
  std::string wanted = vfs_lower(name);
  bool found = false;
  for (const plat_file_info& e : entries)
    if (vfs_lower(e.name) == wanted && (!found || e.name < real)) {
      real = e.name;
      found = true;
    }
  return found;
}

bool host_path_resolve(const std::string& root, const std::string& remainder, bool last_may_be_missing,
                       std::string& out) {
  out.clear();
  std::vector<std::string> parts;
  if (!safe_components(root, remainder, parts)) return false;
  plat_file_info info;
  if (plat_path_stat(root + remainder, info)) {  // the usual case: stored in lower case
    out = root + remainder;
    return true;
  }
  std::string path = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string real = parts[i];
    if (!plat_path_stat(path + real, info) && !match_in_folder(path, parts[i], real) &&
        !(last && last_may_be_missing))
      return false;
    path += real;
    if (!last) path += '/';
  }
  if (!parts.empty() && remainder.ends_with('/')) path += '/';
  out = std::move(path);
  return true;
}

// Whether real, an absolute real path, is folder or lies below it.
static bool real_path_below(const std::string& folder, const std::string& real) {
  if (folder == "/") return true;
  return real == folder || (real.starts_with(folder) && real[folder.size()] == '/');
}

bool host_path_stays_inside(const std::string& root, const std::string& remainder) {
  std::vector<std::string> parts;
  if (!safe_components(root, remainder, parts)) return false;
  std::string folder = root, existing = root;
  plat_file_info info;
  for (const std::string& part : parts) {
    std::string real = part;
    // What is missing from here on holds no link yet.
    if (!plat_path_lstat(folder + real, info) && !match_in_folder(folder, part, real)) break;
    existing = folder + real;
    folder = existing + "/";
  }
  std::string real_root, real;
  return plat_real_path(root, real_root) && plat_real_path(existing, real) && real_path_below(real_root, real);
}
