/*
 * Tests how CanService judges a supplier and a receiver, and how DoService turns the supplier's
 * stock into hits, ammunition or fuel. The tests place units, overwrite their values to get round
 * step sizes, run the service and compare both sides: what the receiver gained and what the
 * supplier paid. A receiver beside the supplier or inside it is served within the call, while a
 * distant one first gives the supplier an order that play_until must carry out.
 */
#include "core/rules/service.h"

#include <gtest/gtest.h>

#include "combat_scene.h"
#include "core/model/system_record.h"
#include "core/rules/orders.h"
#include "core/rules/resource_domains.h"
#include "support/core_fixture.h"

namespace {

struct Service : CombatScene {
  // A supply truck with 5 materials and 5 fuel in its own stores.
  static int32_t supplier(int32_t x, int32_t y, int32_t player = 0) {
    int32_t id = place("truck", x, y, player);
    resblocktyp& b = unit(id).res;
    // The resource constants count from 1 and the arrays from 0, hence the - 1 here and in the
    // readers below.
    b.cap[res_materials - 1] = b.cap[res_fuel - 1] = 50;
    b.stock[res_materials - 1] = b.stock[res_fuel - 1] = 5;
    return id;
  }
  static int16_t materials(int32_t id) { return unit(id).res.stock[res_materials - 1]; }
  static int16_t fuel(int32_t id) { return unit(id).res.stock[res_fuel - 1]; }
};

TEST_F(Service, RepairAddsHitsPerUnitOfMaterialsByTheCost) {
  int32_t a = supplier(2, 1);
  int32_t b = place("tank", 3, 1, 0);
  parstyp& max = unit(b).maximum_values;
  max.hits = 40;
  max.cost = 16;
  unit(b).current_values.hits = 15;
  menus.mode_repair = 1;
  // The step of 10 hits equals 4 * 40 / 16. Cutting 40 / 16 down to 2 first would give steps of 8,
  // spend four materials and leave 1, so the stock of 2 expected below tells the two roundings
  // apart.
  DoService(service_repair, a, b);
  EXPECT_EQ(unit(b).current_values.hits, 40);  // 25, 35, then capped
  EXPECT_EQ(materials(a), 2);
  // Two materials remain, so the mode stays on; the reload test spends the last one and sees it
  // end.
  EXPECT_EQ(menus.mode_repair, 1);
  EXPECT_FALSE(CanService(a, b, service_repair));  // nothing left to repair
}

TEST_F(Service, ReloadFillsTheAmmunitionAndEndsTheModeWithTheLastUnit) {
  int32_t a = supplier(2, 1);
  unit(a).res.stock[res_materials - 1] = 1;
  int32_t b = place("tank", 3, 1, 0);
  unit(b).current_values.ammo = 1;
  menus.mode_reload = 1;
  DoService(service_reload, a, b);
  EXPECT_EQ(unit(b).current_values.ammo, 5);
  EXPECT_EQ(materials(a), 0);
  EXPECT_EQ(menus.mode_reload, 0);
}

TEST_F(Service, RefuelFillsTheTankOrCostsByTheSpeedWhenFuelIsDear) {
  int32_t a = supplier(2, 1);
  int32_t b = place("tank", 3, 1, 0);
  // The maximum counts whole units and the current value tenths, so a full tank reads 300 below.
  unit(b).maximum_values.fuel = 30;
  unit(b).maximum_values.speed = 12;
  unit(b).current_values.fuel = 50;
  DoService(service_refuel, a, b);
  EXPECT_EQ(unit(b).current_values.fuel, 300);
  EXPECT_EQ(fuel(a), 4);

  game.rules.expensive_fuel = 1;
  unit(b).current_values.fuel = 50;
  // One unit of fuel no longer fills the tank: each adds 100 here, so going from 50 to 300 takes
  // three and the stock falls from 4 to 1.
  DoService(service_refuel, a, b);
  EXPECT_EQ(unit(b).current_values.fuel, 300);  // 150, 250, then capped
  EXPECT_EQ(fuel(a), 1);
}

TEST_F(Service, AStepThatDataMakeZeroTakesNothing) {
  game.rules.expensive_fuel = 1;
  int32_t a = supplier(2, 1);
  int32_t b = place("tank", 3, 1, 0);
  // With cost and speed at 0 a unit of stock would buy nothing, so both services must leave the
  // store untouched.
  unit(b).maximum_values.cost = 0;
  unit(b).current_values.hits = 5;
  unit(b).maximum_values.fuel = 30;
  unit(b).maximum_values.speed = 0;
  DoService(service_repair, a, b);
  DoService(service_refuel, a, b);
  EXPECT_EQ(unit(b).current_values.hits, 5);
  EXPECT_EQ(unit(b).current_values.fuel, 0);
  EXPECT_EQ(materials(a), 5);
  EXPECT_EQ(fuel(a), 5);
}

TEST_F(Service, BuildingsThatCannotExchangeResourcesServeNothing) {
  int32_t depot = place("gun", 2, 1, 0);
  unit(depot).res.cap[res_materials - 1] = 50;
  unit(depot).res.stock[res_materials - 1] = 5;
  int32_t gun = place("gun", 3, 1, 0);
  unit(gun).current_values.ammo = 0;
  refresh_domains();
  ASSERT_FALSE(are_linked(depot, gun, false));
  DoService(service_reload, depot, gun);
  EXPECT_EQ(unit(gun).current_values.ammo, 0);
  EXPECT_EQ(materials(depot), 5);
  // The refusal must not become a drive towards the receiver either.
  EXPECT_EQ(unit(depot).moving, 0);
}

TEST_F(Service, AStoredReceiverIsServedByItsCarrier) {
  int32_t a = supplier(2, 1);
  int32_t b = stow("tank", a);
  unit(b).current_values.ammo = 0;
  DoService(service_reload, a, b);
  EXPECT_EQ(unit(b).current_values.ammo, 5);
}

TEST_F(Service, ASupplierFarAwayDrivesThereAndServesOnArrival) {
  int32_t a = supplier(0, 1);
  int32_t b = place("tank", 6, 1, 0);
  unit(b).current_values.ammo = 2;
  DoService(service_reload, a, b);
  EXPECT_EQ(unit(a).order_kind, order_reload);
  EXPECT_EQ(unit(a).order_a, static_cast<uint32_t>(b));
  EXPECT_EQ(unit(b).current_values.ammo, 2);
  play_until([&] { return unit(a).order_kind == order_none; });
  // The truck stops in the cell beside the receiver at x 6, then pays one material for the whole
  // reload.
  EXPECT_EQ(unit(a).x, 5);
  EXPECT_EQ(unit(b).current_values.ammo, 5);
  EXPECT_EQ(materials(a), 4);
}

TEST_F(Service, WhoMayMeet) {
  int32_t a = supplier(2, 1);
  int32_t enemy = place("tank", 3, 1, 1);
  EXPECT_FALSE(CanService(a, enemy, 0));
  int32_t jet = place("jet", 3, 2, 0);
  int32_t tanker = place("jet", 2, 2, 0);
  struct {
    int32_t supplier, receiver;
    int16_t supplier_altitude, receiver_altitude;
    bool ok;
  } cases[] = {
      {tanker, jet, 5, 5, true},  {tanker, jet, 0, 0, true},  {tanker, jet, 5, 0, false},
      {tanker, jet, 0, 5, false}, {tanker, a, 0, 0, true},     {tanker, a, 5, 0, false},
      {a, jet, 0, 0, true},       {a, jet, 0, 5, false},
  };
  // All three units stand next to each other, so only altitude decides. It persists between cases
  // and is therefore set anew each time; a receiver that is not of movement class 5 keeps its own.
  for (auto c : cases) {
    unit(c.supplier).altitude = c.supplier_altitude;
    if (unit(c.receiver).movement_class == 5) unit(c.receiver).altitude = c.receiver_altitude;
    EXPECT_EQ(CanService(c.supplier, c.receiver, 0), c.ok)
        << c.supplier << " at " << c.supplier_altitude << ", " << c.receiver << " at "
        << c.receiver_altitude;
  }
  EXPECT_FALSE(CanService(a, jet, 4));
  EXPECT_FALSE(CanService(a, -1, 0));
}

}  // namespace
