/*
 * Answers questions about units, their names, marks and colours from the records behind pgame and
 * psysrec. Local helpers turn an index into a pointer, or null when it is out of range, and the
 * public functions turn null into the neutral answer. Upgrade texts and colours are those of the
 * current player, so they change with pgame->current_player. VKE_FindUnitType checks that both
 * records exist; the other lookups need them set beforehand.
 */
#include "frontend/platform/services/unit_texts.h"

#include <algorithm>

#include "core/commands/facade.h"
#include "foundation/text/kv_types.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/vfs_paths.h"
#include "frontend/platform/services/core_records.h"

uint8_t player_color_maps[player_color_map_count * 256];
uint8_t ut_col_speed = 0, ut_col_scan = 0, ut_col_scan2 = 0;
uint8_t ut_col_attack0 = 0, ut_col_attack1 = 0, ut_col_attack2 = 0, ut_col_attack3 = 0;

int32_t unit_cells(const typunits& u) { return u.size == 2 || u.footprint_size == 2 ? 2 : 1; }

namespace {

constexpr uint8_t no_player_colour = 4;

// A slot may hold an empty pointer, so callers test the result even for an index in range.
const typunits* unit_of(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(pgame->units.size())) return nullptr;
  return pgame->units[id].get();
}

const typunitsdb* type_of(int32_t t) {
  if (t < 0 || t >= static_cast<int32_t>(psysrec->unit_type_table.size())) return nullptr;
  return &psysrec->unit_type_table[t];
}

bool is_player(int32_t p) { return p >= 0 && p < pgame->player_count && p < max_players; }

const plrtyp* current_player() {
  return is_player(pgame->current_player) ? &pgame->players[pgame->current_player] : nullptr;
}

// Versions count from 0: version 0 reads "Mk I", version 2 "Mk III".
std::string mark(int32_t version) { return "Mk " + roman_numeral(version + 1); }

}  // namespace

bool TestUnitProp(const typunits& unit, int32_t property) { return KV_TestProp(0, unit.id, property); }

// KV_TestProp wants an index, which the record is not asked for, so the table is searched by
// sort_key. The first argument 1 selects types, where TestUnitProp passes 0 for units.
bool TestTypeProp(const typunitsdb& type, int32_t property) {
  for (int32_t t = 0; t < pgame->unit_type_count; ++t) {
    const typunitsdb* candidate = type_of(t);
    if (candidate != nullptr && candidate->sort_key == type.sort_key)
      return KV_TestProp(1, t, property);
  }
  return false;
}

std::string UnitMarkText(int32_t unit) {
  const typunits* u = unit_of(unit);
  return u != nullptr ? mark(u->version) + " " : std::string();
}

std::string UnitDisplayNameById(int32_t unit) {
  const typunits* u = unit_of(unit);
  return u != nullptr ? UnitDisplayName(*u) : std::string();
}

// With no own name and a type out of range only the blank and the serial remain, such as " 12".
std::string UnitDisplayName(const typunits& unit) {
  std::string name = kv_text(unit.own_name);
  if (name.empty()) {
    const typunitsdb* t = type_of(unit.type_index);
    if (t != nullptr) name = kv_text(t->display_name);
  }
  return name + " " + int_to_str(unit.serial);
}

std::string UnitUpgradeText(int32_t unit, bool line_break) {
  const typunits* u = unit_of(unit);
  if (u == nullptr || u->owner != pgame->current_player) return std::string();
  return UpgradeText(u->type_index, u->version, line_break);
}

// Any difference counts, a lower version too. For version 0 against the player's version 2 the
// text is "( Mk III )", or "&( Mk III )" with line_break.
std::string UpgradeText(int32_t type, int32_t version, bool line_break) {
  const plrtyp* p = current_player();
  if (p == nullptr || type < 0 || type >= static_cast<int32_t>(p->upgrades.size())) return std::string();
  const int32_t now = p->upgrades[type].version;
  if (now == version) return std::string();
  return std::string(line_break ? "&" : "") + "( " + mark(now) + " )";
}

uint8_t OwnColorIndex() {
  const plrtyp* p = current_player();
  return p != nullptr && !p->colour_indexes.empty() ? p->colour_indexes[0] : no_player_colour;
}

uint8_t PlayerColorIndex(int32_t player) {
  const plrtyp* p = current_player();
  if (!is_player(player) || p == nullptr || static_cast<size_t>(player) + 1 >= p->colour_indexes.size())
    return no_player_colour;
  // Entry 0 is the current player's own mark colour, so player 3 is read from entry 4 and the list
  // needs at least five entries.
  return p->colour_indexes[player + 1];
}

const uint8_t* PlayerColorTable(int32_t player) {
  // Player 2's table starts at byte 512, the neutral one at 256 x 21 = 5376.
  return &player_color_maps[256 * (is_player(player) ? player : neutral_color_map)];
}

int32_t VKE_FindUnitType(const std::string& name) {
  if (pgame == nullptr || psysrec == nullptr) return -1;
  const std::string key = vfs_trim(name);
  const auto& types = psysrec->unit_type_table;
  // The smaller of the two counts keeps the loop inside the table when unit_type_count is larger.
  const int32_t n = std::min<int32_t>(pgame->unit_type_count, static_cast<int32_t>(types.size()));
  for (int32_t i = 0; i < n; ++i)
    if (vfs_trim(kv_view(types[i].name)) == key) return i;
  return -1;
}
