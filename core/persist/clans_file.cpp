/*
 * Reads the clans of the chosen unit set into sysrec.clan_table and drops bonuses the game could
 * not hold. LoadClans feeds the parsed records one by one to apply_clan_record, which keeps a
 * pointer to the current clan between calls and turns unit lines into bonus entries. The range
 * check needs the unit types of the same set, so it is a separate step that can also be called on
 * its own.
 */
#include "core/persist/clans_file.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/game_records.h"
#include "core/model/core_log.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/system_record.h"
#include "core/persist/data_paths.h"
#include "core/persist/unit_sets.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs_paths.h"

namespace {

constexpr const char* tag = "LoadSav";

// Pairs a name used in clans.cfg with the field it sets. Parsing and the range check share the
// table below, so a new row takes part in both.
struct attribute {
  std::string_view name;
  int16_t parstyp::*field;
};
constexpr attribute attributes[] = {
    {"speed", &parstyp::speed}, {"hits", &parstyp::hits},   {"armor", &parstyp::armor},
    {"attack", &parstyp::attack}, {"shot", &parstyp::shots}, {"fuel", &parstyp::fuel},
    {"range", &parstyp::range}, {"scan", &parstyp::scan},   {"cost", &parstyp::cost},
    {"ammo", &parstyp::ammo},   {"area", &parstyp::area},   {"prod", &parstyp::prod},
};

// Where a bonus line stands, for the log.
struct bonus_line {
  // References only: the path and record must outlive the call that uses them.
  const std::string& path;
  const parserectyp& record;
};

// Stores number under the attribute name; other names are ignored. A number
// beyond 16 bits is refused (logged) rather than cut.
void set_bonus_value(const bonus_line& at, parstyp& values, std::string_view number, std::string_view name) {
  const std::string n = vfs_trim(vfs_lower(name));
  const int32_t v = str_to_int(number);
  for (const attribute& a : attributes) {
    if (n != a.name) continue;
    // Checked while still 32 bits wide: a cast would turn 40000 into -25536.
    if (v < INT16_MIN || v > INT16_MAX) {
      WriteLog(tag, at.path + ": " + at.record.key + "=" + at.record.value + " refused: " + n + " " + int_to_str(v) +
                        " outside " + int_to_str(INT16_MIN) + ".." + int_to_str(INT16_MAX));
      continue;
    }
    values.*a.field = static_cast<int16_t>(v);
  }
}

// Reads a bonus value: items before a comma have a number field of exactly
// three characters; the last item's number ends at its first blank or TAB.
parstyp bonus_values(const bonus_line& at) {
  // For "+1 hits,+2 armor" the loop takes "+1 hits" and splits it into "+1 " and "hits"; the rest,
  // "+2 armor", is split at its blank. A number before a comma therefore has room for a sign and
  // two digits.
  parstyp values;
  std::string text = vfs_trim(at.record.value);
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',')) {
    const std::string item = text.substr(0, comma);
    // The size test is needed because substr(3) throws on an item shorter than three characters.
    set_bonus_value(at, values, std::string_view(item).substr(0, 3),
                    item.size() > 3 ? std::string_view(item).substr(3) : std::string_view());
    text.erase(0, comma + 1);
  }
  const std::string last = vfs_trim(text);
  const size_t blank = last.find_first_of(" \t");
  if (blank == std::string::npos)
    set_bonus_value(at, values, {}, last);
  else
    set_bonus_value(at, values, std::string_view(last).substr(0, blank + 1), std::string_view(last).substr(blank + 1));
  return values;
}

// Applies one record to the current clan (null before the first "[Clan").
void apply_clan_record(typclansdb*& clan, const std::string& path, const parserectyp& r) {
  if (r.key.starts_with("[Clan")) {
    // In "[Clan 3]" the character at index 6 is the digit, and only that one is read. A shorter
    // header means clan 0.
    const size_t n = r.key.size() > 6 ? static_cast<size_t>(str_to_int(r.key.substr(6, 1))) : 0;
    auto& table = sysrec.clan_table;
    // Clans may come in any order: "[Clan 3]" first makes four entries, 0 to 2 being blank.
    // Resizing can move the entries, so the pointer is taken afterwards.
    if (table.size() < n + 1) table.resize(n + 1);
    clan = &table[n];
    clan->bonuses.clear();
    clan->flags = 0;
    return;
  }
  if (clan == nullptr) return;
  const std::string_view language = kv_view(sysrec.language);
  if (r.key == "Name") {
    kv_assign(clan->name, r.value);
  } else if (r.key == "Text") {
    if (language == "eng") kv_assign(clan->text, r.value);
  } else if (r.key == "Text-Rus") {
    if (language == "rus") kv_assign(clan->text, r.value);
  } else if (r.key == "Flags") {
    clan->flags = r.int_value;
  } else if (!vfs_trim(r.key).empty()) {
    typunupd& bonus = clan->bonuses.emplace_back();
    // Lower case, because ClanBonusIndex compares exactly and CreateUnit passes it a lower-cased
    // name.
    kv_assign(bonus.type_name, vfs_lower(r.key));
    bonus.values = bonus_values({path, r});
  }
}

}  // namespace

void LoadClans() {
  kv_guard_void(tag, "LoadClans", [] {
    // Cleared before the checks, so an early return leaves no clans of a previous set.
    sysrec.clan_table.clear();
    const std::string set = kv_text(game.rules.unit_set);
    if (!safe_path_name(set, tag, "unit set")) return;
    const std::string path = find_data_file(kv_text(sysrec.unit_sets_folder) + "/" + set + "/clans.cfg");
    if (path.empty()) return;
    typclansdb* clan = nullptr;
    for (const parserectyp& r : parse_file(path, 1, '=', true)) apply_clan_record(clan, path, r);
    // Bonuses can be judged only against the types of their own set; with another set loaded the
    // check is left out.
    if (sysrec.loaded_unit_set == kv_view(game.rules.unit_set)) RefuseClanBonusesBeyondTypes();
  });
}

void RefuseClanBonusesBeyondTypes() {
  kv_guard_void(tag, "RefuseClanBonusesBeyondTypes", [] {
    for (size_t c = 0; c < sysrec.clan_table.size(); ++c)
      for (typunupd& bonus : sysrec.clan_table[c].bonuses) {
        const int32_t t = FindUnitType(kv_view(bonus.type_name));
        if (t < 0) continue;
        const parstyp& base = sysrec.unit_type_table[static_cast<size_t>(t)].base_values;
        for (const attribute& a : attributes) {
          // The sum is an int, so two 16-bit values cannot overflow it. A base of 5 with a bonus
          // of -8 gives -3 and is refused.
          const int32_t sum = base.*a.field + bonus.values.*a.field;
          if (bonus.values.*a.field == 0 || (sum >= 0 && sum <= unit_value_max(a.field))) continue;
          WriteLog(tag, "clans.cfg of the unit set " + kv_text(game.rules.unit_set) + ": clan " +
                            int_to_str(static_cast<int32_t>(c)) + ", " + kv_text(bonus.type_name) + " " +
                            std::string(a.name) + " " + int_to_str(bonus.values.*a.field) +
                            " refused: the type's value would be " + int_to_str(sum) + ", outside 0.." +
                            int_to_str(unit_value_max(a.field)));
          // Only this attribute is dropped; the entry's other bonuses stay.
          bonus.values.*a.field = 0;
        }
      }
  });
}
