// The purchase screen of set-up and the upgrades dialog of play.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_shop_screen(ptypspr ctx);
