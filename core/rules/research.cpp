/*
 * Turns working research centres into points, points into levels, and levels into better unit
 * stats, and prices both research and shop upgrades on curves of power 7.5. A turn runs through
 * research_step: recount, one point per centre with a topic, then for each topic a price check, at
 * most one new level and raise_types, then a second recount. The pricing functions hold no state
 * and build on one another, while the turn code works on the shared game and sysrec records. The
 * public functions run their bodies through kv_guard.
 */
#include "core/rules/research.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/unit_power.h"
#include "foundation/text/crc32.h"
#include "foundation/text/rounding.h"

namespace {

constexpr const char* tag = "Units";
constexpr std::array<int32_t, price_factor_count> default_factors = {16, 16, 8, 32, 32,
                                                                     16, 8,  8, 32, 8};

// The rules' factor k, or its default when the rules hold 0 or less (every
// price divides by it).
double price_factor(int32_t k) {
  // k is not checked here, so callers test it with factor_index_ok first.
  int32_t f = game.rules.price_factors[k];
  return f > 0 ? f : default_factors[k];
}

bool factor_index_ok(int32_t k) { return k >= 0 && k < price_factor_count; }

// v is 64-bit so that research_price can add its step to a large int32 without overflow. The curve
// does not start at zero: with factor 16, v = 0 gives 16 and v = 10 gives 32, so only differences
// between two points are charged.
int32_t cost_at(int64_t v, int32_t t) {
  if (!factor_index_ok(t)) return 0;
  return trunc_zero32(std::pow(1.0 + static_cast<double>(v) / 100.0, 7.5) * 256.0 / price_factor(t));
}

constexpr int32_t topic_cost = 7;
// Step of the research increments of every stat but cost.
constexpr int32_t stat_step = 2;

// The stat each topic raises, and its shown name.
constexpr std::array<int16_t parstyp::*, research_topics> topic_stats = {
    &parstyp::attack, &parstyp::shots, &parstyp::range, &parstyp::armor,
    &parstyp::hits,   &parstyp::speed, &parstyp::scan,  &parstyp::cost};
constexpr std::array<const char*, research_topics> topic_names = {
    "Attack", "Shots", "Range", "Armor", "Hits", "Speed", "Scan", "Cost"};

// A working research centre of player p on the map (any player when p < 0).
typunits* working_centre(int32_t id, int32_t p) {
  if (!UnitOnMap(id)) return nullptr;
  typunits* u = UnitRecord(id);
  if (!u->working || !TestProp(u, flag_research)) return nullptr;
  return (p < 0 || u->owner == p) ? u : nullptr;
}

// The centre's topic 0..7, or -1 for none.
int32_t topic_of(const typunits& u) {
  return u.research_topic >= 1 && u.research_topic <= research_topics ? u.research_topic - 1 : -1;
}

// Widened before the multiplication and clamped after it, so an extreme level saturates instead of
// overflowing.
int32_t level_percent(int32_t level) {
  return static_cast<int32_t>(std::clamp<int64_t>(10 * static_cast<int64_t>(level), INT32_MIN,
                                                  INT32_MAX));
}

// Rebuilds the counts from the unit table instead of adjusting them, so it can be run at any time.
// A topic without a centre keeps 0 turns left.
void recount_research() {
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p) {
    plrtyp& pl = game.players[p];
    pl.working_centres.fill(0);
    pl.turns_left.fill(0);
    pl.idle_centres = 0;
  }
  for (int32_t i = 0; i < game.unit_slot_count; ++i) {
    typunits* u = working_centre(i, -1);
    if (u == nullptr || !PlayerInGame(u->owner)) continue;
    plrtyp& pl = game.players[u->owner];
    int32_t t = topic_of(*u);
    if (t < 0)
      ++pl.idle_centres;
    else
      ++pl.working_centres[t];
  }
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p) {
    plrtyp& pl = game.players[p];
    for (int32_t t = 0; t < research_topics; ++t) {
      int32_t centres = pl.working_centres[t];
      if (centres == 0) continue;
      int64_t need = static_cast<int64_t>(research_price(level_percent(pl.research_levels[t]), t, 0)) -
                     pl.research_points[t];
      // Rounds up, since a partly used turn still has to be played: 16 points missing with 3
      // centres gives 5 + 1 = 6 turns.
      pl.turns_left[t] = static_cast<int32_t>(need / centres + (need % centres != 0 ? 1 : 0));
    }
  }
}

// The rate of the first type that builds the class type i is built by;
// the cost research of type i rounds to it.
int32_t builder_rate(int32_t i) {
  const std::vector<typunitsdb>& types = sysrec.unit_type_table;
  for (const typunitsdb& t : types)
    if (t.builds_class == types[i].built_by_class) return t.base_values.prod;
  return stat_step;
}

// Raises stat t of every unit type in p's upgrades for the new level L.
void raise_types(int32_t p, int32_t t, int32_t L) {
  plrtyp& pl = game.players[p];
  int16_t parstyp::*stat = topic_stats[t];
  int32_t count = std::min<int32_t>(game.unit_type_count,
                                    static_cast<int32_t>(sysrec.unit_type_table.size()));
  // Bounded by three sizes, the game's type count, the type table and the player's upgrades,
  // because i indexes both lists.
  for (int32_t i = 0; i < count && static_cast<size_t>(i) < pl.upgrades.size(); ++i) {
    const typunitsdb& type = sysrec.unit_type_table[i];
    typunupd& e = pl.upgrades[i];
    // The clan bonus joins the base value before the percentage is applied, so research scales it
    // too.
    int32_t bonus = 0;
    int32_t b = ClanBonusIndex(p, kv_view(type.name));
    if (b >= 0) bonus = sysrec.clan_table.at(pl.clan).bonuses.at(b).values.*stat;
    // The checksum is taken before the stat changes, so the version moves only when the entry
    // really differs. A base of 5 at 10 percent gains 5 * 110 / 100 - 5 = 0 and keeps its version.
    uint32_t crc = calc_crc32(&e, sizeof e);
    int32_t step = t == topic_cost ? builder_rate(i) : stat_step;
    e.values.*stat = static_cast<int16_t>(
        e.values.*stat + research_increment(type.base_values.*stat + bonus, L, t, step));
    if (calc_crc32(&e, sizeof e) != crc) ++e.version;
  }
}

void research_step(int32_t p) {
  if (!PlayerInGame(p)) return;
  CalcResearch();
  plrtyp& pl = game.players[p];
  for (int32_t i = 0; i < game.unit_slot_count; ++i) {
    typunits* u = working_centre(i, p);
    if (u == nullptr) continue;
    int32_t t = topic_of(*u);
    if (t >= 0)
      ++pl.research_points[t];
    else
      StopUnit(i, true, false);
  }
  for (int32_t t = 0; t < research_topics; ++t) {
    int32_t price = research_price(level_percent(pl.research_levels[t]), t, 0);
    // Points equal to the price are enough. The check runs once per topic, so surplus points stay
    // for a later turn even if they would pay for another level.
    if (price < 0 || price > pl.research_points[t]) continue;
    pl.research_points[t] -= price;
    ++pl.research_levels[t];
    // Read after the level has gone up: research_increment expects the percentage just reached and
    // compares it with the one 10 below.
    int32_t L = level_percent(pl.research_levels[t]);
    raise_types(p, t, L);
    std::string text = "[";
    text += Translate(kv_view(pl.name));
    text += "] Research complete: ";
    text += topic_names[t];
    StatusMessage(text, 0, 1);
    AddLogMsg(p, msg_research,
              {pl.landing_cell_x, pl.landing_cell_y, -1, -1, static_cast<int16_t>(t),
               static_cast<int16_t>(L), -1, -1, -1, -1, -1, -1});
  }
  // Levels and points have changed since the first recount, so the turns left must be worked out
  // again.
  CalcResearch();
}

}  // namespace

void CalcResearch() { kv_guard_void(tag, "CalcResearch", recount_research); }

void research_turn(int32_t p) {
  kv_guard_void(tag, "research_turn", [&] { research_step(p); });
}

int32_t research_cost(int32_t v, int32_t t) {
  return kv_guard(tag, "research_cost", 0, [&] { return cost_at(v, t); });
}

int32_t research_price(int32_t v, int32_t t, int32_t step) {
  return kv_guard(tag, "research_price", -1, [&] {
    if (step == 0) step = 10;
    if (step < 0 || v < 0) return -1;
    return cost_at(static_cast<int64_t>(v) + step, t) - cost_at(v, t);
  });
}

int32_t round_to_step(double x, int32_t step) {
  return kv_guard(tag, "round_to_step", 0, [&] {
    // Halves go to the even multiple: x = 5 with step 2 gives 2.5, then 2, then 4.
    int32_t r = step < 1 ? trunc_zero32(x) : round_even32(x / step) * step;
    return r <= 0 ? step : r;
  });
}

int32_t upgrade_bonus(int32_t b, int32_t L, int32_t kind, int32_t step) {
  return kv_guard(tag, "upgrade_bonus", 0, [&] {
    if (L < 1) return 0;
    // Cost falls, so the result is normally negative: b = 20, L = 10, step 2 gives 18.18, rounded
    // to 18, hence -2. Other kinds ignore step and truncate.
    if (kind == 7) return round_to_step(b * 100.0 / (L + 100.0), step) - b;
    return static_cast<int32_t>(static_cast<int64_t>(b) * (L + 100) / 100 - b);
  });
}

int32_t research_increment(int32_t b, int32_t L, int32_t kind, int32_t step) {
  return kv_guard(tag, "research_increment", 0, [&] {
    // Subtracting two totals keeps rounding from piling up over the levels: a base of 25 gains 2
    // at 10 percent and 3 at 20, which together make the full 5.
    return upgrade_bonus(b, L, kind, step) - upgrade_bonus(b, L - 10, kind, step);
  });
}

int32_t upgrade_step(int32_t b) {
  return kv_guard(tag, "upgrade_step", 1, [&] {
    if (b < 10) return 1;
    if (b < 25) return 2;
    if (b < 50) return 5;
    return 10;
  });
}

double shop_cost(double x, double b, int32_t k) {
  return kv_guard(tag, "shop_cost", 0.0, [&] {
    if (b == 0 || !factor_index_ok(k)) return 0.0;
    return std::pow(x / b, 7.5) * 64.0 / price_factor(k);
  });
}

int32_t upgrade_price(int32_t v, int32_t b, int32_t k, int32_t L) {
  return kv_guard(tag, "upgrade_price", -1, [&] {
    if (b <= 0 || !factor_index_ok(k)) return -1;
    // Research gains are taken off first, so they do not make the shop dearer: with base 20, a
    // value of 22 at 10 percent is priced like 20 without research. Kind 0 selects the plain
    // percentage formula whatever k is.
    double x = v - upgrade_bonus(b, L, 0, 2);
    int32_t s = upgrade_step(b);
    // With b = 20, x = 20 and factor 16, the step of 2 costs 8.17 - 4 = 4.17, cut to 4.
    int32_t price = trunc_zero32(shop_cost(x + s, b, k) - shop_cost(x, b, k));
    return price >= 1000 ? -1 : price;
  });
}

int32_t upgrade_price_range(int32_t b, int32_t from, int32_t to, int32_t L, int32_t k) {
  return kv_guard(tag, "upgrade_price_range", -1, [&] {
    if (b > from || from >= to) return 0;
    int64_t sum = 0;
    // The step depends on the base, not on the current value, so it stays the same over the whole
    // range.
    int64_t step = upgrade_step(b);
    for (int64_t i = from; i < to; i += step) {
      int32_t p = upgrade_price(static_cast<int32_t>(i), b, k, L);
      if (p == -1) return -1;
      sum += p;
      // The range must be a whole number of steps: with base 20, going from 20 to 24 takes two
      // steps, while 20 to 23 overshoots on the second and gives -1.
      if (i + step > to) return -1;
    }
    return static_cast<int32_t>(sum);
  });
}
