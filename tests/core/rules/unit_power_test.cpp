#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/persist/core_hooks.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/unit_deletion.h"
#include "core/rules/unit_power.h"
#include "resource_base.h"
#include "support/core_fixture.h"

namespace {

// The base with the real start, stop and research hooks.
struct Power : ResourceBase {
  void SetUp() override {
    ResourceBase::SetUp();
    install_core_hooks();
    fixture_record_hooks(record_commands);
  }
};

}  // namespace

TEST_F(Power, DisabledUnitFailsSilently) {
  int32_t f = place("factory", 3, 3);
  unit(f).disabled_turns = 2;
  EXPECT_FALSE(StartUnit(f, true));
  EXPECT_TRUE(menus.status_line.text.empty());
  EXPECT_FALSE(StartUnit(77, true));
}

TEST_F(Power, ShortConsumerNamesWhatIsMissing) {
  int32_t f = place("factory", 3, 3);
  EXPECT_FALSE(StartUnit(f, true));
  EXPECT_FALSE(unit(f).working);
  // Alone it is told to join the network; joined, to start a producer there.
  EXPECT_EQ(menus.status_line.text, "msg-not-enough materials, powers.&msg-lack-alone");
  int32_t s = supplied_store(4, 3);
  menus.status_line = msgutyp{};
  EXPECT_FALSE(StartUnit(f, true));
  EXPECT_EQ(menus.status_line.text, "msg-not-enough powers.&msg-lack-start");
  EXPECT_EQ(slot(live(s).resv, 1), 0);  // a refused start reserves nothing
}

// Idle plants of the domain are switched on in slot order until the power is
// covered; each plant reserves its own fuel.
TEST_F(Power, BuildingShortOfPowerStartsIdlePlants) {
  int32_t s = supplied_store(2, 3), p1 = place("plant", 3, 3), p2 = place("plant", 4, 3);
  int32_t f = place("factory", 5, 3);
  ASSERT_FALSE(unit(p1).working);
  EXPECT_TRUE(StartUnit(f, true));
  EXPECT_TRUE(unit(f).working);
  EXPECT_TRUE(unit(p1).working);
  EXPECT_FALSE(unit(p2).working);
  EXPECT_EQ(slot(live(p1).resv, 4), 4);
  EXPECT_EQ(slot(live(s).resv, 1), 5);
  EXPECT_EQ(slot(live(s).resv, 2), 2);
  // A second factory needs more than the first plant has left.
  int32_t f2 = place("factory", 6, 3);
  slot(live(f2).need, 4) = 8;
  EXPECT_TRUE(StartUnit(f2, true));
  EXPECT_TRUE(unit(p2).working);
  EXPECT_EQ(slot(live(p1).resv, 4), 10);
  EXPECT_EQ(slot(live(p2).resv, 4), 2);
  EXPECT_EQ(slot(live(s).resv, 2), 4);
}

TEST_F(Power, MobileUnitShortOfPowerDoesNotStart) {
  int32_t p = place("plant", 3, 3);
  int32_t t = place("tank", 4, 3);
  slot(live(t).need, 4) = 1;
  unit(t).working = 0;
  EXPECT_FALSE(StartUnit(t, true));
  EXPECT_FALSE(unit(p).working);
  EXPECT_EQ(menus.status_line.text, "msg-not-enough powers.&msg-lack-start");
}

// A loaded game counts every unit that is not a structure as working; a
// running game must agree, or a save and its load are not the same game.
TEST_F(Power, AMobileUnitSwitchedOffStillCountsAsWorking) {
  int32_t t = place("tank", 4, 3);
  unit(t).working = 1;
  EXPECT_TRUE(StopUnit(t, false, false));
  EXPECT_TRUE(unit(t).working);
}

TEST_F(Power, PlantOthersRelyOnRefusesUnlessForced) {
  int32_t s = supplied_store(2, 3), p1 = place("plant", 3, 3), p2 = place("plant", 4, 3);
  int32_t f = place("factory", 5, 3);
  ASSERT_TRUE(StartUnit(f, true));
  menus.status_line = msgutyp{};
  EXPECT_FALSE(StopUnit(p1, false, false));
  EXPECT_TRUE(unit(p1).working);
  EXPECT_EQ(menus.status_line.text, "msg-provides powers.");
  // Forced: the second plant takes over the power.
  EXPECT_TRUE(StopUnit(p1, false, true));
  EXPECT_FALSE(unit(p1).working);
  EXPECT_TRUE(unit(p2).working);
  EXPECT_EQ(slot(live(p1).resv, 4), 0);
  EXPECT_EQ(slot(live(p2).resv, 4), 4);
  EXPECT_EQ(slot(live(s).resv, 2), 2);  // only p2's fuel is reserved now
  EXPECT_TRUE(unit(f).working);
  // With no plant that can start the factory stops for lack of power.
  unit(p1).disabled_turns = 1;
  menus.status_line = msgutyp{};
  EXPECT_TRUE(StopUnit(p2, false, true));
  EXPECT_FALSE(unit(f).working);
  EXPECT_EQ(menus.status_line.text, "( 5,3) stopped for lack of powers");
  EXPECT_EQ(slot(live(s).resv, 1), 0);
  EXPECT_EQ(slot(live(s).resv, 2), 0);
}

TEST_F(Power, StoppingAnIdleConsumerReleasesItsNeeds) {
  int32_t s = supplied_store(2, 3), p = place("plant", 3, 3), f = place("factory", 4, 3);
  ASSERT_TRUE(StartUnit(f, true));
  EXPECT_TRUE(StopUnit(f, true, false));
  EXPECT_FALSE(unit(f).working);
  EXPECT_EQ(slot(live(s).resv, 1), 0);
  // The plant's output is unused now: the auto-levelling switched it off.
  EXPECT_FALSE(unit(p).working);
  EXPECT_EQ(slot(live(s).resv, 2), 0);
}

TEST_F(Power, FactoryConstructionStopKeepsTheOrder) {
  int32_t s = supplied_store(2, 3), f = place("factory", 3, 3);
  slot(live(s).stock, 1) = 30;
  slot(live(f).need, 4) = 0;
  unit(f).building = 1;
  unit(f).queue_length = 1;
  unit(f).build_queue[0].order_speed = 1;
  unit(f).build_queue[0].work_left = 10;
  ASSERT_TRUE(StartUnit(f, true));
  EXPECT_EQ(slot(live(s).resv, 1), 2);  // one x1 turn at rate 2
  EXPECT_TRUE(StopUnit(f, false, false));
  EXPECT_EQ(slot(live(s).resv, 1), 0);
  EXPECT_EQ(slot(live(f).need, 1), 0);
  EXPECT_FALSE(unit(f).working);
  EXPECT_TRUE(unit(f).building);
  EXPECT_EQ(unit(f).queue_length, 1);
  EXPECT_FALSE(stop_construction_building(77, false));
}

// A factory whose planned speed cannot be kept within its budget refuses to
// start, silently.
TEST_F(Power, FactoryThatCannotKeepItsSpeedDoesNotStart) {
  int32_t f = place("factory", 3, 3);
  unit(f).maximum_values.prod = 100;  // one x4 turn would cost 1200
  unit(f).building = 1;
  unit(f).queue_length = 1;
  unit(f).build_queue[0].order_speed = 4;
  unit(f).build_queue[0].work_left = 800;
  EXPECT_FALSE(StartUnit(f, true));
  EXPECT_TRUE(menus.status_line.text.empty());
}

TEST_F(Power, StoppingAConstructorDropsItsQueue) {
  fixture_type t;
  t.name = "constructor";
  t.values.prod = 2;
  t.values.speed = 4;
  fixture_add_type(t);
  for (const char* name : {"bigplate", "bigrope"}) {
    fixture_type scaffold;
    scaffold.name = name;
    scaffold.flags = {flag_structure, flag_blocks_nobody};
    fixture_add_type(scaffold);
  }
  int32_t c = place("constructor", 6, 6);
  typunits& u = unit(c);
  u.building = 1;
  u.queue_length = 3;
  u.footprint_size = 2;
  u.work_cell_x = 9;
  u.work_cell_y = 8;
  u.build_value = 7;
  u.pixel_offset_x = 32;
  u.res.need[0] = 2;  // the job's materials per turn
  kv_assign(u.build_queue[0].type_name, "bigstore");
  u.build_queue[0].plate_id = place("bigplate", 6, 6);
  u.build_queue[0].rope_id = place("bigrope", 6, 6);
  u.build_queue[0].cone_id = -1;
  int32_t plate = u.build_queue[0].plate_id, rope_id = u.build_queue[0].rope_id;
  EXPECT_TRUE(StopUnit(c, true, false));
  EXPECT_FALSE(UnitExists(plate));
  EXPECT_FALSE(UnitExists(rope_id));
  EXPECT_EQ(u.build_queue[0].plate_id, -1);
  EXPECT_EQ(u.build_queue[0].rope_id, -1);
  EXPECT_EQ(u.build_queue[0].type_name.len, 0);
  // Queue, flag, held-back materials, materials per turn, footprint and
  // offset cleared; back on the work cell.
  EXPECT_EQ(std::make_tuple(u.queue_length, u.building, u.build_value, u.res.need[0], u.footprint_size,
                            u.pixel_offset_x, u.x, u.y),
            std::make_tuple(0, uint8_t{0}, 0, int16_t{0}, uint8_t{0}, 0, int16_t{9}, int16_t{8}));
  EXPECT_EQ(fixture_cell(9, 8), (std::vector<int32_t>{c}));
  EXPECT_TRUE(fixture_cell(6, 6).empty());
  EXPECT_FALSE(stop_construction_unit(place("store", 1, 1)));
}

TEST_F(Power, StoppingAClearingLeavesTheRubble) {
  fixture_type d;
  d.name = "dozer";
  d.flags = {flag_bulldozer};
  fixture_add_type(d);
  fixture_type m;
  m.name = "bigrope";
  m.flags = {flag_structure, flag_blocks_nobody};
  fixture_add_type(m);
  fixture_type r;
  r.name = "bigrubble";
  r.flags = {flag_structure, flag_no_build_list};
  r.size = 2;
  fixture_add_type(r);
  int32_t rubble = place("bigrubble", 4, 4);
  int32_t z = place("dozer", 4, 4);
  typunits& u = unit(z);
  u.clearing = 1;
  u.footprint_size = 2;
  u.rubble_id = rubble;
  u.marker_id = place("bigrope", 4, 4);
  int32_t marker = u.marker_id;
  u.work_cell_x = 5;
  u.work_cell_y = 5;
  u.pixel_offset_y = 32;
  EXPECT_TRUE(StopUnit(z, false, false));
  EXPECT_EQ(u.clearing, 0);
  EXPECT_FALSE(UnitExists(marker));
  EXPECT_TRUE(UnitExists(rubble));
  EXPECT_EQ(u.rubble_id, -1);
  EXPECT_EQ(u.footprint_size, 1);
  EXPECT_EQ(u.x, 5);
  EXPECT_EQ(u.y, 5);
  EXPECT_EQ(u.pixel_offset_y, 0);
  EXPECT_EQ(fixture_cell(5, 5).front(), z);
  EXPECT_FALSE(stop_clearing(z));  // no longer clearing
}

TEST_F(Power, ResearchCentreGetsATopicWhenStarted) {
  int32_t l = place("lab", 3, 3);
  EXPECT_FALSE(StartUnit(l, true));  // needs one person
  EXPECT_EQ(unit(l).research_topic, 1);
  EXPECT_EQ(game.players[0].working_centres[0], 0);
  slot(sysrec.unit_type_table[lab].resource_block.cap, 5) = 0;
  int32_t home = place("store", 4, 3);
  slot(live(home).cap, 5) = 10;
  slot(live(home).stock, 5) = 3;
  EXPECT_TRUE(StartUnit(l, true));
  EXPECT_EQ(game.players[0].working_centres[0], 1);
  EXPECT_TRUE(StopUnit(l, false, false));
  EXPECT_EQ(game.players[0].working_centres[0], 0);
}

// Destroying the connector between a store and a factory splits the domain
// and the factory, now without materials, is stopped.
TEST_F(Power, DomainsSplitWhenAConnectorGoes) {
  int32_t s = supplied_store(2, 3), c = place("conn", 3, 3), f = place("factory", 4, 3);
  int32_t p = place("plant", 4, 4);
  ASSERT_TRUE(StartUnit(f, true));
  EXPECT_EQ(unit(s).domain, unit(f).domain);
  DeleteUnit(c, false, true, true, false);
  EXPECT_NE(unit(s).domain, unit(f).domain);
  EXPECT_FALSE(unit(f).working);
  EXPECT_EQ(slot(live(s).resv, 1), 0);
  // A new connector joins them again.
  place("conn", 3, 3);
  EXPECT_EQ(unit(s).domain, unit(f).domain);
  EXPECT_EQ(unit(p).domain, unit(f).domain);
  EXPECT_TRUE(StartUnit(f, true));
}

TEST_F(Power, BuildMenuEstimates) {
  int32_t f = place("factory", 3, 3);  // rate 2, a type costing 24
  fixture_type t;
  t.name = "constructor";
  t.values.prod = 2;
  fixture_add_type(t);
  int32_t c = place("constructor", 8, 8);
  slot(live(c).cap, 1) = 100;
  slot(live(c).stock, 1) = 30;
  struct Case {
    int32_t builder, speed, held_back, override_cost;
    bool affordable;
    int32_t turns, cost;
  };
  const Case cases[] = {
      {f, 4, 0, -1, true, 3, 72},  // a factory plans with 1000
      {f, 1, 0, -1, true, 12, 24},
      {c, 4, 0, -1, true, 11, 28},  // 30 of cargo: one x2 turn, ten at x1
      {c, 4, 10, -1, false, 12, 24},  // 20 left: nothing plannable
      {c, 1, 0, 7, true, 3, 6},       // an override cost of 7
  };
  for (const Case& k : cases) {
    build_estimate e = build_menu_entry(k.builder, store, k.speed, k.held_back, false, k.override_cost);
    SCOPED_TRACE(testing::Message() << k.builder << " x" << k.speed << " held " << k.held_back);
    EXPECT_EQ(e.affordable, k.affordable);
    EXPECT_EQ(e.turns, k.turns);
    EXPECT_EQ(e.cost, k.cost);
  }
  // A rate of 0 would divide: no estimate.
  unit(c).maximum_values.prod = 0;
  build_estimate e = build_menu_entry(c, store, 1, 0, false, -1);
  EXPECT_FALSE(e.affordable);
  EXPECT_EQ(e.turns, 0);
  EXPECT_EQ(e.cost, 24);
  EXPECT_FALSE(build_menu_entry(77, store, 1, 0, false, -1).affordable);
}

// Starting another unit of the domain switches off a producer whose output
// nobody takes (the worker quarters before any works use its crews); its
// owner's log says so and names what it made.
TEST_F(Power, AProducerSwitchedOffAsUnusedIsLogged) {
  supplied_store(2, 3);
  int32_t p = place("plant", 3, 3), q = place("quarters", 4, 3), f = place("factory", 5, 3);
  ASSERT_TRUE(StartUnit(q, true));
  ASSERT_TRUE(unit(p).working);  // the quarters' power started the plant
  const std::vector<logmsgtyp>& log = game.players[0].message_log;
  const size_t before = log.size();
  ASSERT_TRUE(StartUnit(f, true));
  EXPECT_FALSE(unit(q).working);
  EXPECT_TRUE(unit(p).working);  // the plant's power is taken
  ASSERT_EQ(log.size(), before + 1);
  EXPECT_EQ(log.back().kind, msg_output_unused);
  EXPECT_EQ(log.back().first_unit[0], 4);
  EXPECT_EQ(log.back().first_unit[1], 3);
  EXPECT_EQ(log.back().first_unit[4], res_people);
}
