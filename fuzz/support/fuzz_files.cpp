/*
 * Keeps one scratch folder per process, mounts it into the virtual file system and turns fuzz
 * input into files there. The folder is made on the first call of fuzz_folder, which the writing
 * and resetting helpers go through, and an exit handler removes it. Input is cut into parts and
 * lines, which fuzz_lay_tree lays out as folders, files and links, while the reading helpers go
 * back through the mounts. Host paths are used for writing files down, virtual paths for opening
 * them.
 */
#include "fuzz/support/fuzz_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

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
  // Devices are registered before the mounts that name them, and again after each vfs_shutdown,
  // since fuzz_fresh_mounts comes through here too.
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
  // Errors go into ec, because an exception leaving an exit handler would end the process.
  std::error_code ec;
  std::filesystem::remove_all(dropped_folder, ec);
}

std::string make_folder() {
  std::string base = std::filesystem::temp_directory_path().string() + "/ko_fuzz_XXXXXX";
  if (!mkdtemp(base.data())) std::abort();
  std::string dir = base + "/";
  mount_folder(dir);
  std::snprintf(dropped_folder, sizeof dropped_folder, "%s", dir.c_str());
  // Registered while the static string in fuzz_folder is still being built, so this handler runs
  // after that string's destructor and needs the copy.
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
  // Called for its side effect: the first call makes the folder and mounts it.
  fuzz_folder();
  clear_game();
  clear_menus();
  clear_sysrec();
  SetSysDefaults();
}

void fuzz_put(const std::string& relative, const uint8_t* data, size_t size) {
  const std::filesystem::path path = fuzz_folder() + relative;
  std::filesystem::create_directories(path.parent_path());
  // Truncating keeps the tail of a longer earlier input out of a shorter one.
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

// With count 3, "a\n=====\nb" gives "a", "b" and "": the newlines around the mark belong to
// neither part, and the resize fills up the missing third.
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

bool plain_name(const std::string& name) {
  return !name.empty() && name.size() <= plat_name_max && name.front() != '/' && name.back() != '/' &&
         name.find("//") == std::string::npos && !fuzz_dot_component(name);
}

struct tree_entry {
  char kind = 0;
  std::string name;
  std::string rest;
};

tree_entry entry_of(const std::string& line) {
  // "p a/b 1" becomes kind 'p', name "a/b", rest "1"; the name ends at the first space, the rest
  // may hold more. A malformed line gives an empty name, which plain_name refuses.
  if (line.size() < 3 || line[1] != ' ') return {};
  const size_t space = line.find(' ', 2);
  if (space == std::string::npos) return {line[0], line.substr(2), ""};
  return {line[0], line.substr(2, space - 2), line.substr(space + 1)};
}

// The folders above a plain name below root, made where missing; false for a
// name that is not plain or whose way passes a link or a file.
bool make_parent(const std::string& root, const std::string& name) {
  if (!plain_name(name)) return false;
  std::filesystem::path at = fuzz_folder() + root;
  const std::filesystem::path rest = std::filesystem::path(name).parent_path();
  // For "a/b/c" this makes "a" and "a/b" and leaves "c" to the caller. The link test comes before
  // the creation, as is_directory follows links and would accept one.
  for (const auto& component : rest) {
    at /= component;
    std::error_code ec;
    if (std::filesystem::is_symlink(at, ec)) return false;
    std::filesystem::create_directory(at, ec);
    if (!std::filesystem::is_directory(at, ec)) return false;
  }
  return true;
}

// False when the link was made and may lead out of the scratch folder.
bool lay_link(const std::filesystem::path& path, const std::string& target, const std::string& absolute_base,
              bool dot_links) {
  const bool plain = !fuzz_dot_component(target);
  if (!plain && !dot_links) return true;
  std::error_code ec;
  // The base ends in '/', so the target's own leading slash is dropped: "/out/kept" becomes base +
  // "out/kept".
  std::filesystem::create_symlink(!target.empty() && target.front() == '/' ? absolute_base + target.substr(1) : target,
                                  path, ec);
  // A link that could not be made leads nowhere, so an error also counts as staying.
  return plain || ec;
}

// An open file, closed however the scope ends: a damaged archive throws
// mid-read, and a file left open would leak.
struct open_file {
  // Declared before open, because members are initialised in this order and vfs_open fills f.
  vfile f;
  bool open = false;
  open_file(const std::string& path, int32_t mode) : open(vfs_open(f, path, mode) == vfs_ok) {}
  open_file(const open_file&) = delete;
  open_file& operator=(const open_file&) = delete;
  ~open_file() {
    if (open) vfs_close(f);
  }
};

void read_tree(const std::string& folder, int depth) {
  for (const vdirtyp& e : vfs_list_dir(folder + "*", vfs_kinds_named, 0)) {
    if (e.name == "." || e.name == "..") continue;
    const std::string path = folder + e.name;
    if ((e.flags & vfs_flag_dir) && depth < vfs_list_depth_max) read_tree(path + "/", depth + 1);
    // At most 777 * 100000 = 77,700,000 bytes are read per entry, which bounds the time spent on
    // an archive that unpacks to far more.
    fuzz_read_file(path, 777, 100000);
  }
}

}  // namespace

bool fuzz_dot_component(const std::string& path) {
  std::istringstream in(path);
  for (std::string c; std::getline(in, c, '/');)
    if (c == "." || c == "..") return true;
  return false;
}

std::vector<std::string> fuzz_lines(const std::string& part, size_t count) {
  std::vector<std::string> lines;
  std::istringstream in(part);
  for (std::string line; lines.size() < count && std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool fuzz_lay_tree(const std::string& root, const std::vector<std::string>& lines,
                   const std::vector<std::string>& parts, const std::string& absolute_base, bool dot_links) {
  std::vector<tree_entry> links;
  for (const std::string& line : lines) {
    const tree_entry e = entry_of(line);
    if (e.kind == 'l') links.push_back(e);
    if (e.kind == 'l' || !make_parent(root, e.name)) continue;
    if (e.kind == 'd') {
      std::error_code ec;
      std::filesystem::create_directory(fuzz_folder() + root + e.name, ec);
    }
    if (e.kind == 'f') fuzz_put(root + e.name, e.rest);
    if (e.kind == 'p') {
      // Text that is no number gives 0 and so picks parts[0]; an index past the last part gives an
      // empty file.
      const size_t k = std::strtoul(e.rest.c_str(), nullptr, 10);
      fuzz_put(root + e.name, k < parts.size() ? parts[k] : std::string());
    }
  }
  // Links come last, so that nothing above is laid through one.
  bool stays = true;
  // lay_link stands left of the &&, so later links are still made once stays is false. make_parent
  // is asked only now, so it also refuses a name leading through a link laid earlier in this loop.
  for (const tree_entry& e : links)
    if (make_parent(root, e.name))
      stays = lay_link(fuzz_folder() + root + e.name, e.rest, absolute_base, dot_links) && stays;
  return stays;
}

void fuzz_read_file(const std::string& path, int32_t step, int steps) {
  open_file file(path, vfs_mode_read);
  if (!file.open) return;
  std::vector<uint8_t> buffer(static_cast<size_t>(step));
  // A read that returns nothing or an error ends the loop even if the end of file is never
  // reported.
  for (int i = 0; i < steps && !vfs_eof(file.f); ++i)
    if (vfs_read(file.f, buffer.data(), step) <= 0) break;
}

void fuzz_write_file(const std::string& path, int32_t mode, const std::string& text) {
  open_file file(path, mode);
  if (file.open) vfs_write(file.f, text.data(), static_cast<int32_t>(text.size()));
}

// A damaged archive raises plat_io_error as it is read; the program's mount
// helpers catch it and pass the archive over, so the target does the same.
void fuzz_read_tree(const std::string& folder) {
  try {
    read_tree(folder, 0);
  } catch (const plat_io_error&) {
  }
}
