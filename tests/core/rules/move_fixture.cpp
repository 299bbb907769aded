/*
 * Builds the world for the path and movement tests and drives it frame by frame. move_world sets
 * up map, players, hooks, types and speeds; place and order_move then put units in and send them
 * off, and frame or run_until_still lets time pass. The order hook is replaced by a recorder, so
 * an arrival shows up in orders_done and no order is carried out.
 */
#include "move_fixture.h"

#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/movement.h"
#include "core/rules/pixel_motion.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

std::vector<int32_t> orders_done;

namespace {

void record_order(int32_t unit) { orders_done.push_back(unit); }

parstyp mobile_values() {
  parstyp v;
  v.speed = 10;
  v.hits = 10;
  v.scan = 2;
  return v;
}

// The numbers after the name are movement class, layer and size; only big_building has size 2.
// Structures get no values, as they don't move.
void add_types() {
  parstyp m = mobile_values();
  fixture_add_type({tank, 0, 3, 1, {}, m});
  fixture_add_type({coaster, 1, 3, 1, {}, m});
  fixture_add_type({amphibian, 2, 3, 1, {}, m});
  fixture_add_type({surveyor, 2, 3, 1, {flag_surveyor}, m});
  fixture_add_type({ship, 3, 2, 1, {}, m});
  fixture_add_type({plane, 5, 6, 1, {}, m});
  fixture_add_type({stealth, 0, 3, 1, {flag_stealthy}, m});
  fixture_add_type({road, 0, 0, 1, {flag_structure, flag_road}});
  fixture_add_type({bridge, 0, 1, 1, {flag_structure, flag_bridge}});
  fixture_add_type({building, 0, 2, 1, {flag_structure}});
  fixture_add_type({big_building, 0, 2, 2, {flag_structure}});
  fixture_add_type({mine, 0, 0, 1, {flag_structure, flag_explosive}});
  fixture_add_type({pad, 0, 0, 1, {flag_structure, flag_landing_pad}});
}

}  // namespace

// Can be called repeatedly within one test. Unit ids and references from before the call must not
// be used after it.
void move_world(const std::vector<std::string>& rows, int players) {
  fixture_map(rows);
  fixture_players(players);
  fixture_record_hooks();
  for (int p = 0; p < players; ++p)
    game.players[p].scan_counters[0].assign(rows.size() * rows[0].size(), 1);
  add_types();
  sysrec.acceleration = 8.0 * sysrec.cell_size;
  sysrec.maximum_pixel_speed = 8 * sysrec.cell_size;
  sysrec.minimum_pixel_speed = sysrec.cell_size;
  orders_done.clear();
  // Comes after fixture_record_hooks so that this recorder is the one left in place.
  hooks.DoOrderProc = record_order;
}

void move_test::TearDown() { fixture_clear(); }

map_cell where(int32_t unit) { return {game.units[unit]->x, game.units[unit]->y}; }

int32_t type_of(const char* name) { return FindUnitType(name); }

int32_t place(const char* type, int32_t x, int32_t y, int32_t player) {
  int32_t id = fixture_unit(type, x, y, player);
  Addscan(id, player);
  return id;
}

// StopMoving goes first to drop the old route, so that CalcMoves plans a new one. An order to the
// unit's own cell leaves moving at 0.
void order_move(int32_t unit, int32_t x, int32_t y) {
  StopMoving(unit, true);
  typunits& u = *game.units[unit];
  u.destination_x = static_cast<int16_t>(x);
  u.destination_y = static_cast<int16_t>(y);
  u.moving = u.x != x || u.y != y;
  u.braking = 0;
  u.pixel_speed = 0;
}

// CalcMoves must run first, because it plans the routes that the other two follow.
void frame(double dt) {
  sysrec.frame_time = dt;
  CalcMoves();
  SetMoves();
  DoMoves();
}

// A unit paused for lack of speed or fuel still counts as moving, so for it this runs to
// max_frames.
int32_t run_until_still(int32_t unit, double dt, int32_t max_frames) {
  int32_t n = 0;
  while (n < max_frames && game.units[unit]->moving) {
    frame(dt);
    ++n;
  }
  return n;
}
