// The build dialog of a factory or a constructor.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_build_dialog(ptypspr ctx, int32_t x, int32_t y);
