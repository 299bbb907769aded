#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/build_menu.h"
#include "core/commands/dialogs.h"
#include "core/commands/map_actions.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/construction.h"
#include "core/rules/scan_fog.h"
#include "dialog_game.h"
#include "support/core_fixture.h"

namespace {

struct BuildMenu : DialogGame {
  int32_t workshop = -1, constructor = -1;
  void SetUp() override {
    DialogGame::SetUp();
    add_type("rover", {}, values(10, 10, 16));
    add_type("quad", {}, values(10, 10, 20));
    type("rover").built_by_class = 3;
    type("quad").built_by_class = 3;
    workshop = place("workshop", 6, 6);
    constructor = place("constructor", 2, 2);
    unit(constructor).res.stock[0] = 60;
  }
  // The type names of the selected builder's queue.
  std::vector<std::string> queue(int32_t id) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < unit(id).queue_length; ++i)
      names.push_back(kv_text(unit(id).build_queue[i].type_name));
    return names;
  }
  std::vector<std::string> items() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < menus.bm_count; ++i)
      names.push_back(kv_text(TypeRecord(menus.bm_items[i].unit_type_index)->name));
    return names;
  }
  void open_for(int32_t id) {
    select(id);
    SetScreen(dlg_build);
  }
  // Chooses item i and adds it after the selected queue entry.
  void add(int32_t item) {
    command(cmd_build_choose, item);
    command(cmd_queue_add);
  }
};

}  // namespace

TEST_F(BuildMenu, ListsWhatTheBuilderMakes) {
  parstyp bonus;
  bonus.cost = 2;
  clan_bonus("hut", bonus);
  open_for(constructor);
  EXPECT_EQ(items(), (std::vector<std::string>{"hut", "hall"}));
  EXPECT_EQ(menus.bm_items[0].base_cost, 10);  // 8 and the clan's 2
  EXPECT_EQ(menus.bm_items[1].base_cost, 16);
  open_for(workshop);  // the jeep (type flag 4) is never listed
  EXPECT_EQ(items(), (std::vector<std::string>{"buggy", "rover", "quad"}));
  // A factory plans with an open budget: rate 4, buggy cost 12.
  EXPECT_EQ(menus.bm_items[0].materials, (std::array<int32_t, 4>{12, 20, 0, 48}));
  EXPECT_EQ(menus.bm_items[0].turns, (std::array<int32_t, 4>{3, 2, 0, 1}));
  EXPECT_EQ(menus.bm_speed, 1);
  EXPECT_EQ(menus.bm_job, 0);
}

// A faster speed that saves no turn is not offered, and a speed that is not
// offered falls back to the next slower one.
TEST_F(BuildMenu, SpeedsThatSaveNoTurnAreDropped) {
  struct Case {
    int16_t stock;
    std::array<int32_t, 4> materials, turns;
    std::vector<int32_t> chosen;  // speed after choosing 4, 2, 1
  };
  const Case cases[] = {{60, {8, 16, 0, 24}, {4, 2, 0, 1}, {4, 2, 1}},
                        {20, {8, 16, 0, 0}, {4, 2, 0, 0}, {2, 2, 1}},
                        {10, {8, 0, 0, 0}, {4, 0, 0, 0}, {1, 1, 1}}};
  for (const Case& c : cases) {
    unit(constructor).res.stock[0] = c.stock;
    open_for(constructor);
    EXPECT_EQ(menus.bm_items[0].materials, c.materials) << c.stock;
    EXPECT_EQ(menus.bm_items[0].turns, c.turns) << c.stock;
    std::vector<int32_t> chosen;
    for (int32_t s : {4, 2, 1}) {
      command(cmd_build_speed, s, 0);
      chosen.push_back(menus.bm_speed);
    }
    EXPECT_EQ(chosen, c.chosen) << c.stock;
  }
  // Choosing an item drops a speed it does not offer.
  unit(constructor).res.stock[0] = 60;
  open_for(constructor);
  command(cmd_build_speed, 4, 0);
  unit(constructor).res.stock[0] = 10;
  command(cmd_build_menu_update);
  command(cmd_build_choose, 0);
  EXPECT_EQ(menus.bm_speed, 1);
}

// The job held back from a mobile builder's materials is planned without.
TEST_F(BuildMenu, TheJobIsHeldBack) {
  open_for(constructor);
  menus.bm_job = 52;  // 8 of 60 left: only x1
  command(cmd_build_menu_update, 999);
  EXPECT_EQ(menus.bm_job, 52);
  EXPECT_EQ(menus.bm_items[0].materials, (std::array<int32_t, 4>{8, 0, 0, 0}));
}

TEST_F(BuildMenu, QueueAddsAfterTheSelectionAndPages) {
  open_for(workshop);
  add(0);
  add(2);
  EXPECT_EQ(queue(workshop), (std::vector<std::string>{"buggy", "quad"}));
  EXPECT_EQ(menus.bq_sel, 1);
  command(cmd_queue_choose, 0);
  EXPECT_EQ(menus.bm_sel, 0);  // the entry's type is chosen in the list
  add(1);
  EXPECT_EQ(queue(workshop), (std::vector<std::string>{"buggy", "rover", "quad"}));
  EXPECT_EQ(menus.bq_sel, 1);
  // At the end of the queue the selection follows onto the next page.
  command(cmd_queue_choose, 2);
  for (int i = 0; i < 4; ++i) add(0);
  EXPECT_EQ(unit(workshop).queue_length, 7);
  EXPECT_EQ(menus.bq_first, 5);
  EXPECT_EQ(menus.bq_row, 1);
  EXPECT_EQ(menus.bq_sel, 6);
  // A row beyond the queue adds at its end.
  menus.bq_row = 400;
  add(1);
  EXPECT_EQ(queue(workshop).back(), "rover");
}

TEST_F(BuildMenu, QueueIsFilledOnlyToItsSize) {
  open_for(workshop);
  for (int i = 0; i < build_queue_max + 3; ++i) add(0);
  EXPECT_EQ(unit(workshop).queue_length, build_queue_max);
}

TEST_F(BuildMenu, RemovingEntries) {
  open_for(workshop);
  add(0);
  command(cmd_queue_remove);
  EXPECT_TRUE(queue(workshop).empty());
  EXPECT_EQ(menus.bq_row, -1);
  EXPECT_EQ(menus.bq_sel, -1);
  command(cmd_queue_remove);  // nothing left: nothing happens
  EXPECT_EQ(menus.bq_sel, -1);
  for (int i = 0; i < 6; ++i) add(i % 3);
  command(cmd_queue_choose, 5);  // the only entry of the second page
  command(cmd_queue_remove);
  EXPECT_EQ(unit(workshop).queue_length, 5);
  EXPECT_EQ(menus.bq_first, 0);
  EXPECT_EQ(menus.bq_row, 4);
  EXPECT_EQ(menus.bq_sel, 4);
  command(cmd_queue_choose, 1);
  command(cmd_queue_remove);
  EXPECT_EQ(queue(workshop), (std::vector<std::string>{"buggy", "quad", "buggy", "rover"}));
  EXPECT_EQ(menus.bq_sel, 1);
}

// A finished unit waiting to leave its factory goes with its entry: the
// next entry, not built yet, cannot be set down in its place.
TEST_F(BuildMenu, RemovingAFinishedEntryGivesUpItsUnit) {
  open_for(workshop);
  add(0);
  add(2);
  unit(workshop).job_done = 1;
  command(cmd_queue_choose, 0);
  command(cmd_queue_remove);
  EXPECT_EQ(queue(workshop), std::vector<std::string>{"quad"});
  EXPECT_EQ(unit(workshop).job_done, 0);
  EXPECT_FALSE(act_exit_cell(7, 5, unit(workshop), workshop));
}

TEST_F(BuildMenu, ChoosingQueueEntries) {
  open_for(workshop);
  command(cmd_queue_choose, 3);  // an empty queue: entry 0, the speed stays
  EXPECT_EQ(menus.bq_sel, 0);
  EXPECT_EQ(menus.bm_speed, 1);
  menus.bm_reverse = 1;
  command(cmd_build_speed, 2, 0);
  command(cmd_build_choose, 1);
  command(cmd_queue_add);
  menus.bm_reverse = 0;
  command(cmd_build_speed, 1, 0);
  add(0);
  command(cmd_queue_choose, 99);  // beyond the queue: its last entry
  EXPECT_EQ(menus.bq_sel, 1);
  EXPECT_EQ(menus.bm_sel, 0);
  command(cmd_queue_choose, -4);
  EXPECT_EQ(menus.bq_sel, 0);
  EXPECT_EQ(menus.bm_speed, 2);
  EXPECT_EQ(menus.bm_reverse, 1);
  EXPECT_EQ(menus.bm_sel, 1);
  // Entering the menu again starts from the first entry's speed.
  SetScreen(dlg_build);
  EXPECT_EQ(menus.bm_speed, 2);
  EXPECT_EQ(menus.bm_reverse, 1);
}

// Applying a speed re-plans the selected entry in its place; it keeps its
// site and scaffolding.
TEST_F(BuildMenu, ApplyingASpeedReplansTheEntry) {
  open_for(workshop);
  add(0);
  add(1);
  bldqtyp& e = unit(workshop).build_queue[0];
  e.site_x = 7;
  e.site_y = 5;
  e.plate_id = 12;
  command(cmd_queue_choose, 0);
  command(cmd_build_speed, 4, 1);
  ASSERT_EQ(queue(workshop), (std::vector<std::string>{"buggy", "rover"}));
  EXPECT_EQ(e.order_speed, 4);
  EXPECT_EQ(e.current_speed, 4);
  EXPECT_EQ(e.site_x, 7);
  EXPECT_EQ(e.site_y, 5);
  EXPECT_EQ(e.plate_id, 12);
  EXPECT_EQ(menus.bm_speed, 4);
  command(cmd_queue_replan, 2, 7);  // no such entry
  command(cmd_queue_replan, 3, 0);  // no such speed
  EXPECT_EQ(e.order_speed, 4);
  EXPECT_EQ(unit(workshop).queue_length, 2);
}

TEST_F(BuildMenu, ConfirmingBuildsOrQueues) {
  unit(workshop).res.stock[0] = 80;
  open_for(workshop);
  command(cmd_build_choose, 2);
  command(cmd_build_confirm);
  EXPECT_EQ(queue(workshop), std::vector<std::string>{"quad"});
  command(cmd_build_start, workshop);
  EXPECT_EQ(menus.dialog_id, dlg_none);
  EXPECT_EQ(unit(workshop).working, 1);
  open_for(constructor);
  command(cmd_build_confirm);  // a hut right where the constructor stands
  EXPECT_EQ(queue(constructor), std::vector<std::string>{"hut"});
  EXPECT_EQ(unit(constructor).building, 1);
  EXPECT_EQ(menus.dialog_id, dlg_none);
}

// Item numbers, counts and speeds from the front end are checked.
TEST_F(BuildMenu, IndexesFromTheFrontEndAreChecked) {
  open_for(workshop);
  const int32_t count = menus.bm_count;
  for (int32_t a : {-1, 3, 257, 1 << 30}) command(cmd_build_choose, a);
  EXPECT_EQ(menus.bm_sel, 0);
  for (int32_t s : {0, 3, 8, -4}) command(cmd_build_speed, s, 0);
  EXPECT_EQ(menus.bm_speed, 1);
  menus.bm_sel = 77;  // no such item: nothing to add or confirm
  command(cmd_queue_add);
  command(cmd_build_confirm);
  command(cmd_build_speed, 2, 0);
  EXPECT_TRUE(queue(workshop).empty());
  EXPECT_EQ(menus.bm_speed, 1);
  menus.bm_sel = 0;
  menus.bm_speed = 3;  // a speed the core never sets
  command(cmd_queue_add);
  EXPECT_TRUE(queue(workshop).empty());
  menus.bm_count = 100000;  // a count the front end broke
  command(cmd_build_menu_update);
  command(cmd_build_choose, 300);
  EXPECT_EQ(menus.bm_sel, 0);
  menus.bm_count = count;
  select(-1);  // no builder
  command(cmd_queue_add);
  command(cmd_build_speed, 2, 1);
  EXPECT_TRUE(queue(workshop).empty());
}

TEST_F(BuildMenu, MenuHoldsItsSizeOfTypes) {
  for (int i = 0; i < bm_items_max + 20; ++i) {
    add_type("kit" + std::to_string(i), {}, values(10, 10, 4));
    type("kit" + std::to_string(i)).built_by_class = 3;
  }
  open_for(workshop);
  EXPECT_EQ(menus.bm_count, bm_items_max);
  EXPECT_EQ(kv_text(TypeRecord(menus.bm_items[bm_items_max - 1].unit_type_index)->name),
            "kit" + std::to_string(bm_items_max - 4));
}

namespace {

// A constructor at work on its site, for the tests of removing and
// restarting its entry: scaffolding types, a hall (2x2) started at (4, 4).
struct BuildingConstructor : BuildMenu {
  void SetUp() override {
    BuildMenu::SetUp();
    parstyp scenery = values(0, 1, 0);
    scenery.scan = 0;
    for (const char* name : {"bigrope", "bigcone", "smlrope", "smlcone"})
      add_type(name, {flag_structure, flag_blocks_nobody}, scenery, {}, name[0] == 'b' ? 2 : 1);
    MoveUnitTo(constructor, 4, 4, 0);
    ASSERT_TRUE(add_build_order(constructor, "hall", false, 1, 4, 4));
    ASSERT_TRUE(SetBuild(constructor));
    ASSERT_EQ(unit(constructor).building, 1);
    fixture_expect_consistent("the hall is started");
  }
  static int32_t count(const std::string& type) {
    int32_t n = 0;
    for (int32_t id = 0; id < game.unit_slot_count; ++id)
      if (UnitExists(id) && kv_view(UnitRecord(id)->type_name) == type) ++n;
    return n;
  }
};

}  // namespace

// Removing the entry it works on stops the constructor: its site and its
// scaffolding go, it takes orders again, and a later one-cell order leaves
// the cells right.
TEST_F(BuildingConstructor, RemovingTheEntryAtWorkStopsTheConstructor) {
  ASSERT_TRUE(add_build_order(constructor, "hut", false, 1, -1, -1));
  open_for(constructor);
  command(cmd_queue_remove);  // entry 0, the hall
  const typunits& u = unit(constructor);
  EXPECT_EQ(u.building, 0);
  EXPECT_EQ(u.footprint_size, 0);
  EXPECT_EQ(queue(constructor), std::vector<std::string>{"hut"});
  EXPECT_EQ(count("bigrope") + count("bigcone"), 0);
  EXPECT_TRUE(TestProp(&u, code_may_move));
  fixture_expect_consistent("the hall is removed");
  ASSERT_TRUE(SetBuild(constructor));
  EXPECT_EQ(unit(constructor).building, 1);
  fixture_expect_consistent("the hut is started");
}

// Started again while it builds, it keeps the scaffolding it stands in.
TEST_F(BuildingConstructor, StartingAgainKeepsTheScaffolding) {
  const int32_t rope = unit(constructor).build_queue[0].rope_id;
  ASSERT_GE(rope, 0);
  command(cmd_build_start, constructor);
  command(cmd_build_start, constructor);
  EXPECT_EQ(count("bigrope"), 1);
  EXPECT_EQ(count("bigcone"), 1);
  EXPECT_EQ(unit(constructor).build_queue[0].rope_id, rope);
  fixture_expect_consistent("started again");
}

// A supply order takes no constructor off its site: it stays at work where
// it stands, its cells and scaffolding as they were.
TEST_F(BuildingConstructor, ASupplyOrderLeavesItOnItsSite) {
  const int32_t truck = place("truck", 12, 8);
  unit(truck).current_values.hits = 1;
  const typunits before = unit(constructor);
  command(cmd_repair, constructor, truck);
  const typunits& u = unit(constructor);
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(u.building, 1);
  EXPECT_EQ(std::vector<int32_t>({u.x, u.y, u.pixel_offset_x, u.pixel_offset_y}),
            std::vector<int32_t>({before.x, before.y, before.pixel_offset_x, before.pixel_offset_y}));
  fixture_expect_consistent("the supply order");
}

// A finished job waiting on its site for the way out: removing its entry
// gives it up and releases the site; starting it again builds nothing twice.
TEST_F(BuildingConstructor, AFinishedJobIsGivenUpOrKeptButNeverBuiltTwice) {
  typunits& u = unit(constructor);
  u.build_queue[0].work_left = 0;
  u.building = 0;
  u.job_done = 1;  // as the turn sequence leaves a finished hall
  const int32_t rope = u.build_queue[0].rope_id;
  command(cmd_build_start, constructor);
  EXPECT_EQ(std::vector<int32_t>({u.building, u.job_done, u.build_queue[0].rope_id}),
            std::vector<int32_t>({0, 1, rope}));
  EXPECT_EQ(count("bigrope"), 1);
  fixture_expect_consistent("started again when done");
  ASSERT_TRUE(add_build_order(constructor, "hut", false, 1, -1, -1));
  open_for(constructor);
  command(cmd_queue_remove);  // entry 0, the finished hall
  EXPECT_EQ(std::vector<int32_t>({u.building, u.job_done, u.footprint_size}), std::vector<int32_t>({0, 0, 0}));
  EXPECT_EQ(queue(constructor), std::vector<std::string>{"hut"});
  EXPECT_EQ(count("bigrope") + count("bigcone"), 0);
  EXPECT_TRUE(TestProp(&u, code_may_move));
  fixture_expect_consistent("the finished hall is removed");
}
