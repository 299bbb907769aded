// From the menus into a game: a new game from the new game pages, or a saved
// game from the saved-games list. Both run the core's start between the
// front end's own steps (map and unit graphics, each player's view and
// colours), show their progress in the loading box while input is dropped,
// and end by rebuilding every widget. A failure ends on the main menu, but a
// saved game the core refuses leaves a running game playing.
#pragma once

#include <string>

// A new game from the lobby; afterwards the current player's set-up page.
void VKE_InitGame();
// The game in the save file `file`; display_name is shown in the loading box.
// A running game is ended by the core once the file is known good; a refused
// file shows its error and the game plays on.
void InitGameLoad(const std::string& file, const std::string& display_name);
// The colour remap table of every player and the neutral one, and the
// unit-info colours.
void BuildPlayerColorMaps();
