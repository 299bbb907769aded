// The purchase screen: the list of unit types on offer (also the upgrade
// shop's list) and the current player's purchase list of landing units
// with their cargo, bought with his credits.
// Rules:
// - The purchase list holds at most purchase_max entries; a purchase beyond
//   that is refused.
// - Cargo costs one credit for every 5 started: an entry with cargo c has
//   paid (c div 5, plus 1 when c mod 5 is not 0). A change of cargo costs or
//   refunds the difference of those prices, so no sequence of changes makes
//   credits; cargo never exceeds the capacity of the entry's type.
// - Free entries (given, not bought) cannot be dropped.
// - Entries, types and amounts are range-checked; a refused command
//   changes nothing and reports nothing.
#pragma once

#include <cstdint>

// Which types make_shop_list offers. mode: 0 every type, 1 the purchasable
// types (type flag 27; no armed ones while military purchases are off),
// 9 keep the list as it is; the flags let air, building, sea and land types
// through, and armed_only keeps only types with shots.
struct shop_filter {
  int32_t mode = 0;
  bool air = true;
  bool buildings = true;
  bool sea = true;
  bool land = true;
  bool armed_only = false;
};

// The cargo that a reset of the purchase screen shows with its first entry
// selected: that entry's cargo, or 40 + 20 x build_base for an empty list.
int32_t purchase_start_cargo();
// Whether the filter lets unit type t through; false for an unknown type.
bool shop_type_visible(int32_t t, const shop_filter& f);
// Rebuilds zm3.types: units first, then one-cell and two-cell buildings
// (without type flag 4), each in table order; with a non-empty list the
// first type is selected.
void make_shop_list(const shop_filter& f);
// Purchase-list operation: 0 refresh (pages, cargo limit, the selected
// entry takes zm3.cargo within its limit), 1 rebuild the type list with the
// screen's filters, 97 list every purchasable type, 98 reset for buying,
// 99 reset the selections. Other values do nothing.
void purchase_list_op(int32_t op);
// The purchase commands on the current player's list.
// 10: cargo of the selected entry.
void purchase_set_cargo(int32_t amount);
// 11: buys a unit of type, with full cargo when fill is 1.
void purchase_buy(int32_t type, int32_t fill);
// 12: drops entry `entry`.
void purchase_drop(int32_t entry);
// 105: selects entry `entry`.
void purchase_select(int32_t entry);
