// The clan selection page and the clan information dialog.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_clansel_menu(ptypspr ctx, int32_t x0, int32_t y0);
void draw_claninfo(ptypspr ctx);
