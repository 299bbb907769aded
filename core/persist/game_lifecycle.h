// Starting and ending games in the game record: the defaults of a fresh
// game, a new game from what the lobby prepared, a game from a saved file,
// the halt, and the restart of the landing. Failures inside the starts are
// logged under "Init", inside the halt and the clearing under "KVR".
#pragma once

#include <string>

struct gametyp;

// Resets game to a fresh two-player game named "Game-" + the run counter,
// with sysrec's rules.
void NewGameDefaults();
// The same for any game record (a whole load's scratch record).
void new_game_defaults(gametyp& g);
// A new game from game as prepared by the lobby (map name, player count,
// names, colours, lobby passwords, rules). Game state 3 on success; a map
// that cannot be loaded halts the game.
void InitGame();
// A game from the saved file; true when it was loaded. A refused file
// leaves the running game as it was.
bool inewgameload(const std::string& file);
// Ends the running game and goes back to the defaults; nothing when no game
// runs (game state 0).
void HaltGame();
// Releases every unit and the cell unit lists; the unit table is empty.
void clear_units();
// Restarts the landing after two players landed too close.
void clear_planet();
