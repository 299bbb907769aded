// The storage dialog: the units a holder keeps, with their action buttons.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_storage_dialog(ptypspr ctx, int32_t x, int32_t y);
