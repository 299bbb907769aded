// The storage dialog's buttons as its painter lays them out and the pointer
// handlers hit them: cells per row, and per cell (0 .. 2 x columns - 1) and
// button (0..4) a screen rectangle beside the state table of page_state.h.
#pragma once

#include <cstdint>

#include "frontend/graphics/game_field.h"

constexpr int32_t storage_cells_max = 6, storage_button_count = 5;

extern int32_t storage_columns;  // 2 or 3
extern int_elem_rec storage_button_rects[storage_cells_max][storage_button_count];

// Cells the current layout shows on a page, at most storage_cells_max.
int32_t storage_cells();
