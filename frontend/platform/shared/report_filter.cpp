/*
 * Holds the check boxes and applies them in order: movement class first, then vetoes that can only
 * reject.
 */
#include "frontend/platform/shared/report_filter.h"

std::array<uint8_t, report_filter_count> report_filters{};

bool report_filter(bool is_building, bool is_builder, bool is_stealth, int32_t move_class, int32_t attack,
                   int32_t damage, int32_t kind) {
  const auto& f = report_filters;
  // Class 2 passes with either the ground or the sea box ticked.
  bool r = (f[rf_air] && move_class == 5) || (f[rf_ground] && move_class < 3) ||
           (f[rf_sea] && move_class >= 2 && move_class <= 4);
  // For a building this replaces the movement result instead of adding to it.
  if (is_building) r = f[rf_buildings] != 0;
  if (!f[rf_engineering] && kind == 1) r = false;
  if (f[rf_builder] && !is_builder) r = false;
  if (f[rf_attacker] && attack == 0) r = false;
  if (r && damage != -1 && f[rf_damaged] && damage == 0) r = false;
  if (f[rf_stealth] && !is_stealth) r = false;
  return r;
}
