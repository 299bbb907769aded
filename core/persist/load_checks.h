// What a read save may hold that no game can, checked on the scratch record
// of a load before the running game is touched (the whole state check runs
// on the game once it is loaded).
// Rules:
// - The game state is 1, 2 or 3; the turn is not negative.
// - Every zoom (the view's and the bookmarks') is a finite number, not
//   below 0.
// - Every unit's owner is -1 (nobody) or a player of the game; it stands on
//   the map; its hits, ammo and fuel lie within its maximum values (fuel in
//   tenths), its pixel speed is a finite number.
// - Every selection entry is -1 or a slot that holds a unit.
#pragma once

#include <string>
#include <vector>

struct gametyp;

// One line for the log per value of g that no game can hold; empty when
// there is none.
std::vector<std::string> save_value_faults(const gametyp& g);
// Writes each fault to the log under "LoadSav"; true when there was one.
bool logged_faults(const std::vector<std::string>& faults);
