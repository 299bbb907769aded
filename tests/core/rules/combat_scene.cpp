/*
 * Prepares a battlefield and drives it through the real tick. SetUp lays out the map, types,
 * players and movement speeds and puts the game into play; a test then enters units with place()
 * or stow(), starts an attack with aim() and lets play() run frames. The helpers work on the
 * global game and sysrec, which is why they can be static, and TearDown clears the fixture after
 * each test.
 */
#include "combat_scene.h"

#include "core/commands/tick.h"
#include "core/model/cell_lists.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/orders.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

namespace {

// Speed 10, scan 4 and cost 8 are the same for each type made with this, buildings included. The
// tank's values(20, 4, 10, 2, 3, 5) are hits 20, armor 4, attack 10, shots 2, range 3 and ammo 5.
parstyp values(int16_t hits, int16_t armor, int16_t attack, int16_t shots, int16_t range,
               int16_t ammo) {
  return {.speed = 10, .hits = hits, .armor = armor, .attack = attack, .shots = shots,
          .range = range, .scan = 4, .cost = 8, .ammo = ammo};
}

}  // namespace

void CombatScene::SetUp() {
  // Ten columns by eight rows: rows 4 to 6 have coast at column 6 and water at columns 7 to 9, and
  // the rest is land.
  fixture_map({"..........", "..........", "..........", "..........", "......,~~~",
               "......,~~~", "......,~~~", ".........."});
  fixture_record_hooks();
  fixture_add_type({.name = "tank", .values = values(20, 4, 10, 2, 3, 5), .weapon_kind = 1});
  fixture_add_type({.name = "scout", .values = values(10, 4, 4, 2, 3, 5), .weapon_kind = 1});
  fixture_add_type({.name = "truck", .values = values(10, 2, 0, 0, 0, 0)});
  fixture_add_type({.name = "gun",
                    .layer = 1,
                    .flags = {flag_structure},
                    .values = values(30, 2, 8, 1, 4, 5),
                    .weapon_kind = 1});
  fixture_add_type({.name = "boat", .movement_class = 4, .values = values(20, 2, 9, 2, 3, 5),
                    .weapon_kind = 2, .projectile_kind = 8});
  fixture_add_type({.name = "sub",
                    .movement_class = 4,
                    .layer = 2,
                    .flags = {flag_submerged},
                    .values = values(10, 0, 0, 0, 0, 0)});
  fixture_add_type({.name = "jet", .movement_class = 5, .layer = 6,
                    .values = values(10, 1, 0, 0, 0, 0)});
  fixture_add_type({.name = "pad",
                    .layer = 1,
                    .flags = {flag_structure, flag_landing_pad},
                    .values = values(10, 1, 0, 0, 0, 0)});
  fixture_add_type({.name = "hall",
                    .layer = 1,
                    .size = 2,
                    .flags = {flag_structure},
                    .values = values(10, 1, 0, 0, 0, 0)});
  fixture_add_type({.name = "mine",
                    .layer = 0,
                    .flags = {flag_structure, flag_explosive},
                    .values = values(1, 0, 3, 0, 0, 0)});
  fixture_add_type(
      {.name = "road", .layer = 0, .flags = {flag_structure, flag_blocks_nobody, flag_road}});
  fixture_add_type(
      {.name = "utilhit", .layer = 0, .flags = {flag_blocks_nobody, flag_untouchable}});
  fixture_add_type({.name = "smlrubble", .layer = 0, .flags = {flag_blocks_nobody}});
  fixture_add_type({.name = "bigrubble", .layer = 0, .size = 2, .flags = {flag_blocks_nobody}});
  fixture_players(2);
  game.game_state = gs_play;
  // The same step that play() passes to the tick, so both agree on the length of a frame.
  sysrec.frame_time = frame;
  // Speeds are multiples of the cell size, so movement measured in cells does not depend on how
  // many pixels a cell has. The maximum is eight times the minimum.
  sysrec.acceleration = 8.0 * sysrec.cell_size;
  sysrec.maximum_pixel_speed = 8 * sysrec.cell_size;
  sysrec.minimum_pixel_speed = sysrec.cell_size;
}

void CombatScene::TearDown() { fixture_clear(); }

// An id outside the table throws here; one inside it must belong to an existing unit.
typunits& CombatScene::unit(int32_t id) { return *game.units.at(id); }

typunitsdb& CombatScene::type_of(const std::string& name) {
  return sysrec.unit_type_table.at(FindUnitType(name));
}

int32_t CombatScene::place(const std::string& type, int32_t x, int32_t y, int32_t player) {
  int32_t id = fixture_unit(type, x, y, player);
  EXPECT_GE(id, 0) << type;
  Addscan(id, player);
  return id;
}

// Both sides of the link have to be set: the cargo names its carrier, and the carrier counts its
// cargo. The new unit takes the carrier's cell and owner, and no capacity is checked.
int32_t CombatScene::stow(const std::string& type, int32_t carrier) {
  int32_t id = CreateUnit(type, unit(carrier).x, unit(carrier).y, unit(carrier).owner, true);
  unit(id).stored = 1;
  unit(id).carrier = carrier;
  ++unit(carrier).stored_count;
  return id;
}

// Writes the aiming state directly, without testing range, ammo or what stands at the target.
// Phase 0 lets the firing sequence start from its beginning in the frames that follow.
void CombatScene::aim(int32_t id, int32_t x, int32_t y) {
  typunits& u = unit(id);
  u.aiming = 1;
  u.exposed = 1;
  u.target_x = x;
  u.target_y = y;
  u.fire_phase = 0;
}

void CombatScene::play(int n) {
  // The new time is worked out from sysrec.clock on every pass, so each frame continues from where
  // the last tick left the clock. Four frames of 0.25 make one unit of time.
  for (int i = 0; i < n; ++i) KV_Tick(sysrec.clock + frame, frame);
}

// UnitExists is asked first because slots below unit_slot_count can be without a live unit, and
// unit() must not be used on those.
std::vector<int32_t> CombatScene::units_of(const std::string& type) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitExists(id) && unit(id).type_name == type) ids.push_back(id);
  return ids;
}

// Repeated kinds are kept, so a test can check how often a message came as well as the order.
std::vector<int> CombatScene::message_kinds(int32_t player) {
  std::vector<int> kinds;
  for (const logmsgtyp& m : game.players[player].message_log) kinds.push_back(m.kind);
  return kinds;
}
