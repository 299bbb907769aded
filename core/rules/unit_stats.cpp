/*
 * Fills the zeroed statistics block for one unit or one unit type, and answers two yes/no
 * questions about a cell or a target. GetStats clears the block, then stats_body picks by mode a
 * unit's present values, its gains over its start values, or a type's totals from base values,
 * upgrades and clan bonus. The fillers write straight into the caller's block and return early
 * when a record is absent, so whatever they skip keeps the zero from the clearing. Results depend
 * on the shared game state, above all the current player and the fuel rule.
 */
#include "core/rules/unit_stats.h"

#include <algorithm>
#include <cstdint>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/stat_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"

namespace {

constexpr const char* tag = "Units";

bool fuel_rule_on() { return game.rules.fuel != 0; }

// Resource numbers count from 1 and go to get_rescount unchanged, while the unit's own arrays are
// indexed with r - 1.
int16_t domain_sum(int32_t id, int32_t r, int32_t op) {
  return static_cast<int16_t>(get_rescount(id, r, op, false));
}

// The bonus of the player's clan for the type; zeros when it has none.
parstyp clan_bonus(int32_t player, const typunitsdb& type) {
  int32_t i = ClanBonusIndex(player, kv_view(type.name));
  if (i < 0) return parstyp{};
  return sysrec.clan_table[game.players[player].clan].bonuses[i].values;
}

// References into the caller's block, so one function serves three resources. The order in the
// braces at the calls must stay capacity, stock, domain capacity, domain stock: all four have the
// same type, so a swap would still compile.
struct store_fields {
  int16_t &cap, &stock, &domain_cap, &domain_stock;
};

// Materials, fuel or gold: the unit's own store and, for a network member
// with a store, its domain's.
void fill_store(int32_t id, const typunits& u, int32_t r, store_fields f) {
  f.cap = u.res.cap[r - 1];
  f.stock = u.res.stock[r - 1];
  if (f.cap > 0 && TestProp(&u, flag_network)) {
    f.domain_cap = domain_sum(id, r, rc_capacity);
    f.domain_stock = domain_sum(id, r, rc_stock);
  }
}

// With capacity 10, production 6 and stock 4 the maximum is 16; the current value is 10 while the
// unit works and 4 while it is idle.
void fill_power(int32_t id, const typunits& u, statstyp& out) {
  int16_t cap = u.res.cap[res_power - 1], prod = u.res.prod[res_power - 1];
  out.stat_eng_max = static_cast<int16_t>(cap + prod);
  out.stat_eng_cur = static_cast<int16_t>(u.res.stock[res_power - 1] + (u.working ? prod : 0));
  // A producer gets the domain figures even without the network flag; a unit that merely stores
  // power needs the flag as well.
  if (prod > 0 || (cap > 0 && TestProp(&u, flag_network))) {
    out.stat_deng_max = domain_sum(id, res_power, rc_cap_prod);
    out.stat_deng_cur = domain_sum(id, res_power, rc_production);
    out.stat_ueng_max = domain_sum(id, res_power, rc_need_all);
    out.stat_ueng_cur = domain_sum(id, res_power, rc_need_working);
  }
}

void fill_people(int32_t id, const typunits& u, statstyp& out) {
  int16_t cap = u.res.cap[res_people - 1], prod = u.res.prod[res_people - 1];
  out.stat_men_a = cap;
  out.stat_men = prod;
  // Production or capacity is enough here; a unit that just needs people must also be a network
  // member.
  if (prod > 0 || cap > 0 || (u.res.need[res_people - 1] > 0 && TestProp(&u, flag_network))) {
    out.stat_uman_cur = domain_sum(id, res_people, rc_need_working);
    out.stat_dman = domain_sum(id, res_people, rc_production);
    out.stat_uman_max = domain_sum(id, res_people, rc_need_all);
  }
}

void fill_resources(int32_t id, const typunits& u, statstyp& out) {
  fill_store(id, u, res_materials,
             {out.stat_mat_max, out.stat_mat_cur, out.stat_dmat_max, out.stat_dmat_cur});
  fill_store(id, u, res_fuel,
             {out.stat_fuel_max, out.stat_fuel_cur, out.stat_dfuel_max, out.stat_dfuel_cur});
  fill_store(id, u, res_gold,
             {out.stat_gold_max, out.stat_gold_cur, out.stat_dgold_max, out.stat_dgold_cur});
  fill_power(id, u, out);
  fill_people(id, u, out);
  bool stores_units = std::any_of(u.storage.begin(), u.storage.end(), [](int16_t c) { return c > 0; });
  if (stores_units) {
    // Summed in 32 bits over all kinds and narrowed once at the end: capacities 2, 0 and 3 give 5.
    int32_t total = 0;
    for (int16_t c : u.storage) total += c;
    out.stat_store_max = static_cast<int16_t>(total);
    out.stat_store_cur = static_cast<int16_t>(u.stored_count);
  }
}

void unit_values(int32_t id, statstyp& out) {
  const typunits* u = UnitRecord(id);
  if (u == nullptr) return;
  out.stat_max = u->maximum_values;
  out.stat_cur = u->current_values;
  // The current speed is held in tenths and the maximum in whole points. The division drops the
  // fraction, so 47 shows as 4, and the result is capped: 125 with a maximum of 10 shows 10, not
  // 12.
  out.stat_cur.speed = static_cast<int16_t>(
      std::min<int32_t>(u->current_values.speed / 10, u->maximum_values.speed));
  // The early return keeps fill_resources from running, so the resource fields stay zero. Values
  // other than ammunition and fuel remain as copied above.
  if (IsEnemy(u->owner, game.current_player)) {
    out.stat_cur.ammo = out.stat_cur.fuel = 0;
    out.stat_max.ammo = out.stat_max.fuel = 0;
    return;
  }
  if (fuel_rule_on()) {
    out.stat_cur.fuel = static_cast<int16_t>(u->current_values.fuel / 10);
  } else {
    out.stat_cur.fuel = out.stat_max.fuel = 0;
  }
  fill_resources(id, *u, out);
}

// Finds the gains by subtraction: a maximum of 30 with base 20 and clan bonus 4 gives 6. The
// difference is taken from the unit's own record, not from the block, so clearing the shown fuel
// does not disturb it. When the owner is not in the game or the type is unknown, the maximum
// values are still shown and the gains stay zero.
void unit_upgrades(int32_t id, statstyp& out) {
  const typunits* u = UnitRecord(id);
  if (u == nullptr) return;
  out.stat_max = u->maximum_values;
  if (!fuel_rule_on()) out.stat_max.fuel = 0;
  const typunitsdb* type = UnitTypeOf(*u);
  if (!PlayerInGame(u->owner) || type == nullptr) return;
  parstyp start = Addpars(type->base_values, clan_bonus(u->owner, *type));
  out.stat_upg = Subpars(u->maximum_values, start);
  out.stat_upg.area = 0;
}

// The player's increments of type t in an upgrade list; zeros past its end.
parstyp increments(const std::vector<typunupd>& list, int32_t t) {
  // The cast turns a negative t into a very large number, so it also yields zeros instead of
  // indexing the list.
  return static_cast<size_t>(t) < list.size() ? list[t].values : parstyp{};
}

void type_values(int32_t t, statstyp& out, bool with_shop) {
  const typunitsdb* type = TypeRecord(t);
  int32_t p = game.current_player;
  if (type == nullptr || t >= game.unit_type_count || !PlayerInGame(p)) return;
  const plrtyp& pl = game.players[p];
  out.stat_upg = increments(pl.upgrades, t);
  // The shop's increments come on top of the upgrades already held: base 20, upgrade 3, shop 2 and
  // clan bonus 4 give an increment of 5 and a total of 29.
  if (with_shop) out.stat_upg = Addpars(out.stat_upg, increments(pl.shop_copy, t));
  out.stat_max = Addpars(Addpars(type->base_values, out.stat_upg), clan_bonus(p, *type));
  if (!fuel_rule_on()) out.stat_max.fuel = 0;
}

void stats_body(int32_t index, statstyp& out, int32_t mode) {
  switch (mode) {
    case stats_unit:
    case stats_unit_too:
      return unit_values(index, out);
    case stats_unit_upgrades:
      return unit_upgrades(index, out);
    case stats_type:
      return type_values(index, out, false);
    case stats_type_shop:
      return type_values(index, out, true);
    default:
      return;
  }
}

}  // namespace

void GetStats(int32_t index, statstyp& out, int32_t mode) {
  // Must come before the fillers, which leave fields out instead of zeroing them; without it
  // values from an earlier call would show through.
  out = statstyp{};
  kv_guard_void(tag, "GetStats", [&] { stats_body(index, out, mode); });
}

bool TestX(int32_t a, int32_t b, int32_t mode) {
  return kv_guard(tag, "TestX", false, [&] {
    if (mode == 1) return cell_attrib(a, b, attrib_platform) || cell_attrib(a, b, attrib_crossing);
    if (mode == 2) return FirePos(a, b, false);
    return false;
  });
}
