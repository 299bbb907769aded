#include "core/persist/load_game.h"

#include <memory>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_checks.h"
#include "core/persist/load_seams.h"
#include "core/persist/save_container.h"
#include "core/rules/state_check.h"
#include "foundation/vfs/vfs_paths.h"

namespace {

constexpr const char* tag = "LoadSav";

struct save_file {
  std::vector<uint8_t> data;
  int32_t total = 0;
  int32_t size1 = 0;
  bool has_block2 = false;
};

// The outcome of one pass over a file: empty, or the message of the first
// failed check; halt when the running game was touched before it.
struct load_result {
  std::string error;
  bool halt = false;
};

std::string crerr(const char* what) { return Translate("crerr") + " " + what; }

std::string damaged_text(const std::string& path) {
  return Translate("errld-errin") + " " + path + " " + Translate("errld-nvr");
}

// The map of a whole load, with the layers sized to it.
bool load_map(gametyp& g) {
  if (!LoadMapProc(kv_text(g.map_name))) return false;
  g.resources.assign(static_cast<size_t>(g.map_width) * g.map_height, resrec{});
  g.cell_unit_lists.assign(g.map_width, std::vector<aunu>(g.map_height));
  return true;
}

// Reads a whole game from block 2 on; with live, g is the running game and
// the fix-up stages run.
std::string read_world(gametyp& g, save_reader& r, bool live) {
  for (int32_t p = 0; p < g.player_count; ++p) {
    read_player_world(g, p, r);
    if (!get_marker(r)) return crerr("players");
  }
  if (live) fix_loaded_game(g, 0);
  read_resource_layer(g, r);
  if (!get_marker(r)) return Translate("crerr res");
  for (int32_t slot = 0; slot < g.unit_slot_count && !r.bad; ++slot) read_unit_slot(g, slot, r);
  if (!get_marker(r)) return crerr("units");
  if (live) fix_loaded_game(g, 1);
  return {};
}

// One pass over the file in the order of its fields. live: g is the running
// game of a whole load (the map is loaded and the fix-ups run).
load_result read_save(gametyp& g, save_file& f, const std::string& path, int32_t mode, bool live) {
  const std::string damaged = damaged_text(path);
  save_reader r = make_reader(f.data.data(), static_cast<size_t>(f.size1));
  const int32_t version = read_save_version(r);
  if (r.bad || version < save_version_oldest || version > save_version) return {damaged};
  size_t slot_pos = 0;
  read_map_and_slots(g, r, slot_pos);
  if (r.bad || g.first_block_checksum != block1_checksum(f.data, static_cast<size_t>(f.size1), slot_pos))
    return {damaged};
  const auto total = static_cast<size_t>(f.total);
  if (mode != 0 && f.has_block2 && g.second_block_checksum != block2_checksum(f.data, static_cast<size_t>(f.size1), total))
    return {damaged};
  g.load_flags[0] = !f.has_block2;
  g.load_flags[1] = g.load_flags[0] && !find_save_file(path);
  if (mode != 0 && !f.has_block2) return {Translate("errld-errin") + " " + path + " " + Translate("errld-nobody")};
  read_game_fields(g, r);
  if (r.bad) return {damaged};
  g.load_flags[3] = unit_set_listed(g.rules.unit_set);
  if (mode != 0 && !g.load_flags[3]) return {"UnitSet not found: " + kv_text(g.rules.unit_set)};
  read_rules_fields(g, r);
  if (!get_marker(r)) return {crerr("rules")};
  g.load_flags[2] = map_listed(g.map_name);
  if (mode != 0) {
    // Every slot takes at least its 4-byte tag in block 2.
    if (static_cast<size_t>(g.unit_slot_count) > (total - static_cast<size_t>(f.size1)) / 4) return {damaged};
    g.units.clear();
    g.units.resize(static_cast<size_t>(g.unit_slot_count));
    g.map_width = g.map_height = 0;
    if (live && !load_map(g)) {
      const std::string text =
          Translate("mm-map") + " " + Translate("errmapl-fnf") + " " + kv_text(g.map_name);
      g.map_name = stringkv{};
      return {text, true};
    }
  }
  for (int32_t p = 0; p < g.player_count; ++p) {
    read_player_header(g, p, r);
    if (!get_marker(r)) return {crerr("players"), live};
  }
  if (mode == 0) return {};
  save_reader world = make_reader(f.data.data(), total);
  world.pos = static_cast<size_t>(f.size1);
  world.version = version;
  return {read_world(g, world, live), live};
}

}  // namespace

bool unit_set_listed(const stringkv& name) {
  for (const stringkv& s : sysrec.unit_set_list)
    if (s == kv_view(name)) return true;
  return false;
}

bool map_listed(const stringkv& name) {
  const std::string lower = vfs_lower(kv_view(name));
  for (const std::string& m : sysrec.map_names)
    if (vfs_lower(m) == lower) return true;
  return false;
}

void report_load_error(const std::string& text, int32_t mode, bool halt) {
  if (mode != 1 && mode != 2) return;
  WriteLog(tag, text);
  hooks.ErrorBoxProc(text, Translate("err"));
  if (halt) hooks.HaltGameProc();
}

bool do_load_savefile(gametyp& g, const std::string& path, int32_t mode) {
  return kv_guard(tag, "do_load_savefile", false, [&] {
    save_file f;
    bool has_block2 = false;
    if (!read_save_container(path, f.data, f.total, f.size1, g.save_time, has_block2, mode != 0)) return false;
    f.has_block2 = has_block2;
    if (mode != 0) {
      // The file is checked whole in a scratch record before the game is touched.
      auto scratch = std::make_unique<gametyp>();
      load_result check = read_save(*scratch, f, path, mode, false);
      if (check.error.empty() && logged_faults(save_value_faults(*scratch))) check.error = damaged_text(path);
      if (!check.error.empty()) {
        report_load_error(check.error, mode, false);
        return false;
      }
    }
    if (mode == 0) return read_save(g, f, path, mode, false).error.empty();
    // The file is known good: only now does the running game end.
    hooks.HaltGameProc();
    load_result result;
    try {
      result = read_save(g, f, path, mode, true);
    } catch (...) {
      hooks.HaltGameProc();  // no half-loaded game stays in play
      throw;
    }
    // Every game that loads passes the state check; one that fails it is
    // refused, and the half-loaded game ends.
    if (result.error.empty() && logged_faults(game_state_faults())) result = {damaged_text(path), true};
    if (result.error.empty()) return true;
    report_load_error(result.error, mode, result.halt);
    return false;
  });
}
