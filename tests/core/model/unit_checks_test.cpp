/*
 * Tests the questions the game asks about units, unit types and players, along with the message
 * log, stat arithmetic, the starting setup of a player and the filter on saved games. The fixture
 * lays out a 4 by 3 map with three players. A test then adds a type, creates units of it, changes
 * their fields directly and asks again. The type has to be added before the unit, because
 * CreateUnit finds it by name. Everything lives in the global records game, menus and sysrec,
 * which TearDown clears.
 */
#include "core/model/unit_checks.h"

#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/save_list_filter.h"
#include "core/model/stat_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "support/core_fixture.h"

namespace {

struct UnitChecks : ::testing::Test {
  void SetUp() override {
    fixture_map({"....", "....", "...."});
    fixture_record_hooks();
    fixture_players(3);
  }
  void TearDown() override { fixture_clear(); }

  // A unit of a fresh type with the given flags for player 0.
  typunits& unit_with(std::vector<int> flags, uint8_t movement_class = 0) {
    // The table size makes the name new on every call (t0, t1 and so on), so CreateUnit finds the
    // type just added and not an earlier one.
    std::string name = "t" + std::to_string(sysrec.unit_type_table.size());
    fixture_add_type({.name = name, .movement_class = movement_class, .flags = flags});
    // The unit is owned through a pointer in game.units, so this reference stays good when later
    // calls make the table grow.
    return *game.units[CreateUnit(name, 0, 0, 0, true)];
  }
};

TEST_F(UnitChecks, IdsAndTypeIndexesAreRangeChecked) {
  int32_t t = fixture_add_type({.name = "tank"});
  int32_t id = CreateUnit("tank", 1, 1, 0, true);
  EXPECT_TRUE(TypeExists(t));
  EXPECT_FALSE(TypeExists(-1));
  EXPECT_FALSE(TypeExists(1));
  EXPECT_EQ(FindUnitType("tank"), t);
  // The lookup is case-sensitive; CreateUnit is the one that lower-cases a name before it
  // searches.
  EXPECT_EQ(FindUnitType("Tank"), -1);
  EXPECT_TRUE(UnitExists(id) && UnitOnMap(id) && UnitIsOwn(id));
  // With one unit in slot 0, these are the id just below the range, the one just above it and one
  // far beyond.
  for (int32_t bad : {-1, 1, 1 << 30}) {
    EXPECT_FALSE(UnitExists(bad));
    EXPECT_EQ(UnitRecord(bad), nullptr);
  }
  // A stored unit still exists but no longer counts as being on the map.
  game.units[id]->stored = 1;
  EXPECT_TRUE(UnitExists(id));
  EXPECT_FALSE(UnitOnMap(id));
  game.current_player = 1;
  EXPECT_FALSE(UnitIsOwn(id));
  game.unit_slot_count = 0;  // a slot count written below the table's length
  EXPECT_FALSE(UnitExists(id));
  // The count is put back so that the checks below fail on the type index and not on the slot.
  game.unit_slot_count = 1;
  game.units[id]->type_index = 7;  // names no type: no flags
  EXPECT_EQ(UnitTypeOf(*game.units[id]), nullptr);
  EXPECT_FALSE(TestProp(game.units[id].get(), code_platform_or_bridge));
  EXPECT_FALSE(TestProp(nullptr, code_ground_cover));
}

TEST_F(UnitChecks, TypeFlagsAndCompositeCodes) {
  auto with = [](std::vector<int> flags, uint8_t mc = 0, const char* name = "x") {
    typunitsdb t;
    // The shift needs an unsigned 1, since flag 31 uses the top bit of a 32-bit value.
    for (int f : flags) t.flags |= 1u << f;
    t.movement_class = mc;
    kv_assign(t.name, name);
    return t;
  };
  struct Case {
    typunitsdb type;
    int32_t code;
    bool result;
  };
  // Codes 0 to 31 ask for that one flag; 32, 40, -1 and 500 belong to no question and give false.
  // The codes from 1000 combine conditions. For 1000, flag 10 counts only without flag 9, while
  // flag 11 counts even with it. 1005 needs flag 3 without 9 or 11. 1012 is met by movement class
  // 5, by flag 8 or by the type name "bigrubble".
  const Case cases[] = {
      {with({31}), 31, true},
      {with({31}), 30, false},
      {with({0}), 40, false},
      {with({0}), 32, false},
      {with({0}), -1, false},
      {with({0}), 500, false},
      {with({10}), 1000, true},
      {with({10, 9}), 1000, false},
      {with({11, 9}), 1000, true},
      {with({3}), 1005, true},
      {with({3, 11}), 1005, false},
      {with({3, 9}), 1005, false},
      {with({4}), 1007, true},
      {with({}), 1007, false},
      {with({}, 5), 1012, true},
      {with({8}), 1012, true},
      {with({}, 0, "bigrubble"), 1012, true},
      {with({}), 1012, false},
      {with({}), 1014, true},
      {with({9}), 1014, false},
      {with({20}), 1024, true},
      {with({26}), 1024, true},
      {with({13}), 1024, false},
      {with({0}), 1001, false},  // a unit code asked of a type
  };
  for (const Case& c : cases) EXPECT_EQ(TestPropUnb(&c.type, c.code), c.result) << c.code;
  EXPECT_FALSE(TestPropUnb(nullptr, flag_structure));
}

// The steps build on one another: fields set for one check stay set for the next, so moving a
// block changes what the later ones see.
TEST_F(UnitChecks, UnitStateCodes) {
  typunits& tank = unit_with({});
  tank.current_values.hits = 5;
  EXPECT_TRUE(TestProp(&tank, code_unhurt_by_fire));
  tank.fired_upon = 1;
  EXPECT_FALSE(TestProp(&tank, code_unhurt_by_fire));
  EXPECT_TRUE(TestProp(&tank, code_own));
  EXPECT_TRUE(TestProp(&tank, code_on_ground));
  tank.altitude = 3;
  EXPECT_FALSE(TestProp(&tank, code_on_ground));

  // Fuel only counts with the fuel rule, for mobile units that carry fuel.
  tank.maximum_values.fuel = 10;
  // An empty tank still counts as having fuel while the fuel rule is off; switching the rule on
  // below turns the same unit's answer round.
  tank.current_values.fuel = 0;
  EXPECT_TRUE(TestProp(&tank, code_has_fuel));
  game.rules.fuel = 1;
  EXPECT_FALSE(TestProp(&tank, code_has_fuel));
  tank.current_values.fuel = 1;
  EXPECT_TRUE(TestProp(&tank, code_has_fuel));

  // Able to fire needs a weapon, shots, ammo and fuel, and no disabling.
  sysrec.unit_type_table[tank.type_index].weapon_kind = 1;
  tank.current_values.shots = 1;
  tank.current_values.ammo = 1;
  EXPECT_TRUE(TestProp(&tank, code_able_to_fire));
  EXPECT_TRUE(TestProp(&tank, code_ready_to_fire));
  // The weapon, shots, ammo and fuel are all still there; aiming alone takes away the readiness.
  tank.aiming = 1;
  EXPECT_FALSE(TestProp(&tank, code_ready_to_fire));
  tank.disabled_turns = 2;
  EXPECT_TRUE(TestProp(&tank, code_disabled));
  EXPECT_FALSE(TestProp(&tank, code_able_to_fire));

  // Moves: own, mobile, with speed, not busy.
  typunits& scout = unit_with({});
  scout.maximum_values.speed = 4;
  EXPECT_TRUE(TestProp(&scout, code_may_move));
  // This scout was given no weapon, shots or ammo here, so code_may_fire asks something other than
  // code_able_to_fire.
  EXPECT_TRUE(TestProp(&scout, code_may_fire));
  scout.clearing = 1;
  EXPECT_FALSE(TestProp(&scout, code_may_move));
  scout.clearing = 0;
  // Changing the current player makes the same unit a foreign one, which ends both permissions.
  game.current_player = 1;
  EXPECT_FALSE(TestProp(&scout, code_may_move));
  EXPECT_FALSE(TestProp(&scout, code_may_fire));
}

TEST_F(UnitChecks, HidingDetectionAndAttackCodes) {
  typunits& sub = unit_with({5, 29}, 2);
  typunits& sneak = unit_with({5}, 2);
  EXPECT_TRUE(TestProp(&sub, code_can_hide));
  EXPECT_FALSE(TestProp(&sneak, code_can_hide));  // class 2 hides only with flag 29
  EXPECT_TRUE(TestProp(&sub, code_hidden));
  sub.detected[0] = 2;  // its own owner does not count
  EXPECT_TRUE(TestProp(&sub, code_hidden));
  // The detected array is indexed by player. A mark from player 2, who does not own the unit,
  // reveals it, and code_hidden turns false with it.
  sub.detected[2] = 2;
  EXPECT_TRUE(TestProp(&sub, code_detected));
  EXPECT_FALSE(TestProp(&sub, code_hidden));

  typunits& mine = unit_with({17});
  EXPECT_TRUE(TestProp(&mine, code_armed_or_no_mine));
  EXPECT_TRUE(TestProp(&mine, code_no_block));
  // CreateUnit leaves units armed, so the mine passes until this line. The code tests for an armed
  // mine or for no mine at all.
  mine.armed = 0;
  EXPECT_FALSE(TestProp(&mine, code_armed_or_no_mine));

  // Attack: another player's unit that is hostile; flag 3 only in attack mode.
  typunits& foe = unit_with({});
  typunits& shy = unit_with({3});
  foe.owner = shy.owner = 1;
  EXPECT_TRUE(TestProp(&foe, code_may_attack));
  EXPECT_FALSE(TestProp(&shy, code_may_attack));
  // Attack mode widens the choice: it lets in the flag 3 unit refused just above and even the
  // player's own.
  menus.mode_attack = 1;
  EXPECT_TRUE(TestProp(&shy, code_may_attack));
  EXPECT_TRUE(TestProp(&sub, code_may_attack));  // own units too in attack mode
  sub.flag4_copy = 1;
  EXPECT_FALSE(TestProp(&sub, code_may_attack));
  EXPECT_TRUE(TestProp(&sub, code_ground_cover));
  // The mode has to be off again here, since it admits own units too and would hide the effect of
  // the alliance.
  menus.mode_attack = 0;
  // Both directions are set because an alliance holds only when each side has declared it.
  game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
  EXPECT_FALSE(TestProp(&foe, code_may_attack));
  foe.owner = 42;  // not a player of the game: hostile
  EXPECT_TRUE(TestProp(&foe, code_may_attack));
}

TEST_F(UnitChecks, StructureCodes) {
  typunits& hall = unit_with({0});
  EXPECT_TRUE(TestProp(&hall, code_proper_building));
  EXPECT_FALSE(TestProp(&hall, code_own_building_active));
  // An active building needs both fields: building alone, with working at 0, is still refused.
  hall.building = 1;
  hall.working = 0;
  EXPECT_FALSE(TestProp(&hall, code_own_building_active));
  hall.working = 1;
  EXPECT_TRUE(TestProp(&hall, code_own_building_active));
  hall.flag4_copy = 1;
  EXPECT_FALSE(TestProp(&hall, code_proper_building));
  EXPECT_FALSE(TestProp(&unit_with({0, 12}), code_proper_building));
  // The hall carries flag 0, which marks a structure, so it can never be a mobile unit at work.
  EXPECT_FALSE(TestProp(&hall, code_mobile_at_work));

  typunits& builder = unit_with({});
  builder.job_done = 1;
  EXPECT_TRUE(TestProp(&builder, code_mobile_at_work));
  EXPECT_FALSE(TestProp(&builder, code_big_site));
  // A mobile unit whose footprint is 2 stands for a builder on a large site.
  builder.footprint_size = 2;
  EXPECT_TRUE(TestProp(&builder, code_big_site));
  EXPECT_TRUE(TestProp(&builder, code_guards));  // mobile
  hall.armed = 0;
  EXPECT_FALSE(TestProp(&hall, code_guards));

  EXPECT_FALSE(TestProp(&builder, code_upgradable));
  // The unit took its version from the player's upgrades when it was created, so raising the
  // player's version afterwards leaves the unit behind and makes it upgradable.
  game.players[0].upgrades[builder.type_index].version = 1;
  EXPECT_TRUE(TestProp(&builder, code_upgradable));
  game.current_player = 25;  // no such player: no upgrade
  EXPECT_FALSE(TestProp(&builder, code_upgradable));
}

TEST_F(UnitChecks, CheckUnitTypeRefusesLayersBeyondSix) {
  typunitsdb t;
  t.layer = 6;
  EXPECT_TRUE(CheckUnitType(t));
  t.layer = 7;
  EXPECT_FALSE(CheckUnitType(t));
}

// The name is the unit's own name if it has one, otherwise the display name of its type, followed
// by a blank and the serial. With neither to be had, the blank and the serial remain.
TEST_F(UnitChecks, UnitNameEndsInTheSerial) {
  fixture_add_type({.name = "tank", .display_name = "Heavy tank"});
  typunits& u = *game.units[CreateUnit("tank", 0, 0, 0, true)];
  u.serial = 7;
  EXPECT_EQ(UnitName(u), "Heavy tank 7");
  kv_assign(u.own_name, "Bold");
  EXPECT_EQ(UnitName(u), "Bold 7");
  u.type_index = 99;
  kv_assign(u.own_name, "");
  EXPECT_EQ(UnitName(u), " 7");
}

TEST_F(UnitChecks, AlliancesNeedBothSidesAndUnknownPlayersAreHostile) {
  struct Case {
    int32_t a, b;
    bool enemy;
  };
  game.players[2].alliances[3] = 1;  // one way only (3 is outside a 3-player game anyway)
  game.players[1].alliances[2] = 1;
  EXPECT_TRUE(IsEnemy(1, 2));
  game.players[2].alliances[1] = 1;
  // A number is never its own enemy, not even -1, and that is settled before unknown players are
  // treated as hostile: -1 against -1 is false, -1 against 0 is true.
  const Case cases[] = {{1, 2, false},   {2, 1, false}, {0, 1, true},  {1, 1, false},
                        {-1, -1, false}, {-1, 0, true}, {0, 20, true}, {2, 3, true}};
  for (const Case& c : cases) EXPECT_EQ(IsEnemy(c.a, c.b), c.enemy) << c.a << "," << c.b;

  fixture_add_type({.name = "tank"});
  int32_t u = CreateUnit("tank", 0, 0, 0, true);
  int32_t v = CreateUnit("tank", 0, 0, 1, true);
  EXPECT_TRUE(UnitsEnemy(u, v));
  // The owners are still hostile, but a stored unit, like the id -1 below, is nobody's enemy.
  game.units[v]->stored = 1;
  EXPECT_FALSE(UnitsEnemy(u, v));
  EXPECT_FALSE(UnitsEnemy(u, -1));
}

TEST_F(UnitChecks, NextPlayerSkipsSurrenderedPlayers) {
  struct Case {
    int32_t current;
    std::vector<int> surrendered;
    int32_t next;
  };
  // The search starts after the current player and wraps round past player 2. With all others out
  // it comes back to the current one, as in {0, {1, 2}, 0}.
  const Case cases[] = {
      {0, {}, 1}, {2, {}, 0}, {0, {1}, 2}, {0, {1, 2}, 0}, {1, {0, 2}, 1}, {2, {0}, 1},
  };
  for (const Case& c : cases) {
    // The players carry over from case to case, so old surrenders are wiped first.
    for (int p = 0; p < 3; ++p) game.players[p].surrendered = 0;
    for (int p : c.surrendered) game.players[p].surrendered = 1;
    game.current_player = c.current;
    EXPECT_EQ(NextPlayer(), c.next) << c.current;
  }
  game.player_count = 0;
  // With no players the current one is returned; it is 2, left over from the last case.
  EXPECT_EQ(NextPlayer(), 2);
}

TEST_F(UnitChecks, MessageLogEntries) {
  fixture_add_type({.name = "tank"});
  int32_t a = CreateUnit("tank", 2, 1, 1, true);
  int32_t b = CreateUnit("tank", 3, 2, 2, true);
  AddUnitLogMsg(0, msg_now_seen, a, b, 5, 6);
  AddUnitLogMsg(0, msg_lost_from_sight, a, -1, -1, -1);
  AddUnitLogMsg(0, msg_lost_from_sight, 77, -1, -1, -1);  // no such unit: no entry
  AddUnitLogMsg(3, msg_now_seen, a, b, 0, 0);             // not a player of the game
  AddLogMsg(-1, 1, {});
  game.current_player = 1;
  game.players[1].landing_cell_x = 4;
  game.players[1].landing_cell_y = 9;
  AddPlayerLogMsg(msg_turn_begins, 12);

  const auto& log0 = game.players[0].message_log;
  // Five calls aimed at various logs leave two entries here: the one for unit 77 was dropped.
  ASSERT_EQ(log0.size(), 2u);
  EXPECT_EQ(log0[0].player, 0);
  EXPECT_EQ(log0[0].kind, 8);
  // The six values are the unit's x, y, type index and owner, then the cell passed in. Unit a
  // stands at 2,1 with type 0 and owner 1, and 5,6 came from the call.
  EXPECT_EQ(log0[0].first_unit, (std::array<int16_t, 6>{2, 1, 0, 1, 5, 6}));
  EXPECT_EQ(log0[0].second_unit, (std::array<int16_t, 6>{3, 2, 0, 2, -1, -1}));
  EXPECT_EQ(log0[1].second_unit, (std::array<int16_t, 6>{-1, -1, -1, -1, -1, -1}));
  const auto& log1 = game.players[1].message_log;
  ASSERT_EQ(log1.size(), 1u);
  EXPECT_EQ(log1[0].player, 1);
  EXPECT_EQ(log1[0].kind, 1);
  // A player entry goes to the current player's own log. It starts with the landing cell 4,9 and
  // carries the number from the call, 12, in the last place.
  EXPECT_EQ(log1[0].first_unit, (std::array<int16_t, 6>{4, 9, -1, -1, -1, 12}));
  EXPECT_EQ(log1[0].second_unit, (std::array<int16_t, 6>{-1, -1, -1, -1, -1, -1}));
}

// Testpars reports whether a record holds anything at all, so one nonzero field is enough.
// Subtraction is not cut off at zero: 5 - 7 hits give -2.
TEST_F(UnitChecks, StatRecordArithmetic) {
  parstyp a, b;
  EXPECT_FALSE(Testpars(a));
  a.prod = 1;
  EXPECT_TRUE(Testpars(a));
  a.speed = 32767, a.hits = 5;
  b.speed = 1, b.hits = 7, b.prod = 2;
  parstyp s = Addpars(a, b);
  EXPECT_EQ(s.speed, -32768);  // 16-bit
  EXPECT_EQ(s.hits, 12);
  EXPECT_EQ(s.prod, 3);
  parstyp d = Subpars(a, b);
  EXPECT_EQ(d.hits, -2);
  EXPECT_EQ(d.prod, -1);
  Clearpars(d);
  EXPECT_FALSE(Testpars(d));
}

TEST_F(UnitChecks, ResetPlayerSetupGivesTheStartingUnits) {
  plrtyp& p = game.players[1];
  p.alliances[0] = 1;
  p.start_credits = 250;
  p.credits = 3;
  p.upgrades.resize(2);
  p.upgrades[1].values.hits = 4;
  p.upgrades[1].version = 2;
  for (uint8_t base : {0, 1}) {
    for (uint8_t no_survey : {0, 1}) {
      // The two rules are independent. build_base adds 20 to both cargoes, so the constructor has
      // 40 or 60 and the engineer 20 or 40; no_survey shortens the list from three units to two.
      game.rules.build_base = base;
      game.rules.no_survey = no_survey;
      ResetPlayerSetup(1);
      EXPECT_EQ(p.alliances[0], 0);
      EXPECT_EQ(p.credits, 250);
      EXPECT_EQ(p.purchase_count, no_survey ? 2 : 3);
      EXPECT_EQ(kv_view(p.purchase_list[0].unit_type_name), "constructor");
      EXPECT_EQ(p.purchase_list[0].cargo, 40 + 20 * base);
      EXPECT_EQ(kv_view(p.purchase_list[1].unit_type_name), "engineer");
      EXPECT_EQ(p.purchase_list[1].cargo, 20 + 20 * base);
      EXPECT_EQ(p.purchase_list[1].free, 1);
      EXPECT_FALSE(Testpars(p.upgrades[1].values));
      // The upgrade values are cleared, but the version number survives the reset.
      EXPECT_EQ(p.upgrades[1].version, 2);
    }
  }
  // The last reset ran with no_survey set, so purchase_count is 2 and this entry lies beyond it,
  // yet its name is still filled in.
  EXPECT_EQ(kv_view(p.purchase_list[2].unit_type_name), "surveyor");
  ResetPlayerSetup(7);  // not in the game: nothing
}

// GetSaveIndex takes a position in the filtered list and gives the index in the full list, or -1
// past the end.
TEST_F(UnitChecks, SaveIndexWalksTheFilteredList) {
  auto entry = [](const char* game_name, const char* mover, int turn, uint8_t header) {
    savetyp s;
    kv_assign(s.game_name, game_name);
    kv_assign(s.mover_name, mover);
    s.turn = turn;
    s.header_only = header;
    return s;
  };
  sysrec.saved_game_list = {entry("g1", "anna", 3, 0), entry("g1", "bob", 5, 0),
                            entry("g2", "anna", 1, 1), entry("g1", "annabel", 4, 1)};
  struct Case {
    const char* filter;
    uint8_t set, clear, newest;
    std::vector<int32_t> indexes;
  };
  // "anna" also matches "annabel". The set filter keeps entries with header_only, the clear filter
  // those without. newest_only drops entry 0, as game g1 has a save at turn 5 against its turn 3.
  // That holds even when the name filter hides the newer save, which is why the last case is
  // empty.
  const Case cases[] = {
      {"", 0, 0, 0, {0, 1, 2, 3}}, {"anna", 0, 0, 0, {0, 2, 3}}, {"", 1, 0, 0, {2, 3}},
      {"", 0, 1, 0, {0, 1}},       {"", 0, 0, 1, {1, 2, 3}},     {"anna", 0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    kv_assign(sysrec.player_filter, c.filter);
    sysrec.filter_flag_set = c.set;
    sysrec.filter_flag_clear = c.clear;
    sysrec.newest_only = c.newest;
    std::vector<int32_t> got;
    for (int32_t i = 0; GetSaveIndex(i) >= 0; ++i) got.push_back(GetSaveIndex(i));
    EXPECT_EQ(got, c.indexes) << c.filter << int(c.set) << int(c.clear) << int(c.newest);
    EXPECT_EQ(GetSaveIndex(99), -1);
    // The count is a by-product of GetSaveIndex, so it is read after a call made with the current
    // filter.
    EXPECT_EQ(sysrec.shown_saved_game_count, static_cast<int32_t>(c.indexes.size()));
  }
}

}  // namespace
