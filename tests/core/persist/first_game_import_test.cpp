// Import of the first game's saves, written by first_game_writer.
#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/persist/first_game_import.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_seams.h"
#include "core/persist/save_list.h"
#include "core/rules/state_check.h"
#include "core/rules/turns.h"
#include "first_game_writer.h"
#include "foundation/codecs/md5.h"
#include "save_fixture.h"
#include "support/core_fixture.h"

namespace {

// Stands in for the map loader and knows a single planet, so another planet number in a save takes
// the path of a missing map.
bool planet_map(const std::string& name) {
  if (name != "Green_3") return false;
  game.map_width = game.map_height = first_game_side;
  game.tiles.assign(first_game_cells, 0);
  game.terrain = {0, 1, 2, 3};
  return true;
}

// The unit set "original" as far as the saves below use it.
void original_types() {
  parstyp v{};
  v.hits = 20;
  v.scan = 3;
  // The order counts: store comes fourth and so gets index 3, which the build queue is checked for
  // below.
  for (const char* name : {"tank", "truck", "constructor"}) fixture_add_type({.name = name, .values = v});
  fixture_add_type({.name = "store", .size = 2, .flags = {0}, .values = v});
  sysrec.unit_type_table[FindUnitType("truck")].resource_block.cap = {50, 0, 0, 0, 0};
  sysrec.unit_set_list = {kv_str("original")};
  sysrec.map_names = {"green_3"};
}

// Slots 0 and 2 take part; the units of the edge cases.
fg_save two_slot_save() {
  // Slots 1 and 3 stay empty, so the players have to be packed: slot 0 becomes player 0 and slot 2
  // player 1, and the current slot 2 follows. The blank and the tab around "Anna" have to be
  // trimmed.
  fg_save s;
  s.names = {" Anna\t", "", "Boris", ""};
  s.taking_part = {1, 0, 1, 0};
  s.start_credits = 300;
  // Clan numbers are stored from 1, with 0 for none: 3 is clan 2 in the game, and 0 becomes -1.
  s.clans = {0, 0, 3, 0};
  s.view_scale = {0, 0, 32, 0};
  s.credits = {111, 0, 222, 0};
  // Each entry is a column, a row and the stored byte. The values test the end of a range as well
  // as its inside: 48 is the last fuel value and gives 15, 49 gives nothing, and 35 gives 2, since
  // 48 - 35 = 15 - 2.
  s.cells = {{1, 0, 35}, {2, 0, 128}, {3, 0, 0x86}, {4, 0, 0x45}, {5, 0, 0x30}, {6, 0, 0x31}};
  // 60 is 4 + 8 + 16 + 32 and marks the cell as surveyed for both players, while 16 marks it for
  // slot 2 alone.
  s.surveys = {{5, 5, 60}, {6, 6, 16}};
  s.current_slot = 2;
  s.turn = 9;
  fg_unit tank;
  tank.x = 10;
  tank.y = 11;
  tank.path = true;
  tank.path_x = 20;
  tank.path_y = 21;
  s.units.push_back(std::move(tank));
  fg_unit wreck;
  wreck.hits = 0;
  s.units.push_back(std::move(wreck));
  fg_unit truck;
  truck.type = 59;
  truck.owner_slot = 2;
  truck.cargo = 40;
  truck.x = 30;
  truck.y = 31;
  s.units.push_back(std::move(truck));
  fg_unit cargo;
  // Container 2 counts from 0 and means the truck. This unit keeps the default slot 0 against the
  // truck's slot 2, which is the mismatch tested below.
  cargo.stored = 1;
  cargo.container = 2;
  cargo.x = 30;
  cargo.y = 31;
  s.units.push_back(std::move(cargo));
  fg_unit lost;
  lost.stored = 1;
  lost.container_object = 2;  // the class-3 object of slot 0
  s.units.push_back(std::move(lost));
  fg_unit effect;
  effect.type = 43;
  s.units.push_back(std::move(effect));
  fg_unit shield;
  shield.type = 4;
  s.units.push_back(std::move(shield));
  fg_unit plate;  // stands under the constructor, which it contains
  plate.type = 51;
  plate.owner_slot = 4;
  plate.x = 40;
  plate.y = 41;
  // The constructor is written inside the plate's record but becomes a unit of its own, in the
  // slot after the plate. It must end up on the plate's cell 40, 41; its own column of 99 shows
  // whether the import moved it.
  plate.defines_container = std::make_unique<fg_unit>();
  plate.defines_container->type = 49;
  plate.defines_container->builds = {9};
  plate.defines_container->x = 99;
  s.units.push_back(std::move(plate));
  return s;
}

struct FirstGameImport : SaveTest {
  void SetUp() override {
    SaveTest::SetUp();
    fixture_map({"."});
    fixture_record_hooks();
    save_recorders();
    kv_assign(sysrec.save_folder, "data/save");
    kv_assign(sysrec.first_game_save_folder, "data/save");
    original_types();
    LoadMapProc = planet_map;
  }
  // Writes the bytes under the same name each time and reads them back through the mounted path.
  // Mode 0 loads no units, mode 2 the whole game. The file stays behind for a test that goes on to
  // list or load it.
  bool import(const std::string& bytes, int32_t mode) {
    EXPECT_TRUE(write_host_file(tmp.path + "data/save/old.hot", bytes));
    return do_load_korvan_savefile(game, "/kvrruntime/data/save/old.hot", mode);
  }
};

}  // namespace

TEST_F(FirstGameImport, SaveBecomesARunningGame) {
  ASSERT_TRUE(import(write_first_game_save(two_slot_save()), 2));
  EXPECT_EQ(kv_view(game.map_name), "Green_3");
  EXPECT_EQ(kv_view(game.game_name), "Old war");
  EXPECT_EQ(game.player_count, 2);
  EXPECT_EQ(game.current_player, 1);
  EXPECT_EQ(game.turn, 9);
  EXPECT_EQ(game.game_state, 1);
  EXPECT_EQ(game.rules.starting_gold, 300);
  EXPECT_EQ(game.rules.central_scan, 1);
  const plrtyp& anna = game.players[0];
  const plrtyp& boris = game.players[1];
  EXPECT_EQ(kv_view(anna.name), "Anna");
  EXPECT_EQ(kv_view(boris.name), "Boris");
  EXPECT_EQ(anna.clan, -1);
  EXPECT_EQ(boris.clan, 2);
  EXPECT_FLOAT_EQ(anna.zoom, 1.0f);
  EXPECT_FLOAT_EQ(boris.zoom, 2.0f);
  EXPECT_EQ(anna.view_x, 7 * 64);
  EXPECT_EQ(anna.credits, 111);
  EXPECT_EQ(boris.credits, 222);
  EXPECT_EQ(boris.colour.b, 252);  // slot 2 is blue
  EXPECT_EQ(anna.display_options[0], 11);  // block byte 368
  EXPECT_EQ(anna.display_options[2], 0);
  md5_digest d;
  md5_string(d, "");
  EXPECT_EQ(kv_view(anna.password_digest), md5_hex(d));
  // Deposits: 35 fuel 2, 128 none, materials 5, gold 4, fuel 15, 49 none.
  EXPECT_EQ(game.resources[1].resource_type, 2);
  EXPECT_EQ(game.resources[1].amount_minus_one, 2);
  EXPECT_EQ(game.resources[2].resource_type, 0);
  EXPECT_EQ(game.resources[3].resource_type, 1);
  EXPECT_EQ(game.resources[3].amount_minus_one, 5);
  EXPECT_EQ(game.resources[4].resource_type, 3);
  EXPECT_EQ(game.resources[5].amount_minus_one, 15);
  EXPECT_EQ(game.resources[6].resource_type, 0);
  // A cell's index is its column plus 112 times its row, so 5, 5 is 565 and 6, 6 is 678.
  const size_t all = 5 + 112 * 5, slot2 = 6 + 112 * 6;
  EXPECT_EQ(anna.survey_map[all], 1);
  EXPECT_EQ(boris.survey_map[all], 1);
  EXPECT_EQ(anna.survey_map[slot2], 0);
  EXPECT_EQ(boris.survey_map[slot2], 1);
  // Units: tank, wreck, truck, cargo, lost cargo, plate, constructor; the
  // effect and the shield generator take no slot.
  ASSERT_EQ(game.unit_slot_count, 7);
  const typunits& tank = *game.units[0];
  EXPECT_EQ(kv_view(tank.type_name), "tank");
  EXPECT_EQ(kv_view(tank.own_name), "Tank");
  EXPECT_EQ(tank.x, 10);
  EXPECT_EQ(tank.destination_x, 20);
  EXPECT_EQ(tank.moving, 1);
  EXPECT_EQ(tank.owner, 0);
  // The test types set only hits and scan among their values, so the attack, ammo and speed
  // checked here have to come from the unit's own stats in the save.
  EXPECT_EQ(tank.maximum_values.attack, 7);
  EXPECT_EQ(tank.maximum_values.ammo, 8);
  EXPECT_EQ(tank.current_values.speed, 50);
  EXPECT_EQ(tank.current_values.hits, 10);
  EXPECT_EQ(tank.body_direction, 3);
  EXPECT_EQ(game.units[1]->alive, 0);
  const typunits& truck = *game.units[2];
  EXPECT_EQ(truck.owner, 1);
  EXPECT_EQ(truck.res.stock[0], 40);
  // Its cargo belongs to another player: it stands on its cell instead.
  EXPECT_EQ(truck.stored_count, 0);
  EXPECT_EQ(game.units[3]->carrier, -1);
  EXPECT_EQ(game.units[3]->stored, 0);
  EXPECT_EQ(game.units[4]->carrier, -1);
  EXPECT_EQ(game.units[5]->owner, -1);
  const typunits& builder = *game.units[6];
  EXPECT_EQ(builder.x, 40);
  EXPECT_EQ(builder.y, 41);
  EXPECT_EQ(builder.building, 1);
  EXPECT_EQ(builder.footprint_size, 2);
  EXPECT_EQ(kv_view(builder.build_queue[0].type_name), "store");
  EXPECT_EQ(builder.build_queue[0].type_index, 3);
  EXPECT_EQ(builder.build_queue[0].turns_left, 6);
  EXPECT_EQ(game_state_faults(), std::vector<std::string>{});
}

TEST_F(FirstGameImport, OlderFormatAndTheListEntry) {
  fg_save s = two_slot_save();
  s.format = 69;
  s.names[3] = "Dora";
  s.taking_part[3] = 1;
  ASSERT_TRUE(import(write_first_game_save(s), 0));
  EXPECT_EQ(game.player_count, 3);
  EXPECT_EQ(kv_view(game.players[2].name), "Dora");
  EXPECT_EQ(game.rules.starting_gold, 300);
  EXPECT_EQ(game.load_flags[2], 1);
  EXPECT_EQ(game.load_flags[3], 1);
  EXPECT_TRUE(game.units.empty());  // mode 0 reads no units
  // An empty name fills the list of saves instead of loading one; it finds the file that import()
  // left in the save folder.
  ASSERT_TRUE(LoadGame("", 0));
  ASSERT_EQ(sysrec.saved_game_list.size(), 1u);
  EXPECT_EQ(kv_view(sysrec.saved_game_list[0].file_name), "old.hot");
  EXPECT_EQ(kv_view(sysrec.saved_game_list[0].game_name), "Old war");
  EXPECT_GT(sysrec.saved_game_list[0].save_time, 0u);
  ASSERT_TRUE(LoadGame("old.hot", 2));
  EXPECT_EQ(game.unit_slot_count, 7);
}

TEST_F(FirstGameImport, DamagedFilesAreRefused) {
  const std::string good = write_first_game_save(two_slot_save());
  // Each of these saves differs from the good one in a single respect, so a missing refusal points
  // to the check that failed.
  fg_save unknown = two_slot_save();
  unknown.unknown_class = 7;
  fg_save planet = two_slot_save();
  planet.planet = 24;
  fg_save nobody = two_slot_save();
  nobody.taking_part = {};
  std::vector<std::pair<std::string, std::string>> bad = {
      {"format", std::string("\x47\x00", 2) + good.substr(2)},
      {"unknown class", write_first_game_save(unknown)},
      {"planet", write_first_game_save(planet)},
      {"no player", write_first_game_save(nobody)},
  };
  // Cut inside the header, the map, the player blocks, the references and the units.
  for (size_t cut : {1u, 100u, 20000u, 40000u, 40500u, 41000u, 41400u})
    bad.push_back({"cut " + std::to_string(cut), good.substr(0, std::min(cut, good.size() - 20))});
  // A good game is loaded first, so that a refused import has something to spoil: the serialised
  // state has to be the same after all the bad files.
  ASSERT_TRUE(import(good, 2));
  size_t size1 = 0;
  const auto before = blocks(size1, save_version);
  save_hook_calls.clear();
  for (const auto& [name, bytes] : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(import(bytes, 2));
    // Mode 0 has to refuse the files damaged among the units as well, so the whole file is checked
    // even when no units are loaded.
    EXPECT_FALSE(import(bytes, 0));
  }
  EXPECT_EQ(blocks(size1, save_version), before);
  EXPECT_TRUE(save_hook_calls.empty());
}

TEST_F(FirstGameImport, MissingUnitSetAndMapAreRefused) {
  sysrec.unit_set_list.clear();
  EXPECT_FALSE(import(write_first_game_save(two_slot_save()), 2));
  // The missing unit set is noticed before the running game is touched, so not even the halt is
  // called.
  EXPECT_TRUE(save_hook_calls.empty());
  original_types();
  fg_save s = two_slot_save();
  s.planet = 0;  // "Snow_1", which the map stand-in lacks
  EXPECT_FALSE(import(write_first_game_save(s), 2));
  EXPECT_EQ(game.map_name.len, 0);
  // The missing map shows only after the old game was halted, so this refusal leaves the halt call
  // and an empty map name behind.
  EXPECT_EQ(save_hook_calls, std::vector<std::string>{"halt"});
}

// Units without their stats and a builder with less cargo than its job's
// three a turn: the imported game passes the state check from the import on,
// every turn of 50 (the tank stands, so that no turn waits for it).
TEST_F(FirstGameImport, ImportedGamesStayConsistentTurnAfterTurn) {
  fg_save s = two_slot_save();
  s.units[0].path = false;
  fg_unit bare;
  bare.stats = false;
  bare.hits = 10;
  bare.x = 50;
  bare.y = 50;
  s.units.push_back(std::move(bare));
  fg_unit builder;
  builder.type = 49;
  builder.builds = {12};
  builder.cargo = 1;
  builder.owner_slot = 2;
  builder.x = 60;
  builder.y = 60;
  s.units.push_back(std::move(builder));
  ASSERT_TRUE(import(write_first_game_save(s), 2));
  EXPECT_EQ(game_state_faults(), std::vector<std::string>{});
  for (int32_t k = 0; k < 50 && !HasFatalFailure(); ++k) {
    SCOPED_TRACE("turn " + std::to_string(game.turn) + " of player " + std::to_string(game.current_player));
    do_end_turn_request();
    // do_end_turn_request leaves the game in state 2, and next_turn then starts the following
    // turn. The state check comes after that step each time, so a fault is pinned to the turn that
    // caused it.
    ASSERT_EQ(game.game_state, 2);
    std::string password;
    ASSERT_TRUE(next_turn(password, false));
    ASSERT_EQ(game_state_faults(), std::vector<std::string>{});
  }
}
