#include "core/rules/build_cost.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <limits>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/players.h"
#include "core/model/unit_table.h"
#include "core/rules/resource_domains.h"

namespace {

constexpr const char* tag = "Units";

// Per slot 1..3: work per turn and materials per turn, in multiples of P.
constexpr int32_t slot_speed[4] = {0, 1, 2, 4};
constexpr int32_t slot_cost[4] = {0, 1, 4, 12};
// The budget of the plan a builder would follow with unlimited materials.
constexpr int32_t unlimited_budget = 10000;

int64_t floor_div(int64_t a, int64_t d) {
  int64_t q = a / d;
  if (a % d != 0 && a < 0) --q;
  return q;
}

struct mix_search {
  int64_t best_turns = std::numeric_limits<int32_t>::max();
  int64_t best_cost = std::numeric_limits<int32_t>::max();
  int64_t count[4] = {0, 0, 0, 0};
};

void take(mix_search& s, int64_t c, int64_t b, int64_t a, int64_t turns, int64_t cost) {
  s.count[1] = c;
  s.count[2] = b;
  s.count[3] = a;
  s.best_turns = turns;
  s.best_cost = cost;
}

// The search over a turns at x4 (outer, descending) and b turns at x2 (inner,
// descending) with the x1 turns c = max(0, n - 2b - 4a), n = W div P, filling
// the rest. A candidate is taken when it fits the budget and is no worse than
// the best so far in both turns and cost; the last one taken wins.
// Walking every b would be afford[3] * afford[2] steps (half a million for a
// factory's plan at P = 2). Within one row a the candidates split at
// b* = floor((n - 4a) / 2): above it c = 0 and both turns and cost fall as b
// falls, so only the lowest b there can be the one taken last; from b* down
// turns rise by one per step while cost falls, so only the first b that
// passes can be taken and none after it. Each row is thus two tests, and the
// plan is the same as the full walk's.
void search_mix(mix_search& s, int64_t n, int64_t rate, int64_t budget, int64_t afford2,
                int64_t afford3) {
  for (int64_t a = afford3; a >= 0; --a) {
    int64_t b_star = floor_div(n - 4 * a, 2);
    int64_t b_low = std::max<int64_t>(b_star + 1, 0);
    if (b_low <= afford2) {
      int64_t turns = a + b_low;
      int64_t cost = rate * (4 * b_low + 12 * a);
      if (cost <= budget && turns <= s.best_turns && cost <= s.best_cost)
        take(s, 0, b_low, a, turns, cost);
    }
    int64_t b_high = std::min(b_star, afford2);
    if (b_high < 0) continue;
    int64_t cost_limit = std::min(budget, s.best_cost);
    int64_t b_by_cost = floor_div(floor_div(cost_limit, rate) - n - 8 * a, 2);
    int64_t b_by_turns = n - 3 * a - s.best_turns;
    int64_t b = std::min(b_high, b_by_cost);
    if (b >= 0 && b >= b_by_turns) take(s, n - 2 * b - 4 * a, b, a, n - b - 3 * a, rate * (n + 2 * b + 8 * a));
  }
}

speed_plan speed_mix_body(int32_t speed, int32_t work, int32_t budget, int32_t rate, bool reverse,
                          bool one_turn) {
  speed_plan plan;
  if (rate < 1) return plan;
  int32_t k = rate == 1 ? 1 : speed_slot(speed);
  int64_t p = rate;
  int64_t w = one_turn ? p * slot_cost[k] : work;
  int64_t afford[4] = {0, 0, 0, 0};
  for (int32_t i = 1; i <= k; ++i) afford[i] = budget / (p * slot_cost[i]);
  int64_t count[4] = {0, 0, 0, 0};
  if (budget >= p) {
    if (one_turn) {
      for (int32_t i = 1; i <= 3; ++i) {
        if (afford[i] > 0 && p * slot_cost[i] >= w) {
          count[i] = 1;
          plan.turns = 1;
          plan.cost = static_cast<int32_t>(p * slot_cost[i]);
          break;
        }
      }
    } else {
      mix_search s;
      search_mix(s, w / p, p, budget, afford[2], afford[3]);
      int64_t turns = s.count[1] + s.count[2] + s.count[3];
      std::copy(std::begin(s.count), std::end(s.count), std::begin(count));
      plan.turns = static_cast<int32_t>(std::min<int64_t>(turns, std::numeric_limits<int32_t>::max()));
      if (turns > 0) plan.cost = static_cast<int32_t>(s.best_cost);
    }
  }
  int32_t used = 0;
  for (int32_t i = 1; i <= 3; ++i) {
    if (count[i] <= 0) continue;
    if (!reverse || used == 0) used = i;
  }
  plan.used_speed = slot_speed[used];
  plan.progress = static_cast<int32_t>(std::min<int64_t>(w, p * slot_speed[used]));
  return plan;
}

// The owner's clan bonus and upgrade increments of the type's cost.
int32_t owner_cost_extras(int32_t owner, int32_t type) {
  if (owner == -1 || !PlayerInGame(owner)) return 0;
  int32_t extra = 0;
  const plrtyp& pl = game.players[owner];
  int32_t bonus = ClanBonusIndex(owner, kv_view(sysrec.unit_type_table[type].name));
  if (bonus >= 0) extra += sysrec.clan_table.at(pl.clan).bonuses.at(bonus).values.cost;
  if (static_cast<size_t>(type) < pl.upgrades.size()) extra += pl.upgrades[type].values.cost;
  return extra;
}

build_cost_rec cost_body(int32_t builder, int32_t type) {
  build_cost_rec out;
  typunits* u = UnitRecord(builder);
  if (u == nullptr || !TypeExists(type)) return out;
  int64_t cost = sysrec.unit_type_table[type].base_values.cost + owner_cost_extras(u->owner, type);
  int64_t rate = u->maximum_values.prod;
  if (rate >= 1) cost = floor_div(cost + rate - 1, rate) * rate;
  out.cost = static_cast<int32_t>(cost);
  out.have = UnitIsStructure(*u) ? get_rescount(builder, res_materials, rc_available, false)
                              : u->res.stock[res_materials - 1];
  return out;
}

bool plan_body(int32_t builder) {
  typunits* u = UnitRecord(builder);
  if (u == nullptr) return false;
  int32_t rate = u->maximum_values.prod;
  if (rate < 1) return false;
  bldqtyp& e = u->build_queue[0];
  bool structure = UnitIsStructure(*u);
  int32_t budget = factory_budget;
  if (!structure) budget = build_cost(builder, e.type_index).have - u->build_value;
  if (e.work_left < rate) e.work_left = 0;
  bool rev = e.reverse != 0;
  speed_plan unlimited = speed_mix(e.order_speed, e.work_left, unlimited_budget, rate, rev, false);
  speed_plan real = speed_mix(e.order_speed, e.work_left, budget, rate, rev, false);
  e.turns_left = real.turns;
  if (structure && real.used_speed != unlimited.used_speed) return false;
  e.current_speed = real.used_speed;
  e.progress_per_turn = real.progress;
  e.materials_per_turn = speed_mix(e.current_speed, 0, budget, rate, rev, true).cost;
  u->res.need[res_materials - 1] = static_cast<int16_t>(e.materials_per_turn);
  speed_plan next =
      speed_mix(e.order_speed, e.work_left - real.progress, budget, rate, rev, false);
  u->res.need_next[res_materials - 1] =
      static_cast<int16_t>(speed_mix(next.used_speed, 0, budget, rate, rev, true).cost);
  return true;
}

}  // namespace

build_cost_rec build_cost(int32_t builder, int32_t type) {
  return kv_guard(tag, "build_cost", build_cost_rec{}, [&] { return cost_body(builder, type); });
}

bool plan_build_step(int32_t builder) {
  return kv_guard(tag, "plan_build_step", false, [&] { return plan_body(builder); });
}

int32_t speed_slot(int32_t speed) {
  return kv_guard(tag, "speed_slot", 0, [&] {
    switch (speed) {
      case 1: return 1;
      case 2: return 2;
      case 4: return 3;
      default: return 0;
    }
  });
}

speed_plan speed_mix(int32_t speed, int32_t work, int32_t budget, int32_t rate, bool reverse,
                     bool one_turn) {
  return kv_guard(tag, "speed_mix", speed_plan{}, [&] {
    return speed_mix_body(speed, work, budget, rate, reverse, one_turn);
  });
}
