#include "frontend/graphics/game_field.h"

int32_t gamefield_x = 0, gamefield_y = 0, gamefield_w = 0, gamefield_h = 0;
