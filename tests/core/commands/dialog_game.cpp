/*
 * Builds the shared game for the dialog and menu tests by adding unit types to the basic command
 * game and recording screen changes. SetUp runs the base set-up first and then registers types,
 * whose links are filled in by name afterwards. The helpers work on the same global records that
 * the commands use.
 */
#include "dialog_game.h"

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/loading.h"

// Static because the callback is a plain function with no fixture to reach; SetUp empties it so no
// ids carry over between tests.
std::vector<int32_t> DialogGame::screens;

namespace {

void screen_changed(int32_t id) { DialogGame::screens.push_back(id); }

}  // namespace

void DialogGame::SetUp() {
  CommandGame::SetUp();
  screens.clear();
  menus.OnScreenChange = screen_changed;
  add_type("truck", {flag_purchasable}, values(10, 10, 10), {{1, 50, 0, 0}});
  add_type("tanker", {}, values(10, 10, 10), {{2, 30, 0, 0}});
  add_type("constructor", {flag_purchasable}, values(10, 10, 20, 2), {{1, 60, 0, 0}});
  add_type("engineer", {flag_purchasable}, values(10, 10, 16, 1), {{1, 30, 0, 0}});
  add_type("surveyor", {flag_surveyor, flag_purchasable}, values(10, 10, 12));
  add_type("hut", {flag_structure, flag_network}, values(0, 10, 8));
  add_type("hall", {flag_structure, flag_network}, values(0, 20, 16), {}, 2);
  add_type("workshop", {flag_structure, flag_network}, values(0, 20, 30, 4), {{1, 80, 0, 0}});
  add_type("buggy", {}, values(10, 10, 12));
  add_type("jeep", {flag_no_build_list}, values(10, 10, 12));
  add_type("transport", {}, values(10, 20, 20));
  add_type("carrier", {}, values(10, 20, 40));
  add_type("scout", {flag_purchasable}, values(10, 10, 14));
  // A builder offers types whose built_by_class equals its builds_class: 2 links constructor and
  // engineer to hut and hall, 3 links the workshop to buggy and jeep.
  type("constructor").builder = 1;
  type("constructor").builds_class = 2;
  type("engineer").builder = 1;
  type("engineer").builds_class = 2;
  type("hut").built_by_class = 2;
  type("hall").built_by_class = 2;
  type("workshop").builder = 1;
  type("workshop").builds_class = 3;
  type("buggy").built_by_class = 3;
  type("jeep").built_by_class = 3;
  type("transport").storage_capacities[0] = 3;
  type("carrier").movement_class = move_air;
  type("carrier").storage_capacities[0] = 2;
  type("scout").weapon_kind = 1;
}

typunitsdb& DialogGame::type(const std::string& name) {
  const int32_t t = type_index(name);
  // This does not stop the caller. An index of -1 becomes a huge size_t, so at() throws instead of
  // reading outside the table.
  EXPECT_GE(t, 0) << name;
  return sysrec.unit_type_table.at(static_cast<size_t>(t));
}

int32_t DialogGame::type_index(const std::string& name) { return FindUnitType(name); }

void DialogGame::select(int32_t id) {
  player(game.current_player).selection = {id};
  // The count is kept in step with the list.
  player(game.current_player).selection_count = 1;
}

std::vector<int32_t> DialogGame::menu_ids() {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < menus.rmnu_count && i < rmnu_max; ++i) ids.push_back(menus.rmnu[i].id);
  return ids;
}

void DialogGame::store(int32_t unit, int32_t carrier) { ASSERT_TRUE(Load(unit, carrier)); }

void DialogGame::clan_bonus(const std::string& type, const parstyp& values) {
  // Cuts the table to clan 0 but keeps its earlier bonuses, so repeated calls add up.
  sysrec.clan_table.resize(1);
  typunupd bonus;
  kv_assign(bonus.type_name, type);
  bonus.values = values;
  sysrec.clan_table[0].bonuses.push_back(bonus);
}
