// The unit command menu: the core's list of commands for the selected unit,
// drawn as a column of buttons beside the unit while no dialog covers it.
// The press and release handlers use the same placement and pitch.
#pragma once

#include <cstdint>

#include "core/model/unit_record.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/unit_texts.h"

// The unit's top-left corner on the screen.
void unit_screen_corner(const typunits& u, int32_t& px0, int32_t& py0);
// The left edge of a 65-pixel box beside the unit whose corner is at px0:
// right of it, else left of it; false when neither fits the game field.
bool box_beside_unit(const typunits& u, int32_t px0, int32_t& x);
// Top-left corner of the menu of n entries for unit u: right of the unit,
// else left of it; level with it, else above it. False when it fits nowhere.
bool cmd_menu_position(const typunits& u, int32_t n, int32_t& px, int32_t& py);
// The open menu of the current player's first selected unit on the map;
// (x, y), the page corner, is not used.
void draw_cmd_menu(ptypspr ctx, int32_t x, int32_t y);
