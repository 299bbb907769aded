#include "core/rules/pixel_motion.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/passability.h"
#include "core/rules/scan_fog.h"
#include "core/rules/tracks.h"
#include "foundation/text/rounding.h"

namespace {

// The unrounded offsets of a unit between two cells. They hold while the
// unit's stored offsets and next cell are still those written here; any
// other change to the unit (a stop, a new step) starts again from the
// stored whole pixels.
struct exact_offset {
  int32_t stored_x = 0, stored_y = 0;
  int32_t next_x = 0, next_y = 0;
  double x = 0, y = 0;
};

}  // namespace

static std::vector<exact_offset> exact_offsets;  // by unit id

namespace {

exact_offset& exact_of(int32_t id, const typunits& u) {
  if (exact_offsets.size() <= static_cast<size_t>(id)) exact_offsets.resize(id + 1);
  exact_offset& e = exact_offsets[id];
  if (e.stored_x != u.pixel_offset_x || e.stored_y != u.pixel_offset_y ||
      e.next_x != u.next_cell_x || e.next_y != u.next_cell_y)
    e = {u.pixel_offset_x, u.pixel_offset_y, u.next_cell_x, u.next_cell_y, 1.0 * u.pixel_offset_x,
         1.0 * u.pixel_offset_y};
  return e;
}

void keep_exact(exact_offset& e, const typunits& u) {
  e.stored_x = u.pixel_offset_x;
  e.stored_y = u.pixel_offset_y;
}

int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

bool step_refused(int32_t id, const typunits& u) {
  bool free = TestPas(u.next_cell_x, u.next_cell_y, id, false, pas_all_units);
  return (!free && !u.forced_exit) || u.doomed;
}

// Brakes once the distance to the end of the path is no more than the
// braking distance, then accelerates or brakes within the speed limits.
void change_speed(typunits& u) {
  double cell = sysrec.cell_size, a = sysrec.acceleration, vmin = sysrec.minimum_pixel_speed;
  double v = u.pixel_speed, dt = sysrec.frame_time;
  double ox = u.pixel_offset_x, oy = u.pixel_offset_y;
  double remaining = (u.step_count - u.step_index) * cell - std::sqrt(ox * ox + oy * oy);
  if (!u.braking && a > 0) {
    double t = (v - vmin) / a;
    double braking_distance = (v - vmin) * t - a * t * t / 2;
    if (braking_distance > remaining) u.braking = 1;
  }
  v += u.braking ? -a * dt : a * dt;
  if (v > u.maximum_pixel_speed) v = u.maximum_pixel_speed;
  if (v < vmin) v = vmin;
  u.pixel_speed = static_cast<float>(v);
}

void shift_axis(int32_t& stored, double& exact, int32_t direction, double distance) {
  if (direction == 0 || std::abs(stored) >= sysrec.cell_size) return;
  exact += direction * distance;
  stored = round_even32(exact);
}

// Moves one cell along each axis whose offset reached a whole cell.
void cross_cell(int32_t id, typunits& u, exact_offset& e) {
  int32_t x = u.x, y = u.y;
  if (std::abs(u.pixel_offset_x) >= sysrec.cell_size) {
    x += sign(u.pixel_offset_x);
    u.pixel_offset_x = 0;
    e.x = 0;
  }
  if (std::abs(u.pixel_offset_y) >= sysrec.cell_size) {
    y += sign(u.pixel_offset_y);
    u.pixel_offset_y = 0;
    e.y = 0;
  }
  MoveUnitTo(id, x, y, 0);
  AddTrack(x, y, id, u.body_direction, true);
}

void slide(int32_t id) {
  if (!UnitOnMap(id)) return;
  typunits& u = *game.units[id];
  if (!u.in_transit || u.paused) return;
  if (step_refused(id, u)) {
    u.in_transit = 0;
    u.pixel_offset_x = u.pixel_offset_y = 0;
    exact_of(id, u) = exact_offset{};
    return;
  }
  change_speed(u);
  exact_offset& e = exact_of(id, u);
  double distance = u.pixel_speed * sysrec.frame_time;
  shift_axis(u.pixel_offset_x, e.x, sign(u.next_cell_x - u.x), distance);
  shift_axis(u.pixel_offset_y, e.y, sign(u.next_cell_y - u.y), distance);
  if (std::abs(u.pixel_offset_x) >= sysrec.cell_size ||
      std::abs(u.pixel_offset_y) >= sysrec.cell_size)
    cross_cell(id, u, e);
  keep_exact(e, u);
  if (u.x == u.next_cell_x && u.y == u.next_cell_y) {
    u.in_transit = 0;
    e = exact_offset{};
  }
}

}  // namespace

void DoMoves() {
  kv_guard_void("Units", "DoMoves", [] {
    for (int32_t id = 0; id < game.unit_slot_count; ++id) slide(id);
  });
}
