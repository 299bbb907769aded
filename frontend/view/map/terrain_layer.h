// The terrain layer: the tiles of the visible cells at the current zoom in
// terrain_canvas, dark tiles for unseen cells under fog, bg_color outside
// the map, and an optional dotted cell grid.
#pragma once

#include <cstdint>

#include "frontend/platform/services/map_window.h"

void DrawMap(map_window_rec& view, double zoom, int32_t x, int32_t y, bool grid);
void shift_terrain_canvas(int32_t sx, int32_t sy);
void draw_terrain_rect(const map_window_rec& view, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Whether the current player or an ally scans the cell.
bool cell_scanned(int32_t cx, int32_t cy);
