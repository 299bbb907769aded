// Saving and loading whole games: round trips, older versions, the fix-ups
// and the refusal of damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <filesystem>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_game.h"
#include "core/persist/load_seams.h"
#include "core/persist/save_container.h"
#include "core/rules/loading.h"
#include "core/rules/turns.h"
#include "core/rules/scan_fog.h"
#include "foundation/codecs/md5.h"
#include "foundation/text/cp1251.h"
#include "save_fixture.h"
#include "support/core_fixture.h"

namespace {

struct shape_case {
  const char* name;
  game_shape shape;
};

const shape_case round_trips[] = {
    {"two players", {2, 12, 10, true}},
    {"twenty players", {20, 12, 10, true}},
    {"large map", {2, 256, 256, true}},
    {"no units", {4, 12, 10, false}},
};

// Pairs names with sizes and sorts them, as a directory is walked in no fixed order. Two equal
// listings mean that no file was added, removed or resized; a rewrite of the same length would not
// show.
std::vector<std::string> folder_listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string() + ":" + std::to_string(e.file_size()));
  std::sort(names.begin(), names.end());
  return names;
}

// A search backwards from position 0 can match at the start alone, so this is a starts-with test:
// "box" finds an error box with whatever title and text.
bool has_call(const std::string& prefix) {
  return std::any_of(save_hook_calls.begin(), save_hook_calls.end(),
                     [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

}  // namespace

TEST_F(SaveTest, SaveLoadSaveGivesTheSameFile) {
  for (const shape_case& c : round_trips) {
    SCOPED_TRACE(c.name);
    build_game(c.shape);
    const std::string first = save_as("round");
    ASSERT_EQ(first.substr(0, 5), "KVNX3");
    // The request for a rescan has to be the last hook call of the save, when the new file is
    // there to be found.
    EXPECT_EQ(save_hook_calls.back(), "rescan 0");
    ASSERT_TRUE(do_load_savefile(game, save_path("round"), 2));
    // The save time is stored in the file, so equal bytes depend on the fixture's fixed clock.
    EXPECT_EQ(save_as("round"), first);
    EXPECT_EQ(game.player_count, c.shape.players);
    EXPECT_EQ(game.map_width, c.shape.width);
    EXPECT_FALSE(has_call("box"));
  }
}

TEST_F(SaveTest, LoadedGameHoldsTheStoredFieldsAndRebuildsTheDerivedOnes) {
  build_game({});
  // These are copies, because clear_game and the load overwrite the originals.
  const auto counters = game.players[0].scan_counters;
  const auto cells = game.cell_unit_lists;
  const auto slots = game.unit_slot_count;
  save_as("fields");
  // With the old game gone, a field that matches below was read or rebuilt by the load and is not
  // a leftover.
  clear_game();
  // Calls recorded while the game was built would otherwise satisfy the search at the end of the
  // test.
  fixture_hook_calls.clear();
  ASSERT_TRUE(do_load_savefile(game, save_path("fields"), 2));
  EXPECT_EQ(game.unit_slot_count, slots);
  EXPECT_EQ(game.players[0].scan_counters, counters);
  EXPECT_EQ(game.cell_unit_lists.size(), cells.size());
  for (size_t x = 0; x < cells.size(); ++x)
    for (size_t y = 0; y < cells[x].size(); ++y) {
      // The sizes have to agree before the inner loop indexes both lists. Ids are compared by
      // position, so the order within a cell must come back too.
      ASSERT_EQ(game.cell_unit_lists[x][y].size(), cells[x][y].size());
      for (size_t i = 0; i < cells[x][y].size(); ++i)
        EXPECT_EQ(game.cell_unit_lists[x][y][i].unit_id, cells[x][y][i].unit_id);
    }
  const typunits& tank = *game.units[0];
  EXPECT_EQ(kv_view(tank.own_name), "Молот"_cp);
  EXPECT_EQ(tank.order_kind, 2);
  EXPECT_EQ(tank.order_a, 7u);
  // The top bit is set, so a field read as signed and clamped, or stored narrower, would show
  // here.
  EXPECT_EQ(tank.order_b, 0xFFFFFFF0u);
  EXPECT_EQ(tank.order_pending, 1);
  EXPECT_EQ(tank.target_x, -1);
  EXPECT_EQ(game.units[1]->in_transit, 1);
  EXPECT_FLOAT_EQ(game.units[1]->pixel_speed, 42.5f);
  // Both ends of the storage link are checked: the truck in slot 2 counts one unit, and the tank
  // in slot 3 names slot 2 as its carrier.
  EXPECT_EQ(game.units[2]->stored_count, 1);
  EXPECT_EQ(game.units[3]->carrier, 2);
  EXPECT_EQ(game.units[4]->queue_length, 2);
  EXPECT_EQ(game.units[4]->build_queue[0].type_index, 3);
  EXPECT_EQ(game.units[4]->res.need[0], 6);
  // Two players fill slots 0 to 13, so 14 is the freed slot and 15 the plane after it. The gap has
  // to survive, since units refer to each other by slot number.
  EXPECT_EQ(game.units[14], nullptr);  // saved with alive 0
  EXPECT_NE(game.units[15], nullptr);
  EXPECT_EQ(game.units[6]->maximum_pixel_speed, 2 * 8 * 64);
  const plrtyp& pl = game.players[1];
  EXPECT_EQ(kv_view(pl.name), "Игрок 2"_cp);
  EXPECT_EQ(pl.groups[2], (std::vector<int32_t>{1, 4, 7}));
  // On a map of 12 by 10 the last cell is [11][9], with x first.
  ASSERT_EQ(pl.reconnaissance[11][9].memory.size(), 2u);
  EXPECT_EQ(pl.reconnaissance[11][9].memory[1].layer, 5);
  EXPECT_EQ(game.resources[9].resource_type, 3);
  EXPECT_EQ(game.rules.deposit_richness[3], 9);
  EXPECT_EQ(game.save_time, 1300000000u);
  EXPECT_EQ(sysrec.unit_type_table[0].lost[0], 1);
  // Presence alone is checked here, not the order of the calls.
  for (const char* call : {"refresh_domains", "CalcResearch", "calc_mining 0 0", "calc_mining 1 0"})
    EXPECT_NE(std::find(fixture_hook_calls.begin(), fixture_hook_calls.end(), call), fixture_hook_calls.end())
        << call;
}

// The trim changes the running game's own logs, so they are read in place and nothing is loaded.
// The built game stands at turn 15, and an entry of turn 5, exactly ten turns back, is kept.
TEST_F(SaveTest, SavingTrimsTheMessageLogsToTheLastTenTurns) {
  build_game({});
  save_as("trim");
  const auto& log = game.players[0].message_log;
  ASSERT_EQ(log.size(), 11u);  // turns 5..14, then the other entry
  EXPECT_EQ(log[0].first_unit[5], 5);
  auto& other = game.players[1].message_log;
  other.resize(2);
  // Element 5 of first_unit holds the entry's turn. At turn 10 the limit is turn 0, so the entries
  // of turns 3 and 4 stay; at turn 15 the limit is turn 5 and both go.
  other[0].first_unit[5] = 3;
  other[1].first_unit[5] = 4;
  game.turn = 10;
  save_as("trim");
  EXPECT_EQ(game.players[1].message_log.size(), 2u);
  game.turn = 15;
  save_as("trim");
  EXPECT_TRUE(game.players[1].message_log.empty());
}

namespace {

// The unit set as it is after the save: "depot" gone, "radar" added, the
// rest in another order.
void changed_unit_set() {
  auto old = std::move(sysrec.unit_type_table);
  // A vector that was moved from is in an unspecified state, so it is emptied before it is filled
  // again.
  sysrec.unit_type_table.clear();
  // Index 3, the depot, is left out.
  for (int t : {4, 0, 1, 2}) sysrec.unit_type_table.push_back(old[t]);
  // The new type is a copy of the tank in all but its name, so a match by anything other than the
  // name could confuse the two.
  typunitsdb radar = old[0];
  kv_assign(radar.name, "radar");
  // Going in at index 1, it leaves no kept type at its old index: the tank moves from 0 to 2, the
  // truck from 1 to 3, the constructor from 2 to 4 and the plane from 4 to 0.
  sysrec.unit_type_table.insert(sysrec.unit_type_table.begin() + 1, radar);
}

}  // namespace

TEST_F(SaveTest, UpgradesAndRememberedUnitsFollowTheirTypesByName) {
  build_game({});
  save_as("types");
  // The set changes after the save, so the file carries the old indexes and the load meets the new
  // table.
  LoadUnitsDBProc = changed_unit_set;
  ASSERT_TRUE(do_load_savefile(game, save_path("types"), 2));

  // plane, radar, tank, truck, constructor
  ASSERT_EQ(game.unit_type_count, 5);
  const plrtyp& pl = game.players[0];
  ASSERT_EQ(pl.upgrades.size(), 5u);
  EXPECT_EQ(kv_view(pl.upgrades[2].type_name), "tank");
  EXPECT_EQ(pl.upgrades[2].version, 2);
  // The file has no upgrade for the radar, so its entry stays blank and does not inherit what
  // stood at index 1.
  EXPECT_EQ(pl.upgrades[1].type_name.len, 0);
  EXPECT_EQ(sysrec.unit_type_table[2].lost[0], 1);
  const auto& memory = pl.reconnaissance[11][9].memory;
  ASSERT_EQ(memory.size(), 2u);
  EXPECT_EQ(memory[0].type_index, 2);  // tank
  EXPECT_EQ(memory[1].type_index, 0);  // plane
  // Units of a type that is gone must not turn up again under its name. Empty slots are null and
  // are passed over.
  for (const auto& u : game.units)
    if (u) {
      EXPECT_NE(kv_view(u->type_name), "depot");
    }
  // The constructor keeps slot 4 while its type index goes from 2 to 4.
  EXPECT_EQ(game.units[4]->type_index, 4);
}

TEST_F(SaveTest, OlderVersionsLoadWithTheirDefaults) {
  struct version_case {
    int32_t version;
    bool opening;
    bool layers;
  };
  // The versions lie on both sides of two format changes: the opening turns are in the file from
  // the third one on, the layers in the last one alone.
  for (const version_case& v : {version_case{20110210, false, false}, version_case{20110213, false, false},
                                version_case{20110214, true, false}, version_case{20110904, true, false},
                                version_case{20110905, true, true}}) {
    SCOPED_TRACE(v.version);
    build_game({});
    // Both blocks come back in one vector; size1 tells where the first ends, and the container
    // writer needs it to split them.
    size_t size1 = 0;
    const auto data = blocks(size1, v.version);
    ASSERT_TRUE(write_save_container(save_path("old"), data, size1));
    // A file without the opening turns has a fresh game's, not the running game's.
    game.opening_turns = 9;
    game.opening_over = 0;
    ASSERT_TRUE(do_load_savefile(game, save_path("old"), 2));
    // The built game has 4 opening turns. A file without them must give 0, and the 9 set above
    // would show a field the load had left alone.
    EXPECT_EQ(game.opening_turns, v.opening ? 4 : 0);
    // The expected value is 1 with and without the field in the file, so the 0 set above is what
    // makes this check tell something.
    EXPECT_EQ(game.opening_over, 1);
    EXPECT_EQ(game.players[0].reconnaissance[11][9].memory[0].layer, v.layers ? 3 : 0);
    // The pending order entered the file with the same version as the layers, so older files give
    // 0.
    EXPECT_EQ(game.units[0]->order_pending, v.layers ? 1 : 0);
    EXPECT_EQ(game.units[0]->order_b, 0xFFFFFFF0u);
  }
}

// A unit aboard an ally's carrier counts in the carrier's stored count, and
// the save of such a game loads in every layout the loader reads: player 1's
// tank boards player 0's aircraft.
TEST_F(SaveTest, AnAllyAboardACarrierLoadsInEveryVersion) {
  // The named versions are taken along with neighbours of theirs, so that a comparison off by one
  // in the reader or the writer shows.
  for (const int32_t version : {save_version_oldest, save_version_opening, save_version_opening + 1,
                                save_version_layers - 1, save_version_layers, save_version}) {
    SCOPED_TRACE(version);
    build_game({});
    // The type and the unit each hold the capacities, so both are set and agree before the tank
    // boards.
    sysrec.unit_type_table[4].storage_capacities = {2, 0, 0, 0};
    game.units[6]->storage = sysrec.unit_type_table[4].storage_capacities;
    ASSERT_FALSE(IsEnemy(0, 1));
    // Slot 7 is the first slot of player 1, the tank; slot 6 is player 0's plane.
    ASSERT_TRUE(Load(7, 6));
    ASSERT_EQ(game.units[6]->stored_count, 1);
    size_t size1 = 0;
    const auto data = blocks(size1, version);
    ASSERT_TRUE(write_save_container(save_path("allied"), data, size1));
    clear_game();
    ASSERT_TRUE(do_load_savefile(game, save_path("allied"), 2));
    EXPECT_EQ(game.units[6]->stored_count, 1);
    EXPECT_EQ(game.units[7]->carrier, 6);
    // Boarding an ally's carrier leaves the owner as it was.
    EXPECT_EQ(game.units[7]->owner, 1);
    EXPECT_EQ(game.units[2]->stored_count, 1);  // the truck's own cargo
    EXPECT_FALSE(has_call("box"));
    // Writing the loaded game in the same version must give the same bytes, so the load lost
    // nothing that this layout can hold.
    EXPECT_EQ(blocks(size1, version), data);
  }
}

// A builder's materials need is what the running game holds: a constructor
// that has just started plans its first turn only at its next turn (need 0
// while its job costs 6 a turn).
TEST_F(SaveTest, BuildersLoadWithTheMaterialsNeedTheyHad) {
  // The job costs 6 a turn. A loader that worked the need out from the job would give 6 in all
  // three cases, so 0 and 3 are the ones that tell.
  for (int16_t need : {6, 0, 3}) {
    SCOPED_TRACE(need);
    build_game({});
    typunits& builder = *game.units[4];
    ASSERT_TRUE(builder.building);
    builder.res.need[0] = need;
    const std::string first = save_as("need");
    ASSERT_TRUE(do_load_savefile(game, save_path("need"), 2));
    EXPECT_EQ(game.units[4]->res.need[0], need);
    EXPECT_EQ(save_as("need"), first);
  }
}

// A constructor pays each turn of its job from its cargo. A file that asks
// more a turn than the cargo holds loads with the job paid by what the cargo
// holds, so that no turn takes the stock below 0.
TEST_F(SaveTest, ABuilderPaysNoMoreThanItsCargoHolds) {
  struct pay_case {
    int16_t stock;
    int32_t per_turn;
    int16_t need;
    int32_t paid;
  };
  // The cost is held between 0 and the stock: 9 a turn with 1 in stock becomes 1, 6 with nothing
  // becomes 0, 6 with 40 stays 6, and -3 becomes 0, as a negative cost would add to the stock.
  for (const pay_case& c : {pay_case{1, 9, 9, 1}, pay_case{0, 6, 6, 0}, pay_case{40, 6, 0, 6}, pay_case{59, -3, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.stock) + " " + std::to_string(c.per_turn));
    build_game({});
    typunits& builder = *game.units[4];
    builder.res.stock[0] = c.stock;
    builder.res.need[0] = c.need;
    builder.build_queue[0].materials_per_turn = c.per_turn;
    builder.build_queue[0].work_left = 12;
    save_as("pays");
    ASSERT_TRUE(do_load_savefile(game, save_path("pays"), 2));
    EXPECT_EQ(game.units[4]->build_queue[0].materials_per_turn, c.paid);
    // The planned need has to come down with the cost: in the first case a need of 9 may be at
    // most 1 after the load.
    EXPECT_LE(game.units[4]->res.need[0], c.paid);
    // One turn of the builder in slot 4 shows that the corrected cost is the one really taken: 40
    // falls to 34, 1 falls to 0 and 59 stays.
    build_turn_step(4, 0);
    EXPECT_EQ(game.units[4]->res.stock[0], c.stock - c.paid);
    fixture_expect_consistent("a turn of the loaded game");
  }
}

namespace {

// The unit ids of every cell list, cell by cell (-1 ends a cell).
std::vector<int32_t> listed_units() {
  std::vector<int32_t> ids;
  for (const auto& column : game.cell_unit_lists)
    for (const aunu& cell : column) {
      for (const unutyp& e : cell) ids.push_back(e.unit_id);
      // Without the end mark a unit in the wrong cell could go unseen: lists {3}, {} give 3 -1 -1,
      // while {}, {3} give -1 3 -1.
      ids.push_back(-1);
    }
  return ids;
}

}  // namespace

// The loaded game is the file's whatever game ran before, even where the
// halt leaves that game as it was: the saved game's name alone stays.
TEST_F(SaveTest, ALoadOverAnyRunningGameGivesTheGameAFreshLoadGives) {
  build_game({});
  save_as("over");
  clear_game();
  ASSERT_TRUE(do_load_savefile(game, save_path("over"), 2));
  size_t size1 = 0;
  // The reference is taken from a game loaded over a cleared one, so both sides of the later
  // comparison have been through the loader.
  const auto fresh = blocks(size1, save_version);
  // Scan counters and cell lists are rebuilt by the load, so they are compared apart from the
  // written blocks.
  const auto scans = game.players[1].scan_counters;
  const auto listed = listed_units();
  // The file holds two players. A running game of twenty could leave players and units behind, and
  // one of a single player without units has too little room.
  for (const game_shape& running : {game_shape{20, 12, 10, true}, game_shape{1, 12, 10, false}}) {
    SCOPED_TRACE(running.players);
    build_game(running);
    kv_assign(game.save_file, "running.kvs");
    game.opening_turns = 9;
    ASSERT_TRUE(do_load_savefile(game, save_path("over"), 2));
    EXPECT_EQ(blocks(size1, save_version), fresh);
    EXPECT_EQ(game.players[1].scan_counters, scans);
    EXPECT_EQ(listed_units(), listed);
    EXPECT_EQ(kv_view(game.save_file), "running.kvs");
  }
}

TEST_F(SaveTest, CurrentPlayerOutsideTheGameBecomesPlayerZero) {
  // The players are 0 and 1, so 2 is the first number past the end and -1 the one below the start.
  // Such a file is corrected, not refused.
  for (int32_t current : {2, 7, -1}) {
    build_game({});
    game.current_player = current;
    save_as("current");
    ASSERT_TRUE(do_load_savefile(game, save_path("current"), 2));
    EXPECT_EQ(game.current_player, 0);
  }
}

// --- damaged files ---------------------------------------------------------

namespace {

struct damage_case {
  const char* name;
  // The file is passed by value, so a case damages its own copy and the cases do not add up.
  std::string (*damage)(std::string file);
  bool boxed;  // refused by a check of the loader (error box), not of the container
};

// Overwrites as many bytes as it is given, so the length stays the same away from the end of the
// file. A position past the end makes replace throw.
std::string replace_at(std::string f, size_t pos, const std::string& with) { return f.replace(pos, with.size(), with); }
// The text of block 2 starts after the line break that ends its KSVX line. Without that mark both
// searches give npos, and adding 1 wraps round to 0.
size_t block2_text(const std::string& f) { return f.find('\n', f.find("KSVX")) + 1; }

// The positions follow the header: the mode digit at 4, the digit counts of S1 and T1 at 5 and 6,
// then the digits of S1 from 7 and those of T1 right after them. With '4' at position 5, T1 starts
// at 11. Inserted digits do not raise the count, so "9999" put in at 7 makes a four-digit S1 read
// 9999 and pushes its real digits into T1.
const damage_case damaged_files[] = {
    {"magic", [](std::string f) { return replace_at(f, 0, "KVNY"); }, false},
    {"mode digit", [](std::string f) { return replace_at(f, 4, "4"); }, false},
    {"digits of S1 too many", [](std::string f) { return replace_at(f, 5, ":"); }, false},
    {"digits of S1 none", [](std::string f) { return replace_at(f, 5, "0"); }, false},
    {"digits of T1 huge", [](std::string f) { return replace_at(f, 6, "\xff"); }, false},
    {"S1 negative", [](std::string f) { return replace_at(f, 7, "-"); }, false},
    {"S1 huge", [](std::string f) { return f.insert(7, "9999"); }, true},
    {"T1 too large", [](std::string f) { return replace_at(f, 7 + (f[5] - '0'), "9"); }, true},
    {"T1 beyond the file", [](std::string f) { return replace_at(f, 6, "9").insert(7 + (f[5] - '0'), "9999"); }, false},
    {"empty", [](std::string) { return std::string(); }, false},
    {"block-1 text flipped", [](std::string f) { return replace_at(f, 30, f[30] == 'A' ? "B" : "A"); }, true},
    {"block-2 text flipped", [](std::string f) {
       // The spot lies 40 characters into the text, clear of the header line. An 'A' becomes 'B'
       // and anything else becomes 'A', so the character is sure to change.
       const size_t p = block2_text(f) + 40;
       return replace_at(f, p, f[p] == 'A' ? "B" : "A");
     }, true},
    {"S2 digit count huge", [](std::string f) { return replace_at(f, f.find("KSVX") + 4, "\x7f"); }, false},
    {"S2 changed", [](std::string f) {
       // The digit count stands right after the four letters, so the digits of S2 start at 5. The
       // count stays valid and the number alone is wrong.
       const size_t p = f.find("KSVX") + 5;
       return replace_at(f, p, f[p] == '1' ? "2" : "1");
     }, true},
    {"block 2 gone", [](std::string f) { return f.substr(0, f.find("KSVX")); }, true},
    {"block 2 cut", [](std::string f) { return f.substr(0, block2_text(f) + 100); }, true},
    {"block 1 cut", [](std::string f) { return f.substr(0, 40); }, false},
};

}  // namespace

TEST_F(SaveTest, DamagedFilesAreRefusedAndChangeNothing) {
  build_game({});
  const std::string good = save_as("good");
  size_t size1 = 0;
  const auto before = blocks(size1, save_version);
  const auto listing = folder_listing(tmp.path + "data/save");
  const uint32_t save_time = game.save_time;
  for (const damage_case& c : damaged_files) {
    SCOPED_TRACE(c.name);
    // The file goes beside the save folder, in the folder the loader sees as /kvrruntime, so it
    // does not disturb the listing compared at the end.
    ASSERT_TRUE(write_host_file(tmp.path + "bad.kvs", c.damage(good)));
    // A box from the case before would otherwise count for this one.
    save_hook_calls.clear();
    EXPECT_FALSE(do_load_savefile(game, "/kvrruntime/bad.kvs", 2));
    EXPECT_EQ(has_call("box"), c.boxed);
    EXPECT_FALSE(has_call("halt"));
    EXPECT_EQ(blocks(size1, save_version), before);
    EXPECT_EQ(game.save_time, save_time);
  }
  EXPECT_EQ(folder_listing(tmp.path + "data/save"), listing);
}

// The running game ends only once the file is known good, right before the
// load writes into it.
TEST_F(SaveTest, AGoodFileEndsTheRunningGameBeforeItLoads) {
  build_game({});
  save_as("good");
  hooks.HaltGameProc = [] {
    save_hook_calls.push_back("halt at turn " + std::to_string(game.turn));
    // The load must write the turn after this. Had it written before the halt, the record would
    // not say 44 or the -1 would remain at the end.
    game.turn = -1;
  };
  game.turn = 44;
  save_hook_calls.clear();
  EXPECT_TRUE(do_load_savefile(game, save_path("good"), 2));
  // The whole list is compared, so a second halt or an error box would fail too.
  EXPECT_EQ(save_hook_calls, std::vector<std::string>{"halt at turn 44"});
  EXPECT_EQ(game.turn, 15);
}

TEST_F(SaveTest, FilesCutAnywhereAreRefused) {
  build_game({2, 8, 8, true});
  const std::string good = save_as("good");
  size_t size1 = 0;
  const auto before = blocks(size1, save_version);
  // Cuts fall at 0, 97, 194 and so on, beginning with the empty file. The full length is left out,
  // since that file would load.
  for (size_t cut = 0; cut < good.size(); cut += 97) {
    SCOPED_TRACE(cut);
    ASSERT_TRUE(write_host_file(tmp.path + "cut.kvs", good.substr(0, cut)));
    EXPECT_FALSE(do_load_savefile(game, "/kvrruntime/cut.kvs", 2));
  }
  EXPECT_EQ(blocks(size1, save_version), before);
  EXPECT_FALSE(has_call("halt"));
}

TEST_F(SaveTest, ErrorMessagesNameTheFailedCheck) {
  build_game({});
  save_as("checks");
  struct message_case {
    const char* name;
    void (*change)();
    const char* text;
  };
  const message_case cases[] = {
      {"unit set", [] { sysrec.unit_set_list.clear(); }, "UnitSet not found: testset"},
      {"map of another size", [] {
         // The map loads, but at 5 by 5 it is smaller than the saved 12 by 10, so the failure
         // comes later, when the players are read.
         LoadMapProc = [](const std::string&) {
           game.map_width = game.map_height = 5;
           return true;
         };
       }, "crerr players"},
      {"map", [] { LoadMapProc = [](const std::string&) { return false; }; }, "mm-map errmapl-fnf testmap"},
  };
  for (const message_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rebuilt game also brings back the unit set that the first case clears; without it the
    // later cases would stop there and not reach the map. The change therefore has to follow the
    // build.
    build_game({});
    save_hook_calls.clear();
    c.change();
    EXPECT_FALSE(do_load_savefile(game, save_path("checks"), 2));
    EXPECT_TRUE(has_call(std::string("box err|") + c.text));
  }
  EXPECT_EQ(game.map_name.len, 0);  // the failed map is forgotten
  // Unlike a damaged file, a map that cannot be loaded is found after the running game has been
  // ended.
  EXPECT_TRUE(has_call("halt"));
}

TEST_F(SaveTest, EveryCountSetOutOfRangeIsRefusedOrReadSafely) {
  build_game({1, 8, 8, true});
  size_t size1 = 0;
  const auto good = blocks(size1, save_version);
  size_t slot_pos = 0;
  {
    // Reads just far enough into block 1 to learn where its two checksums lie. The values go into
    // a spare game, so the running one is untouched.
    save_reader r = make_reader(good.data(), size1);
    read_save_version(r);
    auto probe = std::make_unique<gametyp>();
    read_map_and_slots(*probe, r, slot_pos);
  }
  int refused = 0;
  // Every byte offset is tried, as fields need not be aligned; memcpy reads and writes them
  // without an aligned pointer.
  for (size_t pos = 0; pos + 4 <= good.size(); ++pos) {
    int32_t v = 0;
    std::memcpy(&v, good.data() + pos, 4);
    // Values from 1 to 24 are taken as possible counts. The two checksums are passed over because
    // they are worked out anew below.
    if (v < 1 || v > 24 || (pos >= slot_pos && pos < slot_pos + 8)) continue;
    // Odd offsets get a negative number and even ones a huge number, so both ends of the range are
    // tried across the file.
    for (int32_t bad : {pos % 2 ? -1 : 0x7FFFFFF0}) {
      auto data = good;
      std::memcpy(data.data() + pos, &bad, 4);
      // Fitting checksums let the load get past them to the values themselves. Block 2's goes in
      // first, so block 1's is worked out on data that already hold it.
      patch_int(data, slot_pos + 4, block2_checksum(data, size1, data.size()));
      patch_int(data, slot_pos, block1_checksum(data, size1, slot_pos));
      ASSERT_TRUE(write_save_container("/kvrruntime/count.kvs", data, size1));
      // A load that succeeds is no failure here, as many of these values are not counts at all. It
      // may replace the running game, but the next case starts from the good bytes again.
      if (!do_load_savefile(game, "/kvrruntime/count.kvs", 2)) ++refused;
    }
  }
  EXPECT_GT(refused, 25);
}

// --- doctored files --------------------------------------------------------

namespace {

// A save with valid checksums of a game changed into one no game can be.
struct doctored_case {
  const char* name;
  void (*doctor)();
  bool halts;  // found by the state check on the loaded game, not before
};

// Several values lie just past a limit: 50 hits with a maximum of 49, and fuel one above ten times
// its maximum. Slot 14 is the freed one in a game of two players. The stock is measured against
// the unit type, and this is the case found after the halt.
const doctored_case doctored_games[] = {
    {"unit owner 25", [] { game.units[0]->owner = 25; }, false},
    {"unit owner -7", [] { game.units[0]->owner = -7; }, false},
    {"unit at (30000, -3)", [] { game.units[0]->x = 30000, game.units[0]->y = -3; }, false},
    {"turn -100", [] { game.turn = -100; }, false},
    {"game state 7", [] { game.game_state = 7; }, false},
    {"zoom not a number", [] { game.players[1].zoom = std::nanf(""); }, false},
    {"bookmark zoom infinite", [] { game.players[0].bookmarks[2].zoom = INFINITY; }, false},
    {"50 of 49 hits", [] { game.units[0]->maximum_values.hits = 49, game.units[0]->current_values.hits = 50; }, false},
    {"fuel above its tanks", [] { game.units[0]->current_values.fuel = static_cast<int16_t>(10 * game.units[0]->maximum_values.fuel + 1); }, false},
    {"selection of an empty slot", [] { game.players[0].selection = {14}; }, false},
    {"stock above the type's capacity", [] { game.units[0]->res.stock[0] = 999; }, true},
};

}  // namespace

TEST_F(SaveTest, DoctoredSavesAreRefusedAsDamaged) {
  for (const doctored_case& c : doctored_games) {
    SCOPED_TRACE(c.name);
    build_game({});
    c.doctor();
    save_as("doctored");
    // A sound game replaces the doctored one, so the bytes taken next belong to a game that the
    // refusal must leave alone.
    build_game({});
    size_t size1 = 0;
    const auto before = blocks(size1, save_version);
    save_hook_calls.clear();
    EXPECT_FALSE(do_load_savefile(game, save_path("doctored"), 2));
    EXPECT_TRUE(has_call("box err|errld-errin " + save_path("doctored") + " errld-nvr"));
    EXPECT_EQ(has_call("halt"), c.halts);
    // After a halt the load has already written into the game, so there is nothing left to
    // compare.
    if (!c.halts) {
      EXPECT_EQ(blocks(size1, save_version), before);
    }
  }
}

// The writer's bytes of the fixture's game, pinned for the current version
// and the two older layouts it can still write: a change of a field's order,
// width or presence shows here even when the reader changes with it. A
// detection counter above 127 is stored sign-extended.
TEST_F(SaveTest, TheWrittenBytesStayTheSame) {
  struct pinned {
    int32_t version;
    size_t size1, size;
    const char* md5;
  };
  // The second layout is 46 bytes shorter than the first, all of them in block 2, as size1 is the
  // same. The third is 5 bytes shorter again, all in block 1.
  for (const pinned& c : {pinned{save_version, 1518, 16303, "FF4BD0096004B29240C16A3A0837C219"},
                          pinned{save_version_layers - 1, 1518, 16257, "AED92A5FFEE67EE3404A49624B1793B7"},
                          pinned{save_version_opening, 1513, 16252, "B42EFE7289BFBD227B9D8165A129F085"}}) {
    SCOPED_TRACE(c.version);
    build_game({3, 12, 10, true});
    // As a signed byte 200 is -56, so this puts a sign-extended value among the pinned bytes.
    game.units[0]->detected[1] = 200;
    size_t size1 = 0;
    const auto data = blocks(size1, c.version);
    md5_digest d;
    md5_buffer(d, data.data(), static_cast<int64_t>(data.size()));
    EXPECT_EQ(size1, c.size1);
    EXPECT_EQ(data.size(), c.size);
    EXPECT_EQ(md5_hex(d), c.md5);
  }
}
