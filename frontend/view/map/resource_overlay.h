// The resource overlay (a deposit marker per surveyed cell, built into
// overlay_canvas) and the unit-info marks drawn on the screen over the units:
// range outlines as circles and as staircases along the cell borders (of the
// selection, and in lock mode of the foreign units the player locked), owner
// frames, status icons, the upgrade mark, bars and names.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/platform/services/map_window.h"

extern std::vector<int32_t> res_overlay;  // per cell: the marker's offset in the sheet

constexpr int32_t resource_sheet_frame = 27;
// The longest staircase: each cell border of the largest circle once.
constexpr int32_t range_outline_max_steps = 4096;

// The first selected unit is an own unit on the map that shows deposits.
bool survey_overlay_shown();
void calc_res_overlay();
// Leaving a game: the map's per-cell tile offsets and deposit markers go.
void clear_cell_tables();
void Draw_Ut(map_window_rec& view, double zoom);
// Draw_Ut once more with nothing drawn or changed since the last one: its
// marks would land on the same pixels in the same colours (every mark is drawn
// opaque, whatever lies below), so only their count is added again.
void Draw_Ut_repeated();
void ut_unit_a(map_window_rec& view, int32_t unit, double zoom, bool speed, bool scan, bool attack);
void ut_unit_b(map_window_rec& view, int32_t unit, double zoom);
// The steps drawn; the walk stops at range_outline_max_steps.
int32_t draw_range_outline(const map_window_rec& view, double zoom, int32_t cx, int32_t cy, int32_t radius,
                           int32_t shift, int32_t size, int32_t pattern, uint8_t color);
bool range_edge_test(int32_t cx, int32_t cy, int32_t x, int32_t y, int32_t radius, int32_t dir, int32_t size);
