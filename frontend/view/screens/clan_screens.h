// The clan selection page and the clan information dialog: the current
// player's clan with its logo, name, description and one line per unit type
// its bonuses improve. A clan outside the core's clan table draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/graphics/sprites.h"

struct typclansdb;

// The selection page at (x0, y0), painted only while bg_redraw is set; a
// failure ends the program.
void draw_clansel_menu(ptypspr ctx, int32_t x0, int32_t y0);
// The information dialog at the page corner.
void draw_claninfo(ptypspr ctx);
// One line per bonus entry that names a unit type of the set: its display
// name, ": " and its non-zero values with their labels, joined by ",".
std::vector<std::string> clan_bonus_lines(const typclansdb& clan);
