/*
 * Tests how units come into being and how the records around them are kept: filling a new unit
 * from its type, the player's upgrades and the clan bonus, reusing slots, and resetting modes,
 * movement and selection. The fixture adds seven types that differ in flags, layer and movement
 * class, then two players. Calls that leave this code go to recording hooks, which write them as
 * text into fixture_hook_calls, so a test can check both what was called and that nothing was.
 */
#include "core/model/unit_table.h"

#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "support/core_fixture.h"

namespace {

struct UnitTable : ::testing::Test {
  int32_t tank = -1;
  void SetUp() override {
    fixture_map({"....", "....", "...."});
    fixture_record_hooks();
    parstyp v;
    v.speed = 6, v.hits = 20, v.armor = 4, v.fuel = 30, v.scan = 3, v.cost = 12;
    tank = fixture_add_type({.name = "tank", .layer = 3, .values = v, .weapon_kind = 1});
    fixture_add_type({.name = "mine", .layer = 0, .flags = {flag_structure, flag_mine}});
    fixture_add_type({.name = "plant", .layer = 1, .flags = {flag_structure, flag_self_working}});
    fixture_add_type({.name = "hall", .layer = 1, .size = 2, .flags = {flag_structure}});
    fixture_add_type({.name = "jet", .movement_class = 5, .layer = 6});
    fixture_add_type({.name = "sneak", .movement_class = 2, .flags = {flag_stealthy}});
    fixture_add_type(
        {.name = "diver", .movement_class = 2, .flags = {flag_stealthy, flag_submerged}});
    fixture_players(2);
  }
  void TearDown() override { fixture_clear(); }
};

TEST_F(UnitTable, CreateUnitFillsTheRecordFromTypeUpgradesAndClan) {
  typunitsdb& type = sysrec.unit_type_table[tank];
  type.resource_block.cap = {5, 6, 0, 0, 0};
  type.resource_block.need = {1, 0, 0, 2, 0};
  type.resource_block.prod = {0, 3, 0, 0, 0};
  type.resource_block.stock = {9, 9, 9, 9, 9};  // never copied
  type.resource_block.need_credit = 7;
  type.resource_block.prod_credit = 8;
  type.storage_capacities = {1, 2, 3, 4};
  plrtyp& p1 = game.players[1];
  p1.upgrades[tank].version = 3;
  p1.upgrades[tank].values.armor = 2;
  p1.clan = 1;
  sysrec.clan_table.resize(2);
  typunupd bonus;
  kv_assign(bonus.type_name, "tank");
  bonus.values.speed = 1;
  bonus.values.armor = 1;
  // The empty bonus in front puts the one for the tank at index 1, so a bonus_index of 1 can only
  // come from a search by type name.
  sysrec.clan_table[1].bonuses = {typunupd{}, bonus};

  int32_t first = CreateUnit("TANK", 2, 1, 1, true);  // the name is lower-cased
  int32_t id = CreateUnit("tank", 2, 1, 1, true);
  ASSERT_EQ(first, 0);
  ASSERT_EQ(id, 1);
  const typunits& u = *game.units[id];
  EXPECT_EQ(u.alive, 1);
  EXPECT_EQ(u.id, 1);
  EXPECT_EQ(kv_view(u.type_name), "tank");
  EXPECT_EQ(u.type_index, tank);
  EXPECT_EQ(u.bonus_index, 1);
  // Serials run per type and owner: this is the second tank of player 1, and the type's built
  // count for that player agrees.
  EXPECT_EQ(u.serial, 2);
  EXPECT_EQ(type.built[1], 2);
  EXPECT_EQ(u.version, 3);
  EXPECT_EQ(u.owner, 1);
  EXPECT_EQ(u.x, 2);
  EXPECT_EQ(u.y, 1);
  EXPECT_EQ(u.destination_x, 2);
  EXPECT_EQ(u.destination_y, 1);
  // Maximum values add up type, upgrade and clan bonus: speed is 6 + 0 + 1 and armor 4 + 2 + 1.
  EXPECT_EQ(u.maximum_values.speed, 7);
  EXPECT_EQ(u.maximum_values.armor, 7);
  EXPECT_EQ(u.maximum_values.hits, 20);
  // Current speed and fuel are kept in tenths, so 7 becomes 70 and 30 becomes 300; armor is copied
  // as it is.
  EXPECT_EQ(u.current_values.speed, 70);
  EXPECT_EQ(u.current_values.fuel, 300);
  EXPECT_EQ(u.current_values.armor, 7);
  EXPECT_EQ(u.domain, -1);
  EXPECT_EQ(u.carrier, -1);
  EXPECT_EQ(u.rubble_id, -1);
  EXPECT_EQ(u.marker_id, -1);
  EXPECT_EQ(u.graphics_index, -1);
  EXPECT_EQ(u.target_x, -1);
  EXPECT_EQ(u.target_y, -1);
  EXPECT_EQ(u.view_time, -1.0);
  // The starting phase and offset are checked by range alone, since no fixed value is promised for
  // them.
  EXPECT_LT(u.animation_phase, 16);
  EXPECT_GE(u.view_offset, 0.0);
  EXPECT_LT(u.view_offset, 1.0);
  EXPECT_EQ(u.armed, 1);
  EXPECT_EQ(u.exposed, 1);
  EXPECT_EQ(u.working, 1);  // not a structure
  EXPECT_EQ(u.maximum_pixel_speed, 8 * 64);
  EXPECT_EQ(u.altitude, 0);
  EXPECT_EQ(u.res.cap, (std::array<int16_t, 5>{5, 6, 0, 0, 0}));
  EXPECT_EQ(u.res.need, (std::array<int16_t, 5>{1, 0, 0, 2, 0}));
  EXPECT_EQ(u.res.prod, (std::array<int16_t, 5>{0, 3, 0, 0, 0}));
  EXPECT_EQ(u.res.stock, (std::array<int16_t, 5>{}));
  EXPECT_EQ(u.res.need_credit, 7);
  EXPECT_EQ(u.res.prod_credit, 8);
  EXPECT_EQ(u.res.alloc, (std::array<int16_t, 3>{16, 16, 16}));
  EXPECT_EQ(u.storage, (std::array<int16_t, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(fixture_hook_calls.empty());
}

TEST_F(UnitTable, KindsOfUnitGetTheirOwnStartValues) {
  int32_t jet = CreateUnit("jet", 0, 0, 0, false);
  // Integer division gives 6, so the jet starts at altitude 7, while the tank in the test above
  // starts at 0.
  EXPECT_EQ(game.units[jet]->altitude, 64 / 10 + 1);
  EXPECT_EQ(game.units[jet]->maximum_pixel_speed, 16 * 64);
  // The last argument of CreateUnit decides whether the unit is counted; with false the built
  // count stays at 0.
  EXPECT_EQ(sysrec.unit_type_table[game.units[jet]->type_index].built[0], 0);  // not counted
  // A structure starts idle unless its type carries the self-working flag, as the plant below
  // does.
  EXPECT_EQ(game.units[CreateUnit("hall", 0, 0, 0, true)]->working, 0);
  EXPECT_EQ(game.units[CreateUnit("plant", 0, 0, 0, true)]->working, 1);  // flag 2
  EXPECT_EQ(game.units[CreateUnit("sneak", 0, 0, 0, true)]->exposed, 1);  // class 2 cannot hide
  EXPECT_EQ(game.units[CreateUnit("diver", 0, 0, 0, true)]->exposed, 0);
  // None of the units so far triggered a hook; the mine below is the one that has mining worked
  // out anew.
  EXPECT_TRUE(fixture_hook_calls.empty());
  CreateUnit("mine", 1, 1, 1, true);
  EXPECT_EQ(fixture_hook_calls, std::vector<std::string>{"calc_mining 1 0"});
}

// The type is looked up before the table is touched, so a failed call neither adds a slot nor
// raises the count.
TEST_F(UnitTable, UnknownTypeLeavesTheTableUnchanged) {
  CreateUnit("tank", 0, 0, 0, true);
  EXPECT_EQ(CreateUnit("nosuchtype", 0, 0, 0, true), -1);
  EXPECT_EQ(game.units.size(), 1u);
  EXPECT_EQ(game.unit_slot_count, 1);
}

TEST_F(UnitTable, SlotsAreReusedLowestFirstAndTheTableGrows) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(CreateUnit("tank", 0, 0, 0, true), i);
  game.units[3].reset();     // an empty slot
  game.units[1]->alive = 0;  // a dead record counts as free too
  // The search runs from the low end, so the dead record in slot 1 is found before the empty slot
  // 3.
  EXPECT_EQ(GetFreeUnit(), 1);
  EXPECT_EQ(game.units[1], nullptr);  // its reference is dropped
  EXPECT_EQ(CreateUnit("tank", 0, 0, 0, true), 1);
  EXPECT_EQ(CreateUnit("tank", 0, 0, 0, true), 3);
  // Filling the two gaps leaves the count at 5; it rises when no free slot is left.
  EXPECT_EQ(game.unit_slot_count, 5);
  for (int i = 5; i < 1500; ++i) ASSERT_EQ(CreateUnit("tank", 0, 0, 0, false), i);
  EXPECT_EQ(game.unit_slot_count, 1500);
  EXPECT_EQ(game.units.size(), 1500u);
}

TEST_F(UnitTable, ClanBonusIndexNeedsAKnownPlayerAndClan) {
  sysrec.clan_table.resize(1);
  typunupd bonus;
  kv_assign(bonus.type_name, "tank");
  sysrec.clan_table[0].bonuses = {bonus};
  EXPECT_EQ(ClanBonusIndex(0, "tank"), 0);
  EXPECT_EQ(ClanBonusIndex(0, "Tank"), -1);
  EXPECT_EQ(ClanBonusIndex(-1, "tank"), -1);
  EXPECT_EQ(ClanBonusIndex(5, "tank"), -1);  // not in the game
  // Clan 9 is outside a table of one clan. CreateUnit passes the same -1 on to the new unit.
  game.players[0].clan = 9;
  EXPECT_EQ(ClanBonusIndex(0, "tank"), -1);
  EXPECT_EQ(game.units[CreateUnit("tank", 0, 0, 0, true)]->bonus_index, -1);
}

TEST_F(UnitTable, ResetModesKeepsSelectShiftAndLine) {
  menusrec& m = menus;
  // Pointers let one loop set all the fields and a second one check them, so a new mode has to be
  // added here to be covered.
  uint8_t* all[] = {&m.mode_move,    &m.mode_load,    &m.mode_unload, &m.mode_transfer,
                    &m.curs_fire,    &m.curs_nogo,    &m.curs_select, &m.mode_getin,
                    &m.curs_shift,   &m.mode_refuel,  &m.mode_reload, &m.mode_repair,
                    &m.mode_exit,    &m.mode_attack,  &m.mode_site,   &m.mode_line,
                    &m.curs_disable, &m.mode_disable, &m.curs_steal,  &m.mode_steal,
                    &m.curs_move};
  for (uint8_t* b : all) *b = 1;
  m.bm_job = 5;
  ResetModes();
  for (uint8_t* b : all) {
    bool kept = b == &m.curs_select || b == &m.curs_shift || b == &m.mode_line;
    // The printed offset from mode_move tells which field failed.
    EXPECT_EQ(*b, kept ? 1 : 0) << (b - &m.mode_move);
  }
  EXPECT_EQ(m.bm_job, 0);
}

TEST_F(UnitTable, StopMovingEndsTheMove) {
  int32_t id = CreateUnit("tank", 0, 0, 0, true);
  typunits& u = *game.units[id];
  for (bool all : {false, true}) {
    // StopMoving clears these fields, so they are filled again for the second pass.
    u.path.resize(3);
    u.step_index = 1, u.step_count = 3;
    u.moving = u.in_transit = u.paused = u.forced_exit = 1;
    u.pixel_offset_x = 5, u.pixel_offset_y = -5;
    StopMoving(id, all);
    EXPECT_TRUE(u.path.empty());
    EXPECT_EQ(u.step_index + u.step_count + u.moving + u.in_transit + u.paused, 0);
    // Joined with | because 5 and -5 would add up to 0 even if neither had been cleared.
    EXPECT_EQ(u.pixel_offset_x | u.pixel_offset_y, 0);
    // A forced exit outlasts a plain stop and ends when all is true.
    EXPECT_EQ(u.forced_exit, all ? 0 : 1);
  }
  // Ids outside the table are accepted and do nothing.
  StopMoving(-1, true);
  StopMoving(99, true);
}

TEST_F(UnitTable, ReselectUnitOnlyWhenTheOldUnitLeadsTheSelection) {
  struct Case {
    std::vector<int32_t> selection;
    bool sends;
  };
  // The command goes out when nothing is selected or when unit 4 comes first. In {7, 4} it is
  // selected but does not lead, so the selection is left alone.
  const Case cases[] = {{{}, true}, {{4, 7}, true}, {{7, 4}, false}, {{-1}, false}};
  for (const Case& c : cases) {
    fixture_hook_calls.clear();
    game.players[0].selection = c.selection;
    ReselectUnit(4, 9);
    EXPECT_EQ(fixture_hook_calls, c.sends ? std::vector<std::string>{"do_command 111 9 0 1 0"}
                                          : std::vector<std::string>{});
  }
}

}  // namespace
