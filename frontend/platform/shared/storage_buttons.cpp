/*
 * Holds the storage dialog's button rectangles and bounds its cell count.
 */
#include "frontend/platform/shared/storage_buttons.h"

#include <algorithm>

int32_t storage_columns = 2;
int_elem_rec storage_button_rects[storage_cells_max][storage_button_count]{};

int32_t storage_cells() { return std::clamp(2 * storage_columns, 0, storage_cells_max); }
