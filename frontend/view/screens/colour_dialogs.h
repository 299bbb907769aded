// The colour picker of set-up, the colour settings and the alliances dialogs.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_colour_picker(ptypspr ctx, int32_t x0, int32_t y0);
void draw_colours_dialog(ptypspr ctx);
void draw_diplomacy(ptypspr ctx);
