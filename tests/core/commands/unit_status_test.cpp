// The unit status line and its selection through command 111.
#include "core/commands/unit_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/commands/command_dispatch.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "foundation/text/cp1251.h"
#include "map_scene.h"

namespace {

using UnitStatus = MapScene;

// Copies a _cp literal into a std::string, so that pieces can be joined with + and compared with
// the line's text.
std::string cp(std::string_view s) { return std::string(s); }

// Gives the builder a first order of the type with turns left.
void queue(typunits& u, const std::string& type, int32_t turns) {
  // The length and slot 0 belong together: the hut's name and the 3 turns that the tests expect in
  // the line come from this one order.
  u.queue_length = 1;
  kv_assign(u.build_queue[0].type_name, type);
  u.build_queue[0].type_index = FindUnitType(type);
  u.build_queue[0].turns_left = turns;
}

// One order gives two different lines: with building set, the name and the turns left; with
// job_done set, the completion text. The name shown is the display name of the type record, not
// the key "hut".
TEST_F(UnitStatus, ConstructionAndItsEnd) {
  kv_assign(sysrec.unit_type_table[type_of("hut")].display_name, "Хижина"_cp);
  int32_t builder = place("constructor", 3, 3);
  typunits& u = unit(builder);
  queue(u, "hut", 3);
  u.building = 1;
  // Preset to the opposite of the expected value, so that the 0 below proves that unit_status
  // wrote it.
  menus.mode_exit = 1;
  unit_status(&u);
  EXPECT_EQ(menus.status_line.text, cp("Строится Хижина, ходов до окончания: 3"_cp));
  EXPECT_EQ(menus.status_line.shown, 1);
  EXPECT_EQ(menus.mode_exit, 0);

  // The order stays in the queue when the work ends, because the completion line still names its
  // type.
  u.building = 0;
  u.job_done = 1;
  // The third argument after the command code is the status flag; with 1 the selection itself
  // writes the line.
  do_command(cmd_select, builder, 0, 1, 0);
  EXPECT_EQ(menus.status_line.text, cp("Строительство Хижина завершено."_cp));
  EXPECT_EQ(menus.mode_exit, 1);
}

TEST_F(UnitStatus, LinesOfOneKindAreJoined) {
  int32_t dozer = place("dozer", 3, 3);
  typunits& u = unit(dozer);
  u.clearing = 1;
  u.clearing_turns = 2;
  u.disabled_turns = 4;
  // Both states hold at once: the clearing text comes first, then "&", then the disabled text.
  unit_status(&u);
  EXPECT_EQ(menus.status_line.text,
            cp("Чистит, ходов до окончания: 2"_cp) + "&" + cp("Вырублен на 4 ходов."_cp));
}

// The builder belongs to player 1. Its job_done would give an own unit the completion text, but
// here it adds nothing, neither alone nor beside the disabled text.
TEST_F(UnitStatus, AnEnemyUnitShowsOnlyThatItIsDisabled) {
  int32_t builder = place("constructor", 3, 3, 1);
  typunits& u = unit(builder);
  queue(u, "hut", 2);
  u.job_done = 1;
  menus.mode_exit = 1;
  unit_status(&u);
  EXPECT_EQ(menus.status_line.shown, 0);
  EXPECT_EQ(menus.status_line.text, "");
  EXPECT_EQ(menus.mode_exit, 1);  // only the own unit's state sets it
  u.disabled_turns = 1;
  unit_status(&u);
  EXPECT_EQ(menus.status_line.text, cp("Вырублен на 1 ходов."_cp));
}

TEST_F(UnitStatus, TheRussianWordsAreKeysOfTheLanguageTable) {
  // An English table, sorted by key as the loader sorts it.
  std::vector<std::pair<std::string, std::string>> english = {
      {cp("Строится"_cp), "Building"},
      {cp("ходов до окончания:"_cp), "turns to finish:"},
      {cp("Строительство"_cp), "Construction of"},
      {cp("завершено."_cp), "complete."},
      {cp("Чистит, ходов до окончания:"_cp), "Clearing, turns to finish:"},
      {cp("Вырублен на"_cp), "Disabled for"},
      {cp("ходов."_cp), "turns."},
  };
  // Pairs compare by key first, so this orders the table by the cp1251 bytes of the Russian text.
  std::sort(english.begin(), english.end());
  for (const auto& [key, text] : english) sysrec.language_table.push_back({kv_str(key), kv_str(text)});
  // The table has no entry for the hut, so the English name is set in the type record.
  kv_assign(sysrec.unit_type_table[type_of("hut")].display_name, "Hut");
  typunits& b = unit(place("constructor", 3, 3));
  queue(b, "hut", 3);
  b.building = 1;
  unit_status(&b);
  EXPECT_EQ(menus.status_line.text, "Building Hut, turns to finish: 3");
  b.building = 0;
  b.job_done = 1;
  unit_status(&b);
  EXPECT_EQ(menus.status_line.text, "Construction of Hut complete.");
  typunits& d = unit(place("dozer", 5, 5));
  d.clearing = 1;
  d.clearing_turns = 2;
  d.disabled_turns = 4;
  unit_status(&d);
  EXPECT_EQ(menus.status_line.text, "Clearing, turns to finish: 2&Disabled for 4 turns.");
}

TEST_F(UnitStatus, NullOrNoStatusFlagClearsOrKeepsTheLine) {
  StatusMessage("old", 0, 1);
  do_command(cmd_select, -1, 0, 1, 0);  // no unit: the line stays
  EXPECT_EQ(menus.status_line.text, "old");
  int32_t tank = place("tank", 2, 2);
  do_command(cmd_select, tank, 0, 0, 0);  // no status flag
  EXPECT_EQ(menus.status_line.text, "old");
  // Unlike a selection without a unit, a direct call with null empties the line and resets shown.
  unit_status(nullptr);
  EXPECT_EQ(menus.status_line.text, "");
  EXPECT_EQ(menus.status_line.shown, 0);
}

}  // namespace
