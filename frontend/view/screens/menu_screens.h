// Menu screens: the options preview, the map picker, the new game and unit set screens.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_options_preview(ptypspr ctx, int32_t x, int32_t y, int32_t w, int32_t h);
void draw_map_picker(ptypspr ctx, int32_t x0, int32_t y0);
void draw_newgame_screen(ptypspr ctx, int32_t x0, int32_t y0);
void draw_unitset_screen(ptypspr ctx, int32_t x0, int32_t y0);
