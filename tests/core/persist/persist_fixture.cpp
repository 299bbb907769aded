#include "persist_fixture.h"

#include <sstream>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/sys_defaults.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"

void PersistTest::SetUp() {
  clear_game();
  clear_menus();
  clear_sysrec();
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
  clear_game();
  clear_menus();
  clear_sysrec();
}

void PersistTest::put(const std::string& relative, const std::string& bytes) {
  ASSERT_TRUE(write_host_file(dir.path + relative, bytes));
}

std::vector<std::string> PersistTest::log_lines() {
  std::istringstream in(read_host_file(dir.path + "kvr.log"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.size() > 19 ? line.substr(19) : line);
  }
  return lines;
}

int PersistTest::log_count(const std::string& text) {
  int n = 0;
  for (const std::string& line : log_lines()) n += line.find(text) != std::string::npos;
  return n;
}

std::string golden(const std::string& name) {
  const std::string here = __FILE__;
  return read_host_file(here.substr(0, here.rfind('/') + 1) + "golden/" + name);
}

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}
