// The research and the allocation dialogs.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_research_dialog(ptypspr ctx, int32_t x, int32_t y);
void draw_allocation_dialog(ptypspr ctx, int32_t x, int32_t y);
