/*
 * Brings the core and the front end up on the default sets once per process and hands each target
 * a starting state. The stages stack: the unit graphics setup needs the media set, which needs the
 * records, which need the scratch folder with the sets copied in. Each stage sits behind a
 * function-local static, so the first call pulls in the stages below it. All of them work on the
 * global records and the shared mounts.
 */
#include "fuzz/support/fuzz_data_set.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/commands/facade.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "core/persist/game_lifecycle.h"
#include "core/persist/unit_sets.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/text/prog_dir.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/spine/asset_startup.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/services/core_records.h"
#include "fuzz/support/fuzz_files.h"

namespace {

void copy_sets(const std::string& folder) {
  namespace fs = std::filesystem;
  for (const char* set : {"data", "kvmedia", "korvan"}) {
    std::error_code ec;
    fs::copy(fs::path(KO_DATA_SET_DIR) / set, fs::path(folder) / set,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) std::abort();
  }
}

// The sets in the scratch folder, the folder as the program's and the
// core's hooks installed.
void prepare_folder() {
  const std::string& folder = fuzz_folder();
  copy_sets(folder);
  // The start-up mounts the folder itself, with the archives in it.
  vfs_shutdown();
  prog_dir = folder;
  install_core_hooks();
}

void quiet(const char*, const std::string&) {}

bool load_interface() {
  png_init();
  pcx_init();
  bmp_init();
  graphics_trace = quiet;
  graphics_fatal_error = quiet;
  if (!InitGraph(graph_setup{})) std::abort();
  // Exit handlers run in reverse order, so the graphics are freed before the scratch folder's
  // handler, registered earlier, shuts the file system down.
  std::atexit(FreeGraphics);
  return true;
}

bool started() {
  prepare_folder();
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  KV_Init(g, m, s);
  CreateLog("/dev/null");
  if (sysrec.unit_set_list.empty() || sysrec.map_count == 0) std::abort();
  return true;
}

}  // namespace

void fuzz_data_set_records() {
  static const bool done = started();
  (void)done;
}

void fuzz_fresh_game() {
  fuzz_data_set_records();
  // The halt must precede clear_game, which would wipe the state tested here.
  if (game.game_state != gs_none) KV_HaltGame();
  clear_game();
  NewGameDefaults();
}

void fuzz_media_set_ready() {
  fuzz_data_set_records();
  static const bool loaded = load_interface();
  (void)loaded;
}

unit_gfx_setup fuzz_unit_gfx_setup(const std::string& set_name) {
  // The lambda runs once, whatever set_name is; only the name differs between later calls.
  static const bool loaded = [] {
    fuzz_media_set_ready();
    pgame = &game;
    psysrec = &sysrec;
    LoadUnitsDB();
    return !sysrec.unit_type_table.empty();
  }();
  if (!loaded) std::abort();
  unit_gfx_setup s;
  s.set_name = set_name;
  for (const auto& t : sysrec.unit_type_table) {
    // Both lists grow together, so one index means the same unit type in each.
    s.type_names.push_back(kv_text(t.name));
    s.type_titles.push_back(kv_text(t.display_name));
  }
  s.find_type = VKE_FindUnitType;
  return s;
}
