// The statistics block the front end shows for a unit or a unit type
// (statistics panel, purchase and upgrade screens), and its cursor test of a
// cell or a target. Both are called straight from the front end.
// Rules of this module:
// - The block is zeroed first and then filled; a unit id or type index that
//   names nothing leaves it zero.
// - A unit hostile to the current player shows no ammunition, no fuel and
//   no resource values.
// - Without the fuel rule no fuel is shown; current speed and fuel are shown
//   in whole points, not tenths.
#pragma once

#include <cstdint>

#include "core/model/shared_records.h"

// All fields 16-bit signed, in this order (an interface of the front end).
struct statstyp {
  parstyp stat_max;  // maximum values; for a type its total values
  parstyp stat_cur;  // current values
  parstyp stat_upg;  // increments from upgrades
  int16_t stat_store_max = 0;  // unit storage of all kinds together
  int16_t stat_store_cur = 0;  // units stored
  int16_t stat_mat_max = 0;    // materials: capacity, stock, domain capacity, domain stock
  int16_t stat_mat_cur = 0;
  int16_t stat_dmat_max = 0;
  int16_t stat_dmat_cur = 0;
  int16_t stat_fuel_max = 0;   // fuel: the same four
  int16_t stat_fuel_cur = 0;
  int16_t stat_dfuel_max = 0;
  int16_t stat_dfuel_cur = 0;
  int16_t stat_eng_max = 0;    // power: capacity + production, stock (+ production while working)
  int16_t stat_eng_cur = 0;
  int16_t stat_deng_max = 0;   // domain capacity + production, domain production
  int16_t stat_deng_cur = 0;
  int16_t stat_ueng_max = 0;   // domain need if all worked, need of working units
  int16_t stat_ueng_cur = 0;
  int16_t stat_gold_max = 0;   // gold: as materials
  int16_t stat_gold_cur = 0;
  int16_t stat_dgold_max = 0;
  int16_t stat_dgold_cur = 0;
  int16_t stat_men_a = 0;      // people: capacity, production
  int16_t stat_men = 0;
  int16_t stat_uman_cur = 0;   // domain need of working units, production, need if all worked
  int16_t stat_dman = 0;
  int16_t stat_uman_max = 0;
  int16_t spare = 0;           // always 0
};

// Statistics modes.
constexpr int32_t stats_unit = 0;
constexpr int32_t stats_unit_upgrades = 1;
constexpr int32_t stats_type = 2;
constexpr int32_t stats_unit_too = 3;  // as stats_unit
constexpr int32_t stats_type_shop = 4;

// Fills out for unit id index (modes 0, 1, 3) or unit type index (modes 2,
// 4) as seen by the current player; zeros for anything else. On an error
// out keeps what was written.
void GetStats(int32_t index, statstyp& out, int32_t mode);
// Mode 1: a platform or a crossing lies on cell (a, b); mode 2: unit a's
// weapon can reach unit b. False for other modes.
bool TestX(int32_t a, int32_t b, int32_t mode);
