// The reports dialog's filter: its check boxes and the test the dialog's list
// and the unit palette's type list both apply.
#pragma once

#include <array>
#include <cstdint>

// Reports dialog check boxes: air, ground, sea, buildings, builder,
// attacker, damaged, stealth, engineering.
enum : int32_t {
  rf_air, rf_ground, rf_sea, rf_buildings, rf_builder, rf_attacker, rf_damaged, rf_stealth,
  rf_engineering, report_filter_count
};
extern std::array<uint8_t, report_filter_count> report_filters;

// A unit or unit type passes the reports dialog's filter; damage -1 for a
// type, which has none.
bool report_filter(bool is_building, bool is_builder, bool is_stealth, int32_t move_class,
                   int32_t attack, int32_t damage, int32_t kind);
