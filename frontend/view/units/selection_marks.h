// The last painters of the units layer: blinking corner brackets round the
// first selected unit, thin frames round every selected unit of a group, the
// rubber band of a drag, the animated marks on the cells round a carrier where
// the unit to unload may stand or round a finished factory where its product
// may leave, and the ropes of a building site or line under the cursor.
#pragma once

#include <cstdint>

#include "core/model/unit_record.h"
#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/map_window.h"

void draw_units_selection(ptypspr canvas, const map_window_rec& view, double zoom);
void draw_unit_buildstuff(ptypspr canvas, const map_window_rec& view, int32_t id, double zoom);
void draw_unit_storageutil(ptypspr canvas, const map_window_rec& view, const typunits& unit, double zoom);
// Calls visit(x, y) for the cells round a unit of size 1 (8 cells) or 2 (12
// cells), column by column, that lie on the map.
template <class F>
void for_ring_cells(int32_t ux, int32_t uy, int32_t size, F&& visit) {
  for (int32_t x = ux - 1; x <= ux + size; ++x)
    for (int32_t y = uy - 1; y <= uy + size; ++y) {
      const bool inside = x >= ux && x < ux + size && y >= uy && y < uy + size;
      if (!inside && IsOnMap(x, y)) visit(x, y);
    }
}
