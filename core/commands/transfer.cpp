/*
 * Works out and carries out the exchange between the two units of the transfer dialog, with the
 * gm3 fields of menus as shared state. Calcgm3 turns stocks and capacities into bounds, clamped
 * amounts and slider positions; do_gm3 reads the amounts and moves them. The move does not rely on
 * those bounds: it limits each amount again through movable. Resources take one of two paths,
 * depending on whether the units share a domain, while tank fuel goes straight from unit to unit.
 */
#include "core/commands/transfer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/rules/resource_domains.h"
#include "core/rules/transfer_checks.h"

namespace {

constexpr const char* tag = "Input";
constexpr int32_t start_amount = 1111111;  // larger than any row; the clamps cut it
constexpr int fuel_row = 3;
constexpr int64_t tenths = 10;

bool fuel_rules_on() { return game.rules.fuel && game.rules.fuel_transfer; }

// Giver stock and capacity, receiver stock and capacity of one row.
struct row_bounds {
  int64_t sa, ca, sb, cb;
};

// The dialog's four clamps, in their order. 64-bit, so that an amount the
// front end wrote cannot overflow them.
int64_t clamp_amount(int64_t t, const row_bounds& r) {
  // With giver 40 of 100, receiver 10 of 30 and t = 1111111, the first clamp gives 40 and the
  // third 20. With t = -1000 the second gives -60 and the fourth -10, all that the receiver holds.
  if (r.sa - t < 0) t = r.sa;
  if (r.ca < r.sa - t) t = r.sa - r.ca;
  if (r.cb < t + r.sb) t = r.cb - r.sb;
  if (t + r.sb < 0) t = -r.sb;
  return t;
}

// Saturates instead of wrapping, so a value too wide for the field keeps its sign.
int32_t i32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void set_row(int row, const row_bounds& r, int64_t low) {
  const int64_t t = clamp_amount(menus.gm3_amount[row], r);
  const int64_t high = r.cb - r.sb;
  menus.gm3_amount[row] = i32(t);
  menus.gm3_low[row] = i32(low);
  menus.gm3_high[row] = i32(high);
  // Equal bounds would divide by zero; the position then stays at the 0 that calc_rows filled in.
  // With low -10, high 20 and t = 5 it is 15 / 30 = 0.5.
  if (low != high)
    menus.gm3_pos[row] = static_cast<double>(t - low) / static_cast<double>(std::llabs(high - low));
}

void read_units(int32_t a, const typunits& ua, const typunits& ub) {
  for (int32_t r = res_materials; r <= res_gold; ++r) {
    const int i = r - 1;
    menus.gm3_stock_a[i] = get_rescount(a, r, rc_stock, false);
    menus.gm3_cap_a[i] = get_rescount(a, r, rc_capacity, false);
    menus.gm3_stock_b[i] = ub.res.stock[i];
    menus.gm3_cap_b[i] = ub.res.cap[i];
    // A row is off when either side has no capacity for the resource.
    menus.gm3_off[i] = menus.gm3_cap_a[i] == 0 || menus.gm3_cap_b[i] == 0;
  }
  menus.gm3_fuel_off = ua.maximum_values.fuel == 0 || ub.maximum_values.fuel == 0;
  menus.gm3_amount.fill(start_amount);
  // Cleared so that later calls keep the user's amounts. The stocks read above then stay as a
  // snapshot until the next reset, while calc_rows reads tank fuel afresh each time.
  menus.gm3_reset = 0;
}

void calc_rows() {
  const int32_t a = menus.gm3_unit_a, b = menus.gm3_unit_b;
  if (!UnitOnMap(a) || !UnitOnMap(b)) return;
  const typunits& ua = *UnitRecord(a);
  const typunits& ub = *UnitRecord(b);
  if (menus.gm3_reset) read_units(a, ua, ub);
  menus.gm3_pos.fill(0);
  for (int i = 0; i < 3; ++i) {
    const row_bounds r{menus.gm3_stock_a[i], menus.gm3_cap_a[i], menus.gm3_stock_b[i],
                       menus.gm3_cap_b[i]};
    // The lowest amount is limited by the giver's free room and the receiver's stock: 40 of 100
    // against a stock of 10 gives max(-60, -10) = -10.
    set_row(i, r, std::max(r.sa - r.ca, -r.sb));
  }
  if (!fuel_rules_on()) return;
  // Current fuel is counted in tenths of the maximum's unit, so a maximum of 60 means a full tank
  // of 600.
  const row_bounds f{ua.current_values.fuel, ua.maximum_values.fuel * tenths,
                     ub.current_values.fuel, ub.maximum_values.fuel * tenths};
  set_row(fuel_row, f, f.sa - f.ca);
}

// What may move now: the amount wanted, no more than the giver holds and the
// receiver has room for, and never below 0.
int64_t movable(int64_t want, int64_t giver_has, int64_t receiver_room) {
  // Wanting 50 with 40 held and room for 20 gives 20; a receiver already over its capacity has
  // negative room and gives 0.
  return std::max<int64_t>(0, std::min({want, giver_has, receiver_room}));
}

// Within one domain the stock moves between the two stores themselves, and
// what the giver had promised beyond what it keeps goes with it.
void move_in_domain(typunits& giver, typunits& receiver, int i, int64_t want) {
  resblocktyp& g = giver.res;
  resblocktyp& rv = receiver.res;
  if (g.cap[i] == 0 || rv.cap[i] == 0) return;
  const auto t = static_cast<int16_t>(movable(want, g.stock[i], rv.cap[i] - rv.stock[i]));
  if (t == 0) return;
  g.stock[i] = static_cast<int16_t>(g.stock[i] - t);
  rv.stock[i] = static_cast<int16_t>(rv.stock[i] + t);
  // Production counts towards what the giver keeps only while it works. With 20 left, production 5
  // and 30 reserved it keeps 25, so a reservation of 5 passes to the receiver.
  const int32_t keeps = g.stock[i] + (giver.working ? g.prod[i] : 0);
  if (keeps >= g.resv[i]) return;
  const int32_t d = g.resv[i] - keeps;
  g.resv[i] = static_cast<int16_t>(g.resv[i] - d);
  rv.resv[i] = static_cast<int16_t>(rv.resv[i] + d);
}

// Between domains the giver's domain pays and the receiver's stores it;
// whatever does not fit goes back.
void move_between_domains(int32_t giver, int32_t receiver, int32_t r, int64_t want) {
  // Room is measured before anything is taken, and a failed takeres returns before the receiver's
  // domain is touched.
  const int64_t room = static_cast<int64_t>(get_rescount(receiver, r, rc_capacity, false)) -
                       get_rescount(receiver, r, rc_stock, false);
  const auto t = static_cast<int32_t>(movable(want, get_rescount(giver, r, rc_stock, false), room));
  if (t == 0 || !takeres(giver, r, t, false)) return;
  // If 20 were taken and 3 find no place, those 3 are put back into the giver's domain.
  const int32_t left = put_res_now(receiver, r, t, false);
  if (left > 0) put_res_now(giver, r, left, false);
}

void move_fuel(typunits& ua, typunits& ub, int64_t amount) {
  typunits& giver = amount < 0 ? ub : ua;
  typunits& receiver = amount < 0 ? ua : ub;
  // The tank is also capped at the largest int16_t, since the sum is stored as one: a maximum of
  // 4000 would be 40000 tenths and is cut to 32767.
  const int64_t tank = std::min<int64_t>(receiver.maximum_values.fuel * tenths,
                                         std::numeric_limits<int16_t>::max());
  const int64_t t = movable(std::llabs(amount), giver.current_values.fuel,
                            tank - receiver.current_values.fuel);
  giver.current_values.fuel = static_cast<int16_t>(giver.current_values.fuel - t);
  receiver.current_values.fuel = static_cast<int16_t>(receiver.current_values.fuel + t);
}

bool may_exchange(int32_t a, int32_t b) {
  return UnitIsOwn(a) && UnitOnMap(a) && UnitOnMap(b) && can_transfer_pair(a, b) &&
         are_linked(a, b, false);
}

void move_all() {
  const int32_t a = menus.gm3_unit_a, b = menus.gm3_unit_b;
  // Checked again at the moment of the move, and before the records are dereferenced, because the
  // ids come from dialog fields.
  if (!may_exchange(a, b)) return;
  typunits& ua = *UnitRecord(a);
  typunits& ub = *UnitRecord(b);
  for (int32_t r = res_materials; r <= res_gold; ++r) {
    const int64_t amount = menus.gm3_amount[r - 1];
    // The direction is chosen for each row, so one call can send materials to B and bring gold
    // back to A.
    const bool back = amount < 0;
    typunits& giver = back ? ub : ua;
    typunits& receiver = back ? ua : ub;
    if (giver.domain == receiver.domain)
      move_in_domain(giver, receiver, r - 1, std::llabs(amount));
    else
      move_between_domains(back ? b : a, back ? a : b, r, std::llabs(amount));
  }
  if (fuel_rules_on()) move_fuel(ua, ub, menus.gm3_amount[fuel_row]);
}

}  // namespace

void Calcgm3() { kv_guard_void(tag, "Calcgm3", calc_rows); }

void do_gm3() { kv_guard_void(tag, "do_gm3", move_all); }
