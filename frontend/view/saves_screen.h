// The saved-games screen, outside play and as the in-game dialog.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_saves_screen(ptypspr ctx);
