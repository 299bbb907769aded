/*
 * Gives the start-up and configuration tests a scratch folder, cleared global records and builders
 * for the binary files they load. A derived fixture runs ProgramFolderTest::SetUp before its own
 * steps and ProgramFolderTest::TearDown after them, so the records are cleared on both sides of a
 * test. Tests put files into the folder by host path, let the core read them, then look at the log
 * or at what was written.
 */
#include "persist_fixture.h"

#include <sstream>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_startup.h"
#include "core/persist/core_hooks.h"
#include "core/persist/sys_defaults.h"
#include "foundation/text/prog_dir.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vemo_writer.h"
#include "foundation/vfs/vfs.h"

namespace {

void clear_records() {
  clear_game();
  clear_menus();
  clear_sysrec();
}

std::string le16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

}  // namespace

void ProgramFolderTest::SetUp() { clear_records(); }

void ProgramFolderTest::TearDown() { clear_records(); }

void ProgramFolderTest::put(const std::string& relative, const std::string& bytes) {
  ASSERT_TRUE(write_host_file(dir.path + relative, bytes));
}

std::vector<std::string> ProgramFolderTest::log_lines() {
  std::istringstream in(read_host_file(dir.path + "kvr.log"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line longer than 19 characters loses its first 19, the time stamp; a shorter one stays
    // whole, so substr never starts past its end.
    lines.push_back(line.size() > 19 ? line.substr(19) : line);
  }
  return lines;
}

int ProgramFolderTest::log_count(const std::string& text) {
  int n = 0;
  for (const std::string& line : log_lines()) n += line.find(text) != std::string::npos;
  return n;
}

void PersistTest::SetUp() {
  ProgramFolderTest::SetUp();
  // The mounts below name these devices, so both are registered first.
  ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
  ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
  ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
  ASSERT_TRUE(vfs_mount(dir.path, "/kvrruntime", "hostfs", false));
  ASSERT_TRUE(vfs_mount(dir.path, "/sys", "hostfs", false));
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  SetSysDefaults();
}

void PersistTest::TearDown() {
  vfs_shutdown();
  ProgramFolderTest::TearDown();
}

void StartupTest::SetUp() {
  ProgramFolderTest::SetUp();
  // prog_dir is global and outlives the test, so TearDown needs the old value.
  saved_prog_dir = prog_dir;
  prog_dir = dir.path;
  install_core_hooks();
}

void StartupTest::TearDown() {
  UnmountFileSystems();
  prog_dir = saved_prog_dir;
  ProgramFolderTest::TearDown();
}

bool StartupTest::start() {
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  InitCore(g, m, s);
  // The addresses must be those of the global records, not merely non-null.
  return g == &game && m == &menus && s == &sysrec;
}

std::string golden(const std::string& name) {
  return read_host_file(KO_TESTS_DIR "/core/persist/golden/" + name);
}

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string tile_bytes(int w, int h, int tiles) {
  std::string out;
  // Goes row by row: 3 x 2 cells of 2 tiles give 0 1 0, then 1 0 1, 12 bytes in all. tiles is a
  // divisor and must not be 0.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out += le16(static_cast<uint32_t>((x + y) % tiles));
  return out;
}

std::string world_file(uint16_t w, uint16_t h, uint16_t tiles) {
  // The length 5 is given because the literal's last byte is zero, where a plain C string would
  // stop. A 2 x 3 world of 2 tiles has 8991 bytes: 9 up to the height, 6 of minimap, 12 of cells,
  // 2 of tile count, 8192 of pictures, 768 of palette and 2 of classes.
  std::string out = std::string("WRL\x01\x00", 5) + le16(w) + le16(h);
  out += std::string(static_cast<size_t>(w) * h, '\x07');  // minimap
  out += tile_bytes(w, h, tiles);
  out += le16(tiles);
  out += std::string(4096u * tiles, '\x11');  // tile pictures
  out += std::string(768, '\x22');           // palette
  for (uint16_t t = 0; t < tiles; ++t) out += static_cast<char>(t % 4);
  return out;
}

std::string map_archive(const std::vector<std::pair<std::string, std::string>>& files) {
  vemo_node root = vemo_tree();
  for (const auto& [path, data] : files) vemo_add_file(root, path, data);
  return vemo_pack(root, vemo_default_block, "map");
}
