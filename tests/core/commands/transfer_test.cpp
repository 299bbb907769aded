#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/commands/dialogs.h"
#include "core/commands/transfer.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "dialog_game.h"

namespace {

struct Transfer : DialogGame {
  int32_t depot = -1, truck = -1;
  void SetUp() override {
    DialogGame::SetUp();
    depot = place("depot", 6, 6);
    truck = place("truck", 7, 6);
  }
  void open(int32_t a, int32_t b) {
    menus.gm3_unit_a = a;
    menus.gm3_unit_b = b;
    SetScreen(dlg_transfer);
  }
  int16_t& materials(int32_t id) { return unit(id).res.stock[0]; }
  int16_t& fuel(int32_t id) { return unit(id).current_values.fuel; }
  // Materials, fuel and gold stocks and tank fuel of both units.
  std::vector<int32_t> stocks() {
    std::vector<int32_t> s;
    for (int32_t id : {depot, truck}) {
      for (int r = 0; r < 3; ++r) s.push_back(unit(id).res.stock[r]);
      s.push_back(fuel(id));
    }
    return s;
  }
};

}  // namespace

// A full depot and an empty truck start the materials row at what the truck
// holds; rows that either side cannot store are off.
TEST_F(Transfer, RowsStartAtTheLargestAmount) {
  game.rules.fuel = game.rules.fuel_transfer = 1;
  materials(depot) = 100;
  fuel(truck) = 20;
  open(depot, truck);
  EXPECT_EQ(menus.gm3_amount[0], 50);
  EXPECT_EQ(menus.gm3_low[0], 0);
  EXPECT_EQ(menus.gm3_high[0], 50);
  EXPECT_DOUBLE_EQ(menus.gm3_pos[0], 1.0);
  EXPECT_EQ(menus.gm3_off, (std::array<uint8_t, 3>{0, 1, 1}));
  EXPECT_EQ(menus.gm3_fuel_off, 0);
  // The tank row: the depot's 50 tenths fill the truck's 30 of room.
  EXPECT_EQ(menus.gm3_amount[3], 30);
  EXPECT_EQ(menus.gm3_low[3], 0);
  EXPECT_EQ(menus.gm3_high[3], 30);
  // The front end moves a slider and recomputes: the amount is clamped.
  menus.gm3_amount[0] = -40;
  command(cmd_transfer_figures);
  EXPECT_EQ(menus.gm3_amount[0], 0);
  EXPECT_DOUBLE_EQ(menus.gm3_pos[0], 0.0);
  menus.gm3_amount[0] = INT_MIN;
  menus.gm3_amount[3] = INT_MAX;
  command(cmd_transfer_figures);
  EXPECT_EQ(menus.gm3_amount[0], 0);
  EXPECT_EQ(menus.gm3_amount[3], 30);
}

TEST_F(Transfer, MovesBetweenDomainsBothWays) {
  materials(depot) = 100;
  open(depot, truck);
  command(cmd_transfer);
  EXPECT_EQ(materials(depot), 50);
  EXPECT_EQ(materials(truck), 50);
  menus.gm3_amount[0] = -20;  // back from the truck
  command(cmd_transfer);
  EXPECT_EQ(materials(depot), 70);
  EXPECT_EQ(materials(truck), 30);
}

TEST_F(Transfer, TankFuelMovesUnderTheFuelRules) {
  game.rules.fuel = game.rules.fuel_transfer = 1;
  fuel(depot) = 10;
  open(depot, truck);
  menus.gm3_amount = {0, 0, 0, -30};  // from B to A
  command(cmd_transfer);
  EXPECT_EQ(fuel(depot), 40);
  EXPECT_EQ(fuel(truck), 20);
  game.rules.fuel_transfer = 0;  // without the transfer rule the tanks stay
  menus.gm3_amount[3] = 10;
  command(cmd_transfer);
  EXPECT_EQ(fuel(depot), 40);
}

// Within one domain the stores themselves exchange, and reservations beyond
// what the giver keeps go along.
TEST_F(Transfer, WithinOneDomainTheStoresExchange) {
  const int32_t other = place("depot", 6, 7);
  ASSERT_EQ(unit(other).domain, unit(depot).domain);
  materials(depot) = 10;
  unit(depot).res.resv[0] = 8;
  materials(other) = 90;
  open(depot, other);
  menus.gm3_amount[0] = 30;  // more than the giver holds itself
  command(cmd_transfer);
  EXPECT_EQ(materials(depot), 0);
  EXPECT_EQ(materials(other), 100);
  EXPECT_EQ(unit(depot).res.resv[0], 0);
  EXPECT_EQ(unit(other).res.resv[0], 8);
}

// Whatever the dialog holds, the move is clamped by the stocks as they are
// at that moment.
TEST_F(Transfer, TheMoveClampsToTheLiveStocks) {
  game.rules.fuel = game.rules.fuel_transfer = 1;
  materials(depot) = 100;
  open(depot, truck);  // the materials row says 50
  materials(depot) = 20;
  command(cmd_transfer);
  EXPECT_EQ(materials(depot), 0);
  EXPECT_EQ(materials(truck), 20);
  materials(depot) = 100;
  materials(truck) = 45;
  command(cmd_transfer);
  EXPECT_EQ(materials(truck), 50);
  EXPECT_EQ(materials(depot), 95);
  struct Case {
    std::array<int32_t, 4> amount;
  };
  const Case cases[] = {{{1000, 1000, 1000, 1000}},
                        {{-1000, -1000, -1000, -1000}},
                        {{INT_MIN, INT_MAX, INT_MIN, INT_MIN}},
                        {{INT_MAX, INT_MIN, INT_MAX, INT_MAX}}};
  for (const Case& c : cases) {
    menus.gm3_amount = c.amount;
    command(cmd_transfer);
    for (int32_t id : {depot, truck}) {
      const typunits& u = unit(id);
      for (int r = 0; r < 3; ++r) {
        EXPECT_GE(u.res.stock[r], 0) << id << " " << r;
        EXPECT_LE(u.res.stock[r], u.res.cap[r]) << id << " " << r;
      }
      EXPECT_GE(u.current_values.fuel, 0) << id;
      EXPECT_LE(u.current_values.fuel, u.maximum_values.fuel * 10) << id;
    }
  }
  EXPECT_EQ(materials(depot) + materials(truck), 145);  // nothing made, nothing lost
  EXPECT_EQ(fuel(depot) + fuel(truck), 100);
}

// The move needs two units on the map that can exchange, the giver the
// current player's.
TEST_F(Transfer, OnlyLinkedUnitsOfThePlayerExchange) {
  const int32_t far = place("truck", 20, 2);
  const int32_t enemy = place("truck", 5, 6, 1);
  materials(depot) = 100;
  materials(enemy) = 40;
  const std::vector<int32_t> before = stocks();
  const std::pair<int32_t, int32_t> pairs[] = {
      {depot, far}, {enemy, depot}, {depot, enemy}, {-1, truck}, {depot, 999}};
  for (const auto& [a, b] : pairs) {
    menus.gm3_unit_a = a;
    menus.gm3_unit_b = b;
    menus.gm3_amount = {10, 0, 0, 0};
    command(cmd_transfer);
    EXPECT_EQ(stocks(), before) << a << " " << b;
  }
  EXPECT_EQ(materials(far), 0);
  EXPECT_EQ(materials(enemy), 40);
  // Nothing is recomputed for units off the map.
  menus.gm3_amount = {5, 5, 5, 5};
  menus.gm3_reset = 1;
  command(cmd_transfer_figures);
  EXPECT_EQ(menus.gm3_amount, (std::array<int32_t, 4>{5, 5, 5, 5}));
}
