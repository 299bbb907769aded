/*
 * Gives each spine test a small two-player game, a log in a scratch folder and core hooks that
 * note their names in spine_calls instead of acting. SetUp points the shared record pointers at
 * the core fixture's objects, then opens the log and mounts the folders; TearDown restores the
 * hooks before it shuts the file system down and clears the records. A test that also wants the
 * frontend hooks recorded calls record_frontend_hooks itself, and TearDown undoes that too.
 */
#include "spine_fixture.h"

#include <sstream>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/stop_request.h"
#include "core/model/system_record.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "support/core_fixture.h"

std::vector<std::string> spine_calls;

namespace {

void note(const std::string& s) { spine_calls.push_back(s); }

// Copied during static initialisation, before any SetUp has changed the table, so TearDown can put
// it back with one assignment.
const frontend_hooks_rec start_hooks = fe_hooks;

}  // namespace

void SpineTest::SetUp() {
  fixture_map({"....", "...."});
  fixture_players(2);
  pgame = &game;
  pmenus = &menus;
  psysrec = &sysrec;
  spine_calls.clear();
  // The display's entries, as the spine installs them.
  fe_hooks.fit_to_desktop = FitToDesktop;
  fe_hooks.close_display = CloseDisplay;
  // dir.path is joined without a separator, so it has to end in one; log_lines builds the same
  // path. A failed assertion here skips the test body, but TearDown still runs.
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
  ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
  ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
  ASSERT_TRUE(vfs_mount(dir.path, "/kvrruntime", "hostfs", false));
  hooks.HaltGameProc = [] { note("core HaltGame"); };
  hooks.SaveSetupProc = [] { note("core SaveSetup"); };
  hooks.SaveRulesProc = [] { note("core SaveRules"); };
  hooks.ClearSysdataProc = [] { note("core ClearSysdata"); };
}

void SpineTest::TearDown() {
  core_stop_request = 0;  // a signal a test raised
  fe_hooks = start_hooks;
  // A default-built kv_hooks supplies the initial value of each member that SetUp replaced.
  hooks.HaltGameProc = kv_hooks{}.HaltGameProc;
  hooks.SaveSetupProc = kv_hooks{}.SaveSetupProc;
  hooks.SaveRulesProc = kv_hooks{}.SaveRulesProc;
  hooks.ClearSysdataProc = kv_hooks{}.ClearSysdataProc;
  vfs_shutdown();
  fixture_clear();
}

std::vector<std::string> SpineTest::log_lines() const {
  std::vector<std::string> out;
  std::istringstream in(read_host_file(dir.path + "kvr.log"));
  std::string line;
  while (std::getline(in, line)) {
    // getline splits at the line feed, so a carriage return before it would stay in the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t bar = line.find('|');
    // With no bar at all, npos + 1 wraps to 0, so this search is still defined and the check below
    // drops the line.
    const size_t text = line.find("| ", bar + 1);
    if (bar == std::string::npos || text == std::string::npos) continue;
    std::string tag = line.substr(bar + 1, text - bar - 1);
    // A line "x|  GUI| hello" comes out as "GUI|hello"; a tag of nothing but spaces becomes empty.
    tag.erase(0, tag.find_first_not_of(' ') == std::string::npos ? tag.size() : tag.find_first_not_of(' '));
    out.push_back(tag + "|" + line.substr(text + 2));
  }
  return out;
}

std::vector<std::string> SpineTest::log_with(const std::string& part) const {
  std::vector<std::string> out;
  for (const std::string& l : log_lines())
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

void record_frontend_hooks() {
  frontend_hooks_rec& h = fe_hooks;
  h.resetgui_hook = [] { note("resetgui_hook"); };
  h.savesetup_hook = [] { note("savesetup_hook"); };
  h.freemaps_hook = [] { note("freemaps_hook"); };
  h.clear_cell_tables = [] { note("clear_cell_tables"); };
  h.reset_map_choice = [] { note("reset_map_choice"); };
  h.free_gui = [] { note("free_gui"); };
  // Key and flags follow the name as decimal numbers, so key 27 without flags reads "KeyUp 27 0".
  h.KeyUp = [](int32_t k, uint32_t f) { note("KeyUp " + std::to_string(k) + " " + std::to_string(f)); };
  h.kv_keydown = [](int32_t k, uint32_t f) {
    note("kv_keydown " + std::to_string(k) + " " + std::to_string(f));
  };
  h.MouseMove = [](uint32_t f, int32_t x, int32_t y) {
    note("MouseMove " + std::to_string(f) + " " + std::to_string(x) + " " + std::to_string(y));
  };
  h.MouseUp = [](uint32_t f, int32_t x, int32_t y) {
    note("MouseUp " + std::to_string(f) + " " + std::to_string(x) + " " + std::to_string(y));
  };
  h.MouseDown = [](uint32_t f, int32_t x, int32_t y) {
    note("MouseDown " + std::to_string(f) + " " + std::to_string(x) + " " + std::to_string(y));
  };
  h.MWheel = [](int32_t d, uint32_t f) { note("MWheel " + std::to_string(d) + " " + std::to_string(f)); };
}
