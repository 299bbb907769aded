/*
 * Answers by capacity and not by present stock, so empty units can qualify. Direct stores are
 * tried first, then fuel tanks, then network structures. A yes for a single unit does not promise
 * that a given partner suits it.
 */
#include "core/rules/transfer_checks.h"

#include <cstdint>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/resource_domains.h"

namespace {

constexpr const char* tag = "Units";

bool takes_part(const typunits& u) {
  return !TestProp(&u, code_mobile_at_work) && !TestProp(&u, code_disabled);
}

bool is_network_structure(const typunits& u) {
  return TestProp(&u, flag_structure) && TestProp(&u, flag_network);
}

bool fuel_transfer_on() { return game.rules.fuel != 0 && game.rules.fuel_transfer != 0; }

// Resource numbers start at 1, so r must be at least res_materials.
int16_t cap(const typunits& u, int32_t r) { return u.res.cap[r - 1]; }

// A network structure without a store of r can pass r between a mobile unit
// that holds it and its domain.
bool through_network(const typunits& n, const typunits& other, int32_t r) {
  // The other side must be mobile and have room for the same r; two structures never match through
  // this route.
  return is_network_structure(n) && cap(n, r) == 0 && !TestProp(&other, flag_structure) &&
         cap(other, r) != 0;
}

bool pair_body(int32_t a, int32_t b) {
  const typunits* ua = OnMapRecord(a);
  const typunits* ub = OnMapRecord(b);
  if (ua == nullptr || ub == nullptr || !takes_part(*ua) || !takes_part(*ub)) return false;
  for (int32_t r = res_materials; r <= res_gold; ++r)
    if (cap(*ua, r) != 0 && cap(*ub, r) != 0) return true;
  // Tanks are separate from the fuel store, so two units without any store can still qualify here.
  if (fuel_transfer_on() && ua->maximum_values.fuel != 0 && ub->maximum_values.fuel != 0)
    return true;
  // Either unit may be the structure, so both orders are tried.
  for (int32_t r = res_materials; r <= res_gold; ++r)
    if (through_network(*ua, *ub, r) || through_network(*ub, *ua, r)) return true;
  return false;
}

bool single_body(int32_t id) {
  const typunits* u = OnMapRecord(id);
  if (u == nullptr || !takes_part(*u)) return false;
  for (int32_t r = res_materials; r <= res_gold; ++r)
    if (cap(*u, r) != 0) return true;
  if (fuel_transfer_on() && u->maximum_values.fuel != 0) return true;
  if (!is_network_structure(*u)) return false;
  // Reached only by a network structure without a store of its own, which qualifies through what
  // its domain can hold.
  for (int32_t r = res_materials; r <= res_gold; ++r)
    if (get_rescount(id, r, rc_capacity, false) != 0) return true;
  return false;
}

}  // namespace

bool can_transfer_pair(int32_t a, int32_t b) {
  return kv_guard(tag, "can_transfer_pair", false, [&] { return pair_body(a, b); });
}

bool can_transfer(int32_t u) {
  return kv_guard(tag, "can_transfer", false, [&] { return single_body(u); });
}
