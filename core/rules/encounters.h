// What happens when a moving unit meets others on its way: enemy mines that
// go off under it, cells that another unit is about to reach, and hidden
// units that step aside.
// Rules:
// - Aircraft never spring mines.
// - A hidden unit steps aside only into a free neighbour cell it can pay
//   for (10 tenths straight, 14.2 diagonal), chosen at random; it leaves no
//   track and no message.
#pragma once

#include <cstdint>

// Springs the first armed enemy mine listed after the first entry of the
// unit's cell: the mine is doomed and detected, the unit stops, and the
// mine's owner is told. True when a mine went off.
bool MineTrap(int32_t unit);
// True when another unit on the map that walks its path (moving, not
// paused, within its last four steps) has (x, y) as its destination. False
// when unit names no unit.
bool about_to_block_pass(int32_t x, int32_t y, int32_t unit);
// A hidden unit with movement points left steps into a random free
// neighbour cell; false when it has no points or no such cell.
bool Evade(int32_t unit);
