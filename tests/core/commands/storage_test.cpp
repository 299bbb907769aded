/*
 * Checks how the storage dialog's list is filled and how stored units leave their carrier, one at
 * a time or all together. The set-up stores three trucks in a transport at (10, 5) and selects it;
 * the tests then open the dialog or send commands and read the results from menus and the unit
 * records. Units are placed on the map first and stored afterwards, and the selection is made
 * before the list is built, because the list shows the selected carrier. An air carrier follows
 * its own rules for unloading.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/dialogs.h"
#include "core/commands/storage.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/unit_checks.h"
#include "dialog_game.h"

namespace {

struct Storage : DialogGame {
  int32_t transport = -1;
  // The ids in the order of storing; the expected list and the expected cells around the transport
  // both rely on that order.
  std::vector<int32_t> cargo;
  void SetUp() override {
    DialogGame::SetUp();
    transport = place("transport", 10, 5);
    for (int i = 0; i < 3; ++i) {
      cargo.push_back(place("truck", 12, 5 + i));
      store(cargo.back(), transport);
    }
    select(transport);
  }
  std::pair<int32_t, int32_t> cell(int32_t id) { return {unit(id).x, unit(id).y}; }
  // A truck in an aircraft carrier at (3, 3), the storage dialog open.
  int32_t truck_in_plane() {
    // The selection is not moved to the plane, so the tests pass the truck's or the plane's id
    // with each command.
    const int32_t plane = place("carrier", 3, 3);
    const int32_t truck = place("truck", 4, 3);
    store(truck, plane);
    SetScreen(dlg_storage);
    return truck;
  }
};

}  // namespace

TEST_F(Storage, ListsTheStoredUnitsAndTheDomain) {
  const int32_t depot = place("depot", 3, 3);
  const int32_t kept = place("truck", 4, 3);
  unit(depot).storage[0] = 2;  // a depot with a hall
  store(kept, depot);
  unit(depot).res.stock[0] = 70;
  unit(depot).res.stock[1] = 20;
  select(depot);
  // A scroll position left over from an earlier list; opening the dialog has to bring it back to
  // 0.
  menus.gm4_scroll = 3;
  SetScreen(dlg_storage);
  EXPECT_EQ(menus.gm4_count, 1);
  EXPECT_EQ(menus.gm4_units[0], kept);
  EXPECT_EQ(menus.gm4_mat, 70);
  EXPECT_EQ(menus.gm4_mat_cap, 100);
  EXPECT_EQ(menus.gm4_fuel, 20);
  EXPECT_EQ(menus.gm4_fuel_cap, 50);
  EXPECT_EQ(menus.gm4_scroll, 0);
  select(transport);
  command(cmd_stored_units);
  EXPECT_EQ(std::vector<int32_t>(menus.gm4_units.begin(), menus.gm4_units.begin() + 3), cargo);
}

// A carrier holding more units than the list has room for shows the first.
TEST_F(Storage, TheListHoldsItsSize) {
  unit(transport).storage[0] = 40;
  // The 27 trucks get separate cells: x runs from 2 to 21 in row 1, then from 2 to 8 in row 2.
  // With the three from the set-up that makes 30, within the room of 40.
  for (int i = 0; i < 27; ++i) store(place("truck", 2 + i % 20, 1 + i / 20), transport);
  ASSERT_EQ(unit(transport).stored_count, 30);
  command(cmd_stored_units);
  EXPECT_EQ(menus.gm4_count, gm4_units_max);
  EXPECT_EQ(menus.gm4_units[0], cargo[0]);
}

TEST_F(Storage, UnloadingOneWaitsForTheMapClick) {
  // The get-in mode is switched on first to show that waiting for an unload click replaces it.
  menus.mode_getin = 1;
  SetScreen(dlg_storage);
  command(cmd_unload_stored, cargo[1]);
  EXPECT_EQ(menus.mode_unload, 1);
  EXPECT_EQ(menus.mode_getin, 0);
  EXPECT_EQ(menus.unload_unit, cargo[1]);
  EXPECT_EQ(menus.dialog_id, dlg_none);
  EXPECT_TRUE(unit(cargo[1]).stored);
}

TEST_F(Storage, AnAirCarrierSetsItsUnitDownAtOnce) {
  const int32_t truck = truck_in_plane();
  command(cmd_unload_stored, truck);
  EXPECT_FALSE(unit(truck).stored);
  EXPECT_EQ(cell(truck), std::make_pair(3, 3));
  EXPECT_EQ(menus.mode_unload, 0);
  EXPECT_EQ(menus.dialog_id, dlg_none);
  // A unit on the map is not unloaded.
  SetScreen(dlg_storage);
  // The truck already left the plane above, so the command is refused and the dialog stays open.
  command(cmd_unload_stored, truck);
  EXPECT_EQ(menus.dialog_id, dlg_storage);
}

TEST_F(Storage, UnloadingAllFillsTheRingRowByRow) {
  menus.mode_getin = 1;
  SetScreen(dlg_storage);
  command(cmd_unload_all, transport);
  // The ring around (10, 5) starts at its upper left cell (9, 4) and runs along x, so three trucks
  // fill just the top row.
  EXPECT_EQ(cell(cargo[0]), std::make_pair(9, 4));
  EXPECT_EQ(cell(cargo[1]), std::make_pair(10, 4));
  EXPECT_EQ(cell(cargo[2]), std::make_pair(11, 4));
  for (int32_t id : cargo) EXPECT_TRUE(UnitOnMap(id));
  EXPECT_EQ(unit(transport).stored_count, 0);
  EXPECT_EQ(menus.mode_getin, 0);
  EXPECT_EQ(menus.dialog_id, dlg_none);
}

TEST_F(Storage, UnloadingAllAmongBlockedCellsStillCloses) {
  // Changes the tiles of the eight cells around the transport and skips its own cell (10, 5),
  // which leaves no cell to unload to.
  for (int32_t y = 4; y <= 6; ++y)
    for (int32_t x = 9; x <= 11; ++x)
      if (x != 10 || y != 5) game.tiles[x + y * game.map_width] = 3;
  SetScreen(dlg_storage);
  command(cmd_unload_all, transport);
  for (int32_t id : cargo) EXPECT_TRUE(unit(id).stored);
  EXPECT_EQ(menus.dialog_id, dlg_none);
  // An air carrier's units leave one by one, not all at once.
  const int32_t truck = truck_in_plane();
  // Here the command itself is refused, so the dialog stays open, unlike the transport's case
  // above, where it closes although no truck could leave.
  command(cmd_unload_all, unit(truck).carrier);
  EXPECT_TRUE(unit(truck).stored);
  EXPECT_EQ(menus.dialog_id, dlg_storage);
}
