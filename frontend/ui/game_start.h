// Taking the front end from the menus into a game: a new game from the new
// game pages, a game from a saved game, and the players' colour tables.
#pragma once

#include <string>

void VKE_InitGame();
// file: the saved-games entry's file; the caller has ended any running game.
void InitGameLoad(const std::string& file, const std::string& display_name);
void BuildPlayerColorMaps();
