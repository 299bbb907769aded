#include "core/rules/move_spending.h"

#include <algorithm>
#include <limits>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"

namespace {

constexpr int64_t value_max = std::numeric_limits<int16_t>::max();

int16_t clamp_value(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, 0, value_max));
}

int16_t spend(int16_t value, float cost) {
  float left = static_cast<float>(value) - cost;
  return clamp_value(round_even(left));
}

// Shots left in proportion to the speed left: one shot per
// (maximum speed / maximum shots) whole movement points, never more than the
// maximum (the speed carried into a turn may lie above a turn's worth).
int16_t shots_for_speed(const parstyp& cur, const parstyp& max) {
  double per_shot = static_cast<double>(max.speed) / max.shots;
  return std::min(max.shots, clamp_value(trunc_zero((cur.speed / 10.0) / per_shot)));
}

void spend_step(typunits& u, float cost) {
  parstyp& cur = u.current_values;
  const parstyp& max = u.maximum_values;
  cur.speed = spend(cur.speed, cost);
  if (game.rules.fuel && max.fuel > 0) cur.fuel = spend(cur.fuel, cost);
  const typunitsdb* type = UnitTypeOf(u);
  bool independent_fire = type && type->independent_fire_switch;
  if (!independent_fire && max.shots > 0 && max.speed > 0) cur.shots = shots_for_speed(cur, max);
}

}  // namespace

void SpendMoves(int32_t unit, float cost) {
  kv_guard_void("Units", "SpendMoves", [&] {
    if (!UnitOnMap(unit)) return;
    typunits& u = *game.units[unit];
    if (!sysrec.realtime_debug) spend_step(u, cost);
    parstyp& cur = u.current_values;
    for (int16_t* v : {&cur.fuel, &cur.shots, &cur.speed})
      if (*v < 0) *v = 0;
    if ((cur.fuel == 0 || cur.speed == 0) && game.rules.firing_uses_fuel) cur.shots = 0;
  });
}
