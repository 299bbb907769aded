/*
 * Maps the lines of "rules.cfg" onto sysrec.rules and formats that block as lines again. On
 * loading, each parsed line goes to apply_rule, which finds its key in tables pairing keys with
 * members of rulestyp and, for numbers, with a range. On saving, rules_lines builds the complete
 * text and save_cfg_file stores it. Both directions share the factor and richness tables, but the
 * keys in flag_keys and number_keys are spelled again in rules_lines, so a changed key must change
 * in both places. SetRulesDefaults must come before LoadRules, because it resets the whole block
 * while loading overwrites only what the file names.
 */
#include "core/persist/rules_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/core_log.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/persist/cfg_writer.h"
#include "core/persist/data_paths.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/parse_file.h"

namespace {

constexpr const char* tag = "LoadSav";

// Keys of the price factors in the order of rulestyp::price_factors.
constexpr std::array<std::string_view, 10> factor_keys = {"attk",  "shot", "range", "armor", "hits",
                                                          "speed", "scan", "cost",  "ammo",  "fuel"};
// The order in which the file lists them.
constexpr std::array<int, 10> factor_write_order = {4, 3, 8, 0, 5, 1, 2, 6, 9, 7};
// Indexed like rulestyp::deposit_richness. The loops that read and write it start at 1, so element
// 0 has no line in the file and keeps the value it had.
constexpr std::array<std::string_view, 4> richness_keys = {"", "res_mat", "res_fuel", "res_gold"};

// The member pointer lets one loop in apply_rule set whichever flag a key names; a new flag needs
// a row in the table and a line in rules_lines.
struct flag_key {
  std::string_view key;
  uint8_t rulestyp::*field;
};
const flag_key flag_keys[] = {
    {"Отладка"_cp, &rulestyp::debug},
    {"Топливо"_cp, &rulestyp::fuel},
    {"Топливо_передача"_cp, &rulestyp::fuel_transfer},
    {"start_with_radar", &rulestyp::start_with_radar},
    {"no_survey", &rulestyp::no_survey},
    {"build_base", &rulestyp::build_base},
    {"Топливо_стрельба"_cp, &rulestyp::firing_uses_fuel},
    {"Без_военных_покп"_cp, &rulestyp::no_military_purchases},
    {"Дорогое_топливо"_cp, &rulestyp::expensive_fuel},
    {"Центральный_скан"_cp, &rulestyp::central_scan},
};

// A whole-number key with the values it may take: the deposit count and
// the gold those the new-game page offers; the moratorium, which no rule
// reads, any.
struct number_key {
  std::string_view key;
  int32_t rulestyp::*field;
  int32_t lowest;
  int32_t highest;
};
const number_key number_keys[] = {
    {"Морходов"_cp, &rulestyp::moratorium_length, INT32_MIN, INT32_MAX},
    {"Мортип"_cp, &rulestyp::moratorium_type, INT32_MIN, INT32_MAX},
    {"Колворес"_cp, &rulestyp::deposit_amount, 0, 200},
    {"Колвозол"_cp, &rulestyp::starting_gold, 0, 2000},
};
constexpr std::string_view unloading_key = "Выгрузка"_cp;
constexpr int32_t unloading_max = 15;  // the four bits
constexpr int32_t richness_max = 2;    // the deposit table's levels 0..2

// True when r's value lies in lowest..highest; otherwise the line is refused
// (logged with the file and the key) and the rule keeps what it had.
bool in_range(const std::string& path, const parserectyp& r, int32_t lowest, int32_t highest) {
  if (r.int_value >= lowest && r.int_value <= highest) return true;
  WriteLog(tag, path + ": " + r.key + "=" + r.value + " refused: outside " + int_to_str(lowest) + ".." +
                    int_to_str(highest) + ", the rule stays as it was");
  return false;
}

void set_number(int32_t& field, const std::string& path, const parserectyp& r, int32_t lowest, int32_t highest) {
  if (in_range(path, r, lowest, highest)) field = r.int_value;
}

// Tests the line against each table without stopping at a match. An unknown key is dropped without
// a log line, and of repeated keys the last accepted one wins: fuel=5 followed by fuel=0 leaves 5,
// because 0 is refused.
void apply_rule(rulestyp& rules, const std::string& path, const parserectyp& r) {
  if (r.key == "Юнисет"_cp && safe_path_name(r.value, tag, path + ": " + r.key))
    kv_assign(rules.unit_set, r.value);
  for (const flag_key& k : flag_keys)
    if (r.key == k.key) rules.*k.field = r.bool_value;
  for (const number_key& k : number_keys)
    if (r.key == k.key) set_number(rules.*k.field, path, r, k.lowest, k.highest);
  for (size_t i = 0; i < factor_keys.size(); ++i)
    if (r.key == factor_keys[i]) set_number(rules.price_factors[i], path, r, 1, INT32_MAX);
  for (size_t i = 1; i < richness_keys.size(); ++i)
    if (r.key == richness_keys[i]) set_number(rules.deposit_richness[i], path, r, 0, richness_max);
  // The range check stands last so that it logs only for this key. The value is a sum of bits: 5
  // sets flags 1 and 4 and clears 2 and 8.
  if (r.key == unloading_key && in_range(path, r, 0, unloading_max)) {
    const int32_t v = r.int_value;
    rules.unloading_flag_1 = (v & 1) == 1;
    rules.unloading_flag_2 = (v & 2) == 2;
    rules.unloading_flag_4 = (v & 4) == 4;
    rules.unloading_flag_8 = (v & 8) == 8;
  }
}

std::string bit(uint8_t flag) { return flag ? "1" : "0"; }

std::vector<std::string> rules_lines(const rulestyp& r) {
  // Inverse of the split in apply_rule: flags 1 and 4 give 1 + 4 = 5. Unlike bit(), the sum takes
  // the flags as they stand, so a flag holding anything but 0 or 1 would spill into other bits.
  const int32_t unloading =
      r.unloading_flag_1 + 2 * r.unloading_flag_2 + 4 * r.unloading_flag_4 + 8 * r.unloading_flag_8;
  std::vector<std::string> lines = {
      std::string("Отладка="_cp) + bit(r.debug) + std::string("       //Отладочный режим (Debug mode)"_cp),
      std::string("Юнисет="_cp) + kv_text(r.unit_set) + std::string(" //Набор юнитов (Uniset)"_cp),
      std::string("Мортип="_cp) + int_to_str(r.moratorium_type) + "\t" +
          std::string("//Тип моратория (moratory type N/A)"_cp),
      std::string("Морходов="_cp) + int_to_str(r.moratorium_length) + "\t" +
          std::string("//продолжительность моратория (не используется) (Moratory length N/A)"_cp),
      std::string("Колворес="_cp) + int_to_str(r.deposit_amount) +
          std::string("     //Кол-во месторождений (Amount of Resources)"_cp),
      std::string("Колвозол="_cp) + int_to_str(r.starting_gold) +
          std::string("  //Кол-во начального золота (Amount of Gold)"_cp),
      "start_with_radar=" + bit(r.start_with_radar),
      "build_base=" + bit(r.build_base),
      "no_survey=" + bit(r.no_survey),
      std::string("Топливо="_cp) + bit(r.fuel) +
          std::string("       //Режим топлива (0-выкл) (Fuel modes (0-disabled))"_cp),
      std::string("Топливо_передача="_cp) + bit(r.fuel_transfer) +
          std::string("       //Передаваемость топлива между юнитами (0-выкл) (Fuel transfer (0-disabled))"_cp),
      std::string("Топливо_стрельба="_cp) + bit(r.firing_uses_fuel),
      std::string(unloading_key) + "=" + int_to_str(unloading) +
          std::string("      //0 - Korvan, 1 - теряет ход, 2 - Теряет выстрелы, 4 - Теряет одну скорость, 8 - Одну скорость при загрузке"_cp),
      std::string("Без_военных_покп="_cp) + bit(r.no_military_purchases),
      std::string("Дорогое_топливо="_cp) + bit(r.expensive_fuel),
      std::string("Центральный_скан="_cp) + bit(r.central_scan),
      "",
      "//Factors",
  };
  // The numbers are indices into factor_keys, so the list starts with hits, armor, ammo. Loading
  // goes by key, so this order does not affect what is read back.
  for (int i : factor_write_order)
    lines.push_back(std::string(factor_keys[i]) + "=" + int_to_str(r.price_factors[i]));
  for (size_t i = 1; i < richness_keys.size(); ++i)
    lines.push_back(std::string(richness_keys[i]) + "=" + int_to_str(r.deposit_richness[i]));
  return lines;
}

}  // namespace

// Assigning a fresh rulestyp first drops all earlier settings; fields not named below keep that
// type's initial values.
void SetRulesDefaults(rulestyp& rules) {
  rules = rulestyp{};
  kv_assign(rules.unit_set, "original");
  rules.deposit_amount = 120;
  rules.fuel = 1;
  // In the order of factor_keys: attk 16, shot 16, range 8, armor 32, and so on to fuel 8.
  rules.price_factors = {16, 16, 8, 32, 32, 16, 8, 8, 32, 8};
  rules.deposit_richness = {2, 2, 2, 2};
}

void LoadRules() {
  kv_guard_void(tag, "LoadRules", [] {
    WriteLog("KVRInit", "Загрузка правил"_cp);
    // base_folder is joined without a separator, so it must end in one itself; SaveRules depends
    // on the same.
    const std::string path = find_data_file(kv_text(sysrec.base_folder) + "rules.cfg");
    if (path.empty()) return;
    for (const parserectyp& r : parse_file(path, 0, '=', true)) apply_rule(sysrec.rules, path, r);
  });
}

// The text comes from sysrec.rules alone, so refused values from the loaded file are not written
// back.
void SaveRules() {
  kv_guard_void(tag, "SaveRules", [] {
    save_cfg_file(tag, std::string(runtime_root) + kv_text(sysrec.base_folder) + "rules.cfg",
                  rules_lines(sysrec.rules));
  });
}
