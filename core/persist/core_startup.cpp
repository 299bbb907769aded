/*
 * Brings the core from nothing to a state where a game can be set up, and takes down the mounts
 * and databases again. InitCore runs start_core, which clears the records, mounts the file
 * systems, and reads settings, unit sets, rules, clans and texts in an order where later steps use
 * earlier results. It then hands out the record addresses and loads the AI plug-in. The
 * file_systems_mounted flag links the calls: it makes a repeated start skip both mounting passes
 * until UnmountFileSystems lowers it.
 */
#include "core/persist/core_startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/ai_plugin.h"
#include "core/persist/cfg_writer.h"
#include "core/persist/clans_file.h"
#include "core/persist/data_paths.h"
#include "core/persist/game_lifecycle.h"
#include "core/persist/language_file.h"
#include "core/persist/main_config.h"
#include "core/persist/map_list.h"
#include "core/persist/rules_file.h"
#include "core/persist/sys_defaults.h"
#include "core/persist/unit_sets.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/prog_dir.h"
#include "foundation/text/random.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/kres_device.h"
#include "foundation/vfs/vemo.h"
#include "foundation/vfs/vfs.h"
#include "foundation/vfs/vfs_mount_helpers.h"
#include "foundation/vfs/wrxc_device.h"
#include "foundation/vfs/zip_device.h"

namespace {

constexpr const char* init_tag = "KVRInit";
constexpr int32_t start_cell_size = 64;

// Set by the first mounting pass, never cleared.
bool file_systems_mounted = false;

// Ends the process through std::exit, which throws nothing, so the handlers in InitCore do not see
// a failed mount.
[[noreturn]] void fail_start(const char* why) {
  std::fprintf(stderr, "Korvan Ormis cannot start: %s\n", why);
  std::exit(1);
}

// A damaged or unreadable archive is passed over; the log says which.
void log_skipped(const vfs_skipped_list& skipped) {
  for (const vfs_skipped& s : skipped) WriteLog(init_tag, s.path + ": skipped (" + s.reason + ")");
}

// For mounts the program cannot run without; damaged archives go through log_skipped instead.
void mount_or_fail(const std::string& source, const std::string& mount_point, const std::string& device) {
  if (!vfs_mount(source, mount_point, device, false)) fail_start(("mounting " + mount_point + " failed").c_str());
}

// The folders of the settings, by their keys in the main configuration.
struct folder_setting {
  const char* key;
  stringkv kv_sysrec::*field;
};
// A folder missing from this table is not checked by load_settings and has no default to fall back
// on.
constexpr folder_setting folder_settings[] = {
    {"Maps", &kv_sysrec::maps_folder},   {"Lingvo", &kv_sysrec::language_folder},
    {"Save", &kv_sysrec::save_folder},   {"korvansaves", &kv_sysrec::first_game_save_folder},
    {"Units", &kv_sysrec::unit_sets_folder}, {"Base", &kv_sysrec::base_folder},
};

// Reads the settings; a folder among them that would lead out of the
// program folder (a ".." or a link on the way) keeps its default.
void load_settings() {
  stringkv defaults[std::size(folder_settings)];
  // Copied before LoadSetup overwrites the fields. SetSysDefaults must have run by then, or there
  // would be no defaults to restore.
  for (size_t i = 0; i < std::size(folder_settings); ++i) defaults[i] = sysrec.*folder_settings[i].field;
  LoadSetup();
  for (size_t i = 0; i < std::size(folder_settings); ++i) {
    stringkv& folder = sysrec.*folder_settings[i].field;
    if (!safe_folder(kv_view(folder), "LoadSav", folder_settings[i].key)) folder = defaults[i];
  }
}

void start_banner() {
  WriteLog("KVR", std::string(49, '#'));
  WriteLog("KVR", std::string("КорванОрмис V"_cp) + std::string(kv_version_text) + std::string(" запущен"_cp));
  WriteLog("", "");
  WriteLog(init_tag, "Загрузка параметров"_cp);
}

void start_core() {
  // Remembered before mounting, because MountFileSystems raises the flag; testing the flag itself
  // further down would skip the map archives on the first start.
  const bool repeated = file_systems_mounted;
  clear_game();
  clear_menus();
  clear_sysrec();
  CreateLog(prog_dir + "kvr.log");
  random_seed_from_clock();
  start_banner();
  if (!repeated) MountFileSystems();
  sysrec.graphics_blocks.clear();
  SetCellSize(start_cell_size);
  SetSysDefaults();
  load_settings();
  loadunitssets();
  ++sysrec.run_counter;
  sysrec.network_result_pending = 0;
  sysrec.network_busy = 0;
  sysrec.network_request = 0;
  kv_assign(sysrec.network_text, "");
  sysrec.filter_flag_set = 0;
  sysrec.filter_flag_clear = 1;
  sysrec.newest_only = 0;
  if (!repeated) {
    WriteLog(init_tag, "Mountng maps & wrls...");
    // Needs the maps folder, which load_settings has just read, so it cannot be part of the first
    // pass.
    MountMapArchives();
  }
  LoadRules();
  // LoadClans takes the unit set name from game.rules, so the copy has to come before it.
  game.rules = sysrec.rules;
  LoadClans();
  Loadlang();
  NewGameDefaults();
  GetMaps();
  const std::string root(runtime_root);
  // Runs after the settings, which name the base and save folders.
  remove_stale_temps(root, ".cfg");
  remove_stale_temps(root + kv_text(sysrec.base_folder), ".cfg");
  remove_stale_temps(root + kv_text(sysrec.save_folder) + "/", ".kvs");
  // Called through the hook table, so install_core_hooks must have run before InitCore for
  // LoadGame to be reached.
  hooks.LoadGameProc("", 0);
  // The second reading leaves the game's copy as the first one made it.
  LoadRules();
  WriteLog(init_tag, "Загрузка завершена"_cp);
}

}  // namespace

void InitCore(gametyp*& game_out, menusrec*& menus_out, kv_sysrec*& sysrec_out) {
  try {
    start_core();
    // The addresses are handed out only after start_core has finished. The plug-in comes last, so
    // the records it receives are already filled.
    game_out = &game;
    menus_out = &menus;
    sysrec_out = &sysrec;
    LoadAIPlugin(prog_dir);
  } catch (const std::exception& e) {
    fail_start(e.what());
  } catch (...) {
    fail_start("an unknown error");
  }
}

void MountFileSystems() {
  file_systems_mounted = true;
  // Devices are registered first, since the mounts below refer to them by name.
  for (const fstyp& device : {fs_hostfs, fs_vemo, fs_zip, fs_dummyfs, fs_wrxc, fs_kres})
    vfs_register_device(device, false);
  mount_or_fail(".", "/", "dummyfs");
  // The program folder is mounted twice, under /kvrruntime and under /sys; the archive rows below
  // use the first.
  mount_or_fail(prog_dir, "/kvrruntime", "hostfs");
  mount_or_fail(prog_dir, "/sys", "hostfs");
  WriteLog(init_tag, "Mountng images...");
  struct row {
    const char* dir;
    const char* ext;
    const char* device;
    // Chooses vfs_mount_tree over vfs_mount_files for the row.
    bool tree;
  };
  const row rows[] = {
      {"/kvrruntime", ".res", "kres", false},           {"/kvrruntime", ".vmo", "vemo", false},
      {"/kvrruntime", ".zip", "zip", false},            {"/kvrruntime/data", ".vmo", "vemo", true},
      {"/kvrruntime/data", ".zip", "zip", true},        {"/kvrruntime/korvanormis", ".vmo", "vemo", false},
      {"/kvrruntime/korvanormis", ".zip", "zip", false}, {"/kvrruntime/korvanormis/data", ".vmo", "vemo", true},
      {"/kvrruntime/korvanormis/data", ".zip", "zip", true},
  };
  // One list collects the skipped archives of all rows and is logged once at the end.
  vfs_skipped_list skipped;
  for (const row& r : rows) {
    const std::string dir = r.dir;
    if (r.tree)
      vfs_mount_tree(dir, dir + "/", r.ext, "", r.device, false, &skipped);
    else
      vfs_mount_files(dir, dir + "/", r.ext, "", r.device, false, &skipped);
  }
  log_skipped(skipped);
}

void MountMapArchives() {
  const std::string maps = kv_text(sysrec.maps_folder);
  vfs_skipped_list skipped;
  for (const char* root : {"/kvrruntime/", "/kvrruntime/korvanormis/"}) {
    // A maps folder "maps" gives "/kvrruntime/maps" and "/kvrruntime/korvanormis/maps".
    const std::string dir = root + maps;
    vfs_mount_files(dir, dir + "/", ".kvmap", ".kvmapmnt", "vemo", false, &skipped);
    vfs_mount_files(dir, dir + "/", ".wrl", ".wrlmnt", "wrxc", false, &skipped);
  }
  log_skipped(skipped);
}

void UnmountFileSystems() {
  vfs_shutdown();
  // Without this, the next InitCore would take itself for a repeated start and run with nothing
  // mounted.
  file_systems_mounted = false;
}

// A size of 64 gives a half cell of 32, an acceleration and maximum of 512 and a minimum of 64; an
// odd size rounds the half down. Units already created keep the pixel speed that make_unit worked
// out from the earlier size.
void SetCellSize(int32_t size) {
  sysrec.cell_size = size;
  sysrec.half_cell = size / 2;
  sysrec.acceleration = 8.0 * size;
  sysrec.maximum_pixel_speed = 8 * size;
  sysrec.minimum_pixel_speed = size;
}

// The clan table, rules and settings are not cleared here.
void clear_sysdata() {
  clear_unitsdb();
  sysrec.graphics_blocks.clear();
}
