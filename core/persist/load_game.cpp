#include "core/persist/load_game.h"

#include <memory>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/game_lifecycle.h"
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

std::string crerr(const char* what) { return Translate("crerr") + " " + what; }

std::string damaged_text(const std::string& path) {
  return Translate("errld-errin") + " " + path + " " + Translate("errld-nvr");
}

bool read_file(save_file& f, const std::string& path, uint32_t& time, bool whole) {
  return read_save_container(path, f.data, f.total, f.size1, time, f.has_block2, whole);
}

// Block 2 from its start: the players' second parts, the resource layer and
// the unit slots.
std::string read_world(gametyp& g, save_reader& r) {
  for (int32_t p = 0; p < g.player_count; ++p) {
    read_player_world(g, p, r);
    if (!get_marker(r)) return crerr("players");
  }
  read_resource_layer(g, r);
  if (!get_marker(r)) return Translate("crerr res");
  for (int32_t slot = 0; slot < g.unit_slot_count && !r.bad; ++slot) read_unit_slot(g, slot, r);
  if (!get_marker(r)) return crerr("units");
  return {};
}

// The one pass over the file, in the order of its fields: empty, or the
// message of the first failed check. Mode 0 stops after block 1.
std::string read_save(gametyp& g, save_file& f, const std::string& path, int32_t mode) {
  const std::string damaged = damaged_text(path);
  save_reader r = make_reader(f.data.data(), static_cast<size_t>(f.size1));
  const int32_t version = read_save_version(r);
  if (r.bad || version < save_version_oldest || version > save_version) return damaged;
  size_t slot_pos = 0;
  read_map_and_slots(g, r, slot_pos);
  if (r.bad || g.first_block_checksum != block1_checksum(f.data, static_cast<size_t>(f.size1), slot_pos))
    return damaged;
  const auto total = static_cast<size_t>(f.total);
  if (mode != 0 && f.has_block2 && g.second_block_checksum != block2_checksum(f.data, static_cast<size_t>(f.size1), total))
    return damaged;
  g.load_flags[0] = !f.has_block2;
  g.load_flags[1] = g.load_flags[0] && !find_save_file(path);
  if (mode != 0 && !f.has_block2) return Translate("errld-errin") + " " + path + " " + Translate("errld-nobody");
  read_game_fields(g, r);
  if (r.bad) return damaged;
  g.load_flags[3] = unit_set_listed(g.rules.unit_set);
  if (mode != 0 && !g.load_flags[3]) return "UnitSet not found: " + kv_text(g.rules.unit_set);
  read_rules_fields(g, r);
  if (!get_marker(r)) return crerr("rules");
  g.load_flags[2] = map_listed(g.map_name);
  if (mode != 0) {
    // Every slot takes at least its 4-byte tag in block 2.
    if (static_cast<size_t>(g.unit_slot_count) > (total - static_cast<size_t>(f.size1)) / 4) return damaged;
    g.units.clear();
    g.units.resize(static_cast<size_t>(g.unit_slot_count));
    g.map_width = g.map_height = 0;  // the players' second parts give the size
  }
  for (int32_t p = 0; p < g.player_count; ++p) {
    read_player_header(g, p, r);
    if (!get_marker(r)) return crerr("players");
  }
  if (mode == 0) return {};
  save_reader world = make_reader(f.data.data(), total);
  world.pos = static_cast<size_t>(f.size1);
  world.version = version;
  return read_world(g, world);
}

// The map of the loaded game. The layers read have the size the file gives
// (0 x 0 without players): a map of another size does not fit them, with
// the message the check of those layers gives.
std::string load_map(gametyp& g) {
  const int32_t width = g.map_width;
  const int32_t height = g.map_height;
  g.map_width = g.map_height = 0;
  if (!LoadMapProc(kv_text(g.map_name))) {
    const std::string text = Translate("mm-map") + " " + Translate("errmapl-fnf") + " " + kv_text(g.map_name);
    g.map_name = stringkv{};
    return text;
  }
  if (g.map_width != width || g.map_height != height)
    return g.player_count > 0 ? crerr("players") : Translate("crerr res");
  g.cell_unit_lists.assign(g.map_width, std::vector<aunu>(g.map_height));
  return {};
}

// The checked record becomes the running game g (halted already), which
// keeps only its saved file's name; then the map loads and the fix-ups
// rebuild the derived state, both on g, where the rules' procedures work.
std::string take_loaded_game(gametyp& g, gametyp& loaded) {
  loaded.save_file = std::move(g.save_file);
  g = std::move(loaded);
  std::string error = load_map(g);
  if (!error.empty()) return error;
  fix_loaded_game(g, 0);
  fix_loaded_game(g, 1);
  return {};
}

// A whole load. The file is read once, into a scratch record that starts as
// a fresh game (what the halt leaves), and checked whole before the running
// game is touched.
bool load_whole_game(gametyp& g, const std::string& path, int32_t mode) {
  auto loaded = std::make_unique<gametyp>();
  new_game_defaults(*loaded);
  save_file f;
  if (!read_file(f, path, loaded->save_time, true)) return false;
  std::string error = read_save(*loaded, f, path, mode);
  if (error.empty() && logged_faults(save_value_faults(*loaded))) error = damaged_text(path);
  if (!error.empty()) {
    report_load_error(error, mode, false);
    return false;
  }
  // The file is known good: only now does the running game end.
  hooks.HaltGameProc();
  try {
    error = take_loaded_game(g, *loaded);
  } catch (...) {
    hooks.HaltGameProc();  // no half-loaded game stays in play
    throw;
  }
  // Every game that loads passes the state check; one that fails it is
  // refused, and the half-loaded game ends.
  if (error.empty() && logged_faults(game_state_faults())) error = damaged_text(path);
  if (error.empty()) return true;
  report_load_error(error, mode, true);
  return false;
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
    if (mode != 0) return load_whole_game(g, path, mode);
    save_file f;
    return read_file(f, path, g.save_time, false) && read_save(g, f, path, mode).empty();
  });
}
