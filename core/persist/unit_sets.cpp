#include "core/persist/unit_sets.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/system_record.h"
#include "core/persist/clans_file.h"
#include "core/persist/data_paths.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr const char* tag = "LoadSav";
constexpr std::string_view description_mark = "##begin_description(";
constexpr std::string_view description_end = "##end_description";
constexpr size_t description_buffer = 255;

// The description state, which carries over from file to file within one
// load.
struct unit_load {
  bool describing = false;
  std::string description;
};

// The values of one position of a list key.
struct value_range {
  int32_t lowest;
  int32_t highest;
};
constexpr value_range any_value{INT32_MIN, INT32_MAX};
constexpr value_range any16{INT16_MIN, INT16_MAX};
constexpr value_range count16{0, INT16_MAX};
constexpr value_range byte_value{0, UINT8_MAX};
// Speed and fuel: a fresh unit holds ten times them in 16 bits.
constexpr value_range tenths16{0, INT16_MAX / 10};

// Size, movement class, layer (the drawing check refuses a type above 6),
// sort key, the two builder classes.
constexpr value_range basics_ranges[] = {{0, 2}, {0, 5}, byte_value, byte_value, any16, any16};
// Speed, hits, armor, attack, shots, fuel, range, scan, ammo, cost, area,
// independent fire, weapon kind, projectile kind, turret, prod.
constexpr value_range parameter_ranges[] = {tenths16, count16, count16,   count16,    count16, tenths16,
                                            count16,  count16, count16,   count16,    count16, any_value,
                                            {0, 4},   byte_value, any_value, count16};
constexpr value_range resource_ranges[] = {count16, count16, count16, count16, count16};
constexpr value_range needs_ranges[] = {count16, count16, count16, count16, count16, count16};
constexpr value_range store_ranges[] = {count16, count16, count16, count16};

// The numbers of a list value when it has one for each range. A list of
// another count is ignored; one with a number outside its range is refused,
// logged with the file and the key, so that no value is cut to its field.
bool numbers(const std::string& path, const std::string& key, const std::string& value,
             std::span<const value_range> ranges, numa& out) {
  str_to_numa(value, out);
  if (out.size() != ranges.size()) return false;
  for (size_t i = 0; i < ranges.size(); ++i)
    if (out[i] < ranges[i].lowest || out[i] > ranges[i].highest) {
      WriteLog(tag, path + ": " + key + "=" + value + " refused: number " + int_to_str(static_cast<int32_t>(i + 1)) +
                        " outside " + int_to_str(ranges[i].lowest) + ".." + int_to_str(ranges[i].highest));
      return false;
    }
  return true;
}

int16_t& resource_slot(resblocktyp& b, int slot) {
  if (slot < 5) return b.cap[slot];
  if (slot < 10) return b.need[slot - 5];
  if (slot < 20) return b.prod[slot - 15];
  return slot == 25 ? b.need_credit : b.prod_credit;
}

void apply_parameters(typunitsdb& t, const numa& v) {
  parstyp& p = t.base_values;
  int16_t* const order[] = {&p.speed, &p.hits,  &p.armor, &p.attack, &p.shots, &p.fuel,
                            &p.range, &p.scan,  &p.ammo,  &p.cost,   &p.area};
  for (size_t i = 0; i < std::size(order); ++i) *order[i] = static_cast<int16_t>(v[i]);
  t.independent_fire_switch = v[11] == 1;
  t.weapon_kind = static_cast<uint8_t>(v[12]);
  t.projectile_kind = static_cast<uint8_t>(v[13]);
  t.turret_switch = v[14] == 1;
  p.prod = static_cast<int16_t>(v[15]);
}

// Applies one line of a unit file outside a description block; false when
// its key is none of the table's.
bool apply_unit_key(typunitsdb& t, const std::string& path, const std::string& key, const std::string& value) {
  numa v;
  if (key == "Тип"_cp) {
    kv_assign(t.name, vfs_lower(value));
  } else if (key == "Имя"_cp || key == std::string("Имя-"_cp) + Translate("locale")) {
    kv_assign(t.display_name, value);
  } else if (key == "Basics") {
    if (!numbers(path, key, value, basics_ranges, v)) return true;
    t.size = static_cast<uint8_t>(v[0]);
    t.movement_class = static_cast<uint8_t>(v[1]);
    t.layer = static_cast<uint8_t>(v[2]);
    t.sort_key = static_cast<uint8_t>(v[3]);
    t.built_by_class = static_cast<int16_t>(v[4]);
    t.builds_class = static_cast<int16_t>(v[5]);
    t.builder = t.builds_class != 0;
  } else if (key == "Features") {
    t.flags = str_to_bitmask(value);
  } else if (key == "Parameters") {
    if (numbers(path, key, value, parameter_ranges, v)) apply_parameters(t, v);
  } else if (key == "Resources") {
    if (numbers(path, key, value, resource_ranges, v))
      for (int i = 0; i < 5; ++i) resource_slot(t.resource_block, i) = static_cast<int16_t>(v[i]);
  } else if (key == "Needs" || key == "Returns") {
    const int needs[] = {5, 6, 7, 25, 8, 9};
    const int returns[] = {15, 16, 17, 26, 18, 19};
    if (numbers(path, key, value, needs_ranges, v))
      for (int i = 0; i < 6; ++i)
        resource_slot(t.resource_block, key == "Needs" ? needs[i] : returns[i]) = static_cast<int16_t>(v[i]);
  } else if (key == "Store") {
    if (numbers(path, key, value, store_ranges, v)) {
      const int into[] = {0, 2, 1, 3};  // land, air, sea, flag 8
      for (int i = 0; i < 4; ++i) t.storage_capacities[into[i]] = static_cast<int16_t>(v[i]);
    }
  } else {
    return false;
  }
  return true;
}

// True when the key opens a description block in the current language.
bool opens_description(const std::string& key) {
  const std::string k = vfs_trim(vfs_lower(key));
  if (!k.starts_with(description_mark)) return false;
  const std::string code = k.substr(description_mark.size(), 3);
  return (code == "rus" && sysrec.russian) || (code == "eng" && sysrec.english);
}

void apply_unit_record(unit_load& load, typunitsdb& t, const std::string& path, const parserectyp& r,
                       bool& described) {
  const std::string key = vfs_trim(r.key);
  if (load.describing) {
    if (key == description_end) {
      load.describing = false;
      t.description = load.description;
      described = true;
    } else {
      load.description += r.line + "&";
    }
  } else if (!apply_unit_key(t, path, key, r.value) && opens_description(r.key)) {
    load.describing = true;
    load.description.clear();
  }
}

// The unit type of one file; its name is empty when the file names none.
typunitsdb load_unit_file(unit_load& load, const std::string& path) {
  typunitsdb t;
  bool described = false;
  for (const parserectyp& r : parse_file(path, 1, '=', true)) apply_unit_record(load, t, path, r, described);
  WriteLog(tag, "Loading unit class " + kv_text(t.name));
  if (!described) t.description = Translate("notdescr").substr(0, description_buffer - 1);
  t.valid = 1;
  if (t.size == 0) t.size = 1;
  if (t.blast_time == 0.0) t.blast_time = t.size * 1.1;
  if (t.fire_time == 0.0) t.fire_time = 0.25;
  // Counters for every player slot: the player count may grow after loading.
  t.built.assign(max_players, 0);
  t.lost.assign(max_players, 0);
  return t;
}

void load_folder(unit_load& load, const std::string& folder) {
  for (const vdirtyp& e : vfs_list(folder + "/units/*.cfg", vfs_kinds_all)) {
    const std::string path = folder + "/units/" + e.name;
    typunitsdb t = load_unit_file(load, path);
    if (t.name.len == 0) {
      WriteLog(tag, "Unit file " + path + " names no unit type");
      continue;
    }
    // The map draws the layers 0..6 only: units of a higher one would stand
    // on the map unseen.
    if (!CheckUnitType(t)) {
      WriteLog(tag, "Unit file " + path + ": unit type " + kv_text(t.name) + " of layer " + int_to_str(t.layer) +
                        " refused: the layers are 0.." + int_to_str(unit_layer_max));
      continue;
    }
    sysrec.unit_type_table.push_back(std::move(t));
  }
}

// Reads "uniset.cfg" of the set's folder; false when an alias or an added
// set cannot be had.
bool follow_uniset(std::vector<std::string>& folders) {
  const std::string uniset = folders[0] + "/uniset.cfg";
  if (!vfs_exists(uniset)) return true;
  for (const parserectyp& r : parse_file(uniset, 1, '=', true)) {
    const std::string key = vfs_trim(r.key);
    if (key == "Alias") {
      kv_assign(game.rules.unit_set, r.value);
      folders.clear();
      if (!AddUnitSetFolder(folders, r.value)) return false;
    } else if (key == "Add_to" && !AddUnitSetFolder(folders, r.value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void loadunitssets() {
  kv_guard_void(tag, "loadunitssets", [] {
    const std::string sets = kv_text(sysrec.unit_sets_folder) + "/";
    std::string root = std::string(runtime_root) + sets;
    if (!vfs_exists(root)) root = std::string(addon_root) + sets;
    sysrec.unit_set_list.clear();
    for (const vdirtyp& e : vfs_list(root + "*", vfs_kinds_files_dirs))
      if (!e.name.starts_with(".") && vfs_exists(root + e.name + "/clans.cfg") && vfs_exists(root + e.name + "/units"))
        sysrec.unit_set_list.push_back(kv_str(e.name));
  });
}

bool AddUnitSetFolder(std::vector<std::string>& folders, std::string_view set_name) {
  if (!safe_path_name(set_name, tag, "unit set")) {
    folders.emplace_back();
    return false;
  }
  const std::string relative = kv_text(sysrec.unit_sets_folder) + "/" + std::string(set_name);
  for (std::string_view root : {runtime_root, addon_root}) {
    const std::string folder = std::string(root) + relative;
    if (vfs_exists(folder + "/uniset.cfg")) {
      folders.push_back(folder);
      return true;
    }
  }
  WriteLog(tag, "Unit set \"" + std::string(set_name) + "\" not found: no " + std::string(runtime_root) + relative +
                    "/uniset.cfg");
  folders.emplace_back();
  return false;
}

void LoadUnitsDB() {
  kv_guard_void(tag, "LoadUnitsDB", [] {
    if (sysrec.loaded_unit_set == kv_view(game.rules.unit_set)) return;
    clear_unitsdb();
    // Until the set is read whole, no set counts as loaded, so a failure is
    // retried by the next load.
    sysrec.loaded_unit_set.clear();
    sysrec.unit_types_reloaded = 1;
    game.unit_type_count = 0;
    std::vector<std::string> folders;
    if (!AddUnitSetFolder(folders, kv_view(game.rules.unit_set)) || !follow_uniset(folders)) return;
    unit_load load;
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) load_folder(load, *f);
    game.unit_type_count = static_cast<int32_t>(sysrec.unit_type_table.size());
    SortUnitsDB();
    sysrec.loaded_unit_set = kv_text(game.rules.unit_set);
    if (sysrec.unit_type_table.empty())
      WriteLog(tag, "Unit set \"" + kv_text(game.rules.unit_set) + "\" holds no unit types");
    RefuseClanBonusesBeyondTypes();
  });
}

int32_t unit_value_max(int16_t parstyp::*field) {
  return field == &parstyp::speed || field == &parstyp::fuel ? tenths16.highest : count16.highest;
}

void SortUnitsDB() {
  kv_guard_void(tag, "SortUnitsDB", [] {
    auto& table = sysrec.unit_type_table;
    for (size_t i = 0; i < table.size(); ++i)
      for (size_t j = i + 1; j < table.size();) {
        if (table[j].name == table[i].name) {
          WriteLog(tag, "Unit type " + kv_text(table[i].name) + " is defined twice: the later definition stays");
          table[i] = std::move(table[j]);
          table.erase(table.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
          ++j;
        }
      }
    std::stable_sort(table.begin(), table.end(),
                     [](const typunitsdb& a, const typunitsdb& b) { return a.sort_key < b.sort_key; });
    game.unit_type_count = static_cast<int32_t>(table.size());
  });
}

void clear_unitsdb() {
  kv_guard_void("KVR", "clear_unitsdb", [] { sysrec.unit_type_table.clear(); });
}
