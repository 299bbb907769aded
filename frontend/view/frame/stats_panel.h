// The statistics panel: the values of one unit or unit type as rows of small
// icons, one row per value above zero, each with its label, its figures and
// a bar of icons of GUI strip 2 whose length follows the value. The values
// come from the core in one statstyp block (core_get_stats). Rows run down
// from the top-left corner without regard to the bottom edge.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/graphics/sprites.h"

// Icon frames of GUI strip 2 by value kind (full icon; +1 the empty one).
enum : int32_t {
  icon_hits = 0,
  icon_materials = 2,
  icon_fuel = 4,
  icon_speed = 6,
  icon_ammo = 8,
  icon_shots = 10,
  icon_power = 12,
  icon_gold = 14,
  icon_armor = 16,
  icon_scan = 18,
  icon_attack = 20,
  icon_population = 22,
  icon_range = 24,
  icon_area = 26,
  icon_storage = 28,
};

// Row sets of Draw_stats.
constexpr uint8_t stats_rows_full = 0, stats_rows_type = 1, stats_rows_short = 2;

// The panel with its top-left corner (x1, y1) and right edge x2. type_rows
// set: value and increment rows of a unit (row_set 0, with the increments its
// upgrades gave) or of a unit type of the current player (row_set 1; shop set
// takes the shop copy of the upgrades). type_rows clear: unit rows of unit
// index, full (row_set 0) or short (row_set 2). An index that names nothing,
// or the open unit palette, draws nothing. Rows that would reach below y2
// are left out, type rows closing up first so that all fit. Gives the type
// rows' pitch (the standard 18 when it drew none), for what stands beside
// them. A failure ends the program.
int32_t Draw_stats(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t index,
                   uint8_t type_rows, uint8_t shop, uint8_t row_set);
// One row; advances row when it drew. Unit rows (type_row 0) show current c
// of maximum m, c held to 0..m; type rows the value m and its increment c.
void draw_stat_row(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t& row, const std::string& label,
                   int32_t m, int32_t c, int32_t icon, int32_t step_limit, uint8_t swap, uint8_t type_row,
                   int32_t minus_icon);
// Values to icon counts (4 hits, 10 materials, fuel or gold, else 1 per
// icon, rounded up); a value short of full never shows a full bar.
void scale_icon_counts(int32_t& m, int32_t& c, int32_t icon);
