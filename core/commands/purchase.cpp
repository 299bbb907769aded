/*
 * Filters the type table into the offer list of the purchase screen and keeps the player's
 * purchase list in step with his credits. buy, set_cargo and drop test everything first, then
 * change entry and credits together. The screen state in menus.zm3 follows each change: buy_sel,
 * buy_page and cargo describe the selected entry, and refresh writes zm3.cargo back into it. The
 * public functions run these steps under a guard, those on the purchase list through on_list.
 */
#include "core/commands/purchase.h"

#include <algorithm>

#include "core/commands/selection.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"

namespace {

constexpr const char* tag = "Input";
constexpr int32_t build_base_cargo = 20;  // more for the constructor under the build-base rule

// Clamps the stored count, so the indexes checked against it stay within 0 to purchase_max - 1.
int32_t list_length(const plrtyp& p) { return std::clamp(p.purchase_count, 0, purchase_max); }

bool structure(const typunitsdb& t) { return TestPropUnb(&t, flag_structure); }

// Credits paid for a cargo: one for every 5 started.
int32_t cargo_price(int32_t cargo) {
  // A started unit counts in full: cargo 10 costs 2, cargo 12 costs 2 + 1 = 3.
  return cargo <= 0 ? 0 : cargo / cargo_unit + (cargo % cargo_unit != 0 ? 1 : 0);
}

struct cargo_room {
  int32_t limit = 0;
  int32_t kind = -1;  // 0 materials, 1 fuel, 2 gold; -1 none
};

// The last non-zero store of materials, fuel and gold of the type.
cargo_room room_of(const typunitsdb* t) {
  cargo_room c;
  if (!t) return c;
  // Later stores overwrite earlier ones: capacities of 50 materials and 20 gold give limit 20 and
  // kind 2.
  for (int32_t r = res_materials; r <= res_gold; ++r)
    if (t->resource_block.cap[r - 1] != 0) c = {t->resource_block.cap[r - 1], r - 1};
  return c;
}

// Entries keep the name of their type, not its index, so the type is looked up on each use.
// Callers allow for null: room_of then gives limit 0.
const typunitsdb* entry_type(const buytyp& e) {
  return TypeRecord(FindUnitType(kv_view(e.unit_type_name)));
}

bool for_sale(const typunitsdb& t) {
  return TestPropUnb(&t, flag_purchasable) &&
         (!game.rules.no_military_purchases || t.base_values.attack == 0);
}

// A type must pass every test, so a building on land needs both the buildings and the land flag.
// Modes other than 0 and 1 let nothing through; rebuild_list returns on mode 9 before it gets
// here.
bool visible(const typunitsdb& t, const shop_filter& f) {
  if (f.mode != 0 && !(f.mode == 1 && for_sale(t))) return false;
  const uint8_t mc = t.movement_class;
  if (!f.air && mc == move_air) return false;
  if (!f.buildings && structure(t)) return false;
  if (!f.sea && mc >= move_amphibious && mc <= move_water) return false;
  if (!f.land && mc <= move_land_coast) return false;
  return !(f.armed_only && t.base_values.shots == 0);
}

// Pass 0 units, 1 one-cell buildings, 2 two-cell buildings. Types kept out
// of the build lists (marks, cover) are offered in none.
bool in_pass(const typunitsdb& t, int pass) {
  if (TestPropUnb(&t, flag_no_build_list)) return false;
  if (pass == 0) return !structure(t);
  // Pass 2 wants size 2 and pass 1 any other size, so a building falls into exactly one pass.
  return structure(t) && (t.size == 2) == (pass == 2);
}

void rebuild_list(const shop_filter& f) {
  if (f.mode == 9) return;
  zm3dat& z = menus.zm3;
  z.types.clear();
  // One run over the table per pass groups the types while each group keeps table order.
  for (int pass = 0; pass < 3; ++pass)
    for (int32_t t = 0; TypeExists(t); ++t) {
      const typunitsdb& type = *TypeRecord(t);
      if (type.valid && in_pass(type, pass) && visible(type, f)) z.types.push_back(t);
    }
  if (!z.types.empty()) z.type_sel = z.type_page = 0;
}

void reset_selection() {
  zm3dat& z = menus.zm3;
  z.type_sel = z.type_page = z.buy_sel = z.buy_page = 0;
  z.cargo = purchase_start_cargo();
  z.cargo_kind = 0;
}

void refresh(plrtyp& p) {
  zm3dat& z = menus.zm3;
  const auto types = static_cast<int32_t>(z.types.size());
  // Integer division rounds down to the start of a page: with pages of 10, 23 types give 23 / 10 *
  // 10 = 20.
  if (types < z.type_page) z.type_page = types / type_page_size * type_page_size;
  const int32_t n = list_length(p);
  if (n < z.buy_page) z.buy_page = n / buy_page_size * buy_page_size;
  if (z.buy_sel < 0 || z.buy_sel >= n) return;
  buytyp& e = p.purchase_list[z.buy_sel];
  const cargo_room room = room_of(entry_type(e));
  z.cargo_limit = room.limit;
  if (room.kind >= 0) z.cargo_kind = room.kind;
  z.cargo = std::clamp(z.cargo, 0, room.limit);
  // The screen's cargo replaces the entry's own. Code that moves buy_sel must therefore set
  // zm3.cargo as well, or the newly selected entry would take over the amount of the former one.
  e.cargo = static_cast<int16_t>(z.cargo);
}

void run_op(int32_t op) {
  plrtyp* p = current_player();
  if (!p) return;
  zm3dat& z = menus.zm3;
  switch (op) {
    case purchases_refresh:
      refresh(*p);
      break;
    case purchases_filter:
      make_shop_list({z.buy_mode, z.show_air != 0, z.show_buildings != 0, z.show_sea != 0,
                      z.show_land != 0, z.armed_only != 0});
      // rebuild_list leaves the selection alone when nothing passes the filter, so it is reset
      // here for an empty list too.
      z.type_sel = z.type_page = 0;
      break;
    case purchases_offer_all:
      // Offers the purchasable types with fixed filters; the screen's own filter flags keep their
      // values.
      make_shop_list({1, true, true, true, true, false});
      break;
    case purchases_reset:
      z.buy_mode = 1;
      z.upgrade_mode = 0;
      z.show_air = z.show_buildings = z.show_sea = z.show_land = 1;
      z.armed_only = 0;
      z.row_value.fill(0);
      reset_selection();
      break;
    case purchases_reset_selection:
      reset_selection();
      break;
    default:
      break;
  }
}

// 10: the selected entry's cargo becomes a, within its type's capacity.
void set_cargo(plrtyp& p, int32_t a) {
  zm3dat& z = menus.zm3;
  if (z.buy_sel < 0 || z.buy_sel >= list_length(p)) return;
  buytyp& e = p.purchase_list[z.buy_sel];
  const int32_t limit = room_of(entry_type(e)).limit;
  if (a < 0 || a > limit) return;
  // The first two entries have a minimum cargo, so a smaller amount is raised rather than refused.
  if (z.buy_sel == 0) a = std::max(a, first_entry_min_cargo);
  if (z.buy_sel == 1) a = std::max(a, second_entry_min_cargo);
  // The minimum can exceed what the type holds: with a limit of 20 and a minimum of 40, the entry
  // gets 20.
  a = std::min(a, limit);
  // Only the difference is paid: from 12 to 20 costs 4 - 3 = 1, and going back gives a cost of -1,
  // which adds a credit.
  const int32_t cost = cargo_price(a) - cargo_price(e.cargo);
  if (cost > p.credits) return;
  p.credits -= cost;
  z.cargo = a;
  e.cargo = static_cast<int16_t>(a);
}

// 11: buys one unit of type a, with as much cargo as it holds when full.
void buy(plrtyp& p, int32_t a, int32_t full) {
  // Buildings and types of class move_water_coast or higher are refused here, even when the offer
  // list shows them.
  const typunitsdb* t = TypeRecord(a);
  if (!t || (full != 0 && full != 1) || structure(*t) || t->movement_class >= move_water_coast ||
      !for_sale(*t))
    return;
  const int32_t n = list_length(p);
  if (n >= purchase_max) return;
  const int32_t cargo = full ? room_of(t).limit : 0;
  const int32_t cost = t->base_values.cost + cargo_price(cargo);
  if (cost > p.credits) return;
  // Slot n is the first unused one. It is filled before the count grows, then selected and its
  // page shown.
  buytyp& e = p.purchase_list[n];
  kv_assign(e.unit_type_name, kv_view(t->name));
  e.free = 0;
  e.cargo = static_cast<int16_t>(cargo);
  p.purchase_count = n + 1;
  zm3dat& z = menus.zm3;
  z.cargo = cargo;
  z.buy_sel = n;
  z.buy_page = n / buy_page_size * buy_page_size;
  p.credits -= cost;
}

// 12: drops a bought entry and refunds what it cost.
void drop(plrtyp& p, int32_t a) {
  int32_t n = list_length(p);
  if (a < 0 || a >= n || p.purchase_list[a].free) return;
  const buytyp& e = p.purchase_list[a];
  const typunitsdb* t = entry_type(e);
  // The refund is worked out before the shift below, because e refers into the list and would then
  // show the next entry. If the type is no longer found, only the cargo is refunded.
  p.credits += (t ? t->base_values.cost : 0) + cargo_price(e.cargo);
  auto list = p.purchase_list.begin();
  std::move(list + a + 1, list + n, list + a);
  p.purchase_count = --n;
  zm3dat& z = menus.zm3;
  if (a == z.buy_sel) --z.buy_sel;
  // The page shown has just become empty: with pages of 5, dropping the sixth entry leaves n = 5
  // on page start 5, so the view goes back to 0.
  if (n == z.buy_page && z.buy_page > 0) z.buy_page -= buy_page_size;
  z.buy_sel = std::clamp(z.buy_sel, 0, std::max(n - 1, 0));
  // The selected place may now hold another entry, so the screen takes its cargo, or 0 for an
  // empty list.
  z.cargo = n > 0 ? p.purchase_list[z.buy_sel].cargo : 0;
}

// 105: selects entry a and shows its type in the offer list.
void select_entry(const plrtyp& p, int32_t a) {
  zm3dat& z = menus.zm3;
  if (a >= 0 && a < list_length(p)) {
    const buytyp& e = p.purchase_list[a];
    z.cargo = e.cargo;
    z.buy_sel = a;
    const auto it = std::find(z.types.begin(), z.types.end(),
                              FindUnitType(kv_view(e.unit_type_name)));
    // A type that the filters hide is not in the offer list; the offer selection then stays where
    // it was.
    if (it != z.types.end()) {
      z.type_sel = static_cast<int32_t>(it - z.types.begin());
      z.type_page = z.type_sel / type_page_size * type_page_size;
    }
  }
  // Runs for a refused index too, which brings the page of the current selection back into view.
  z.buy_page = z.buy_sel / buy_page_size * buy_page_size;
}

// Runs a step on the current player's purchase list; nothing without one.
template <class F>
void on_list(const char* proc, F&& step) {
  kv_guard_void(tag, proc, [&] {
    if (plrtyp* p = current_player()) step(*p);
  });
}

}  // namespace

int32_t purchase_start_cargo() {
  return kv_guard(tag, "purchase_start_cargo", 0, [] {
    const plrtyp* p = current_player();
    if (p && list_length(*p) > 0) return static_cast<int32_t>(p->purchase_list[0].cargo);
    // With build_base 1 an empty list starts at 40 + 20 = 60.
    return first_entry_min_cargo + build_base_cargo * game.rules.build_base;
  });
}

bool shop_type_visible(int32_t t, const shop_filter& f) {
  return kv_guard(tag, "shop_type_visible", false, [&] {
    const typunitsdb* type = TypeRecord(t);
    return type && visible(*type, f);
  });
}

void make_shop_list(const shop_filter& f) {
  kv_guard_void(tag, "make_shop_list", [&] { rebuild_list(f); });
}

void purchase_list_op(int32_t op) {
  kv_guard_void(tag, "purchase_list_op", [&] { run_op(op); });
}

void purchase_set_cargo(int32_t amount) {
  on_list("purchase_set_cargo", [&](plrtyp& p) { set_cargo(p, amount); });
}

void purchase_buy(int32_t type, int32_t fill) {
  on_list("purchase_buy", [&](plrtyp& p) { buy(p, type, fill); });
}

void purchase_drop(int32_t entry) {
  on_list("purchase_drop", [&](plrtyp& p) { drop(p, entry); });
}

void purchase_select(int32_t entry) {
  on_list("purchase_select", [&](plrtyp& p) { select_entry(p, entry); });
}
