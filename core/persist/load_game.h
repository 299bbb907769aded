// Loading one saved game (".kvs") into a game record, with the checks of its
// version, checksums, unit set, map and markers.
// Rules:
// - Mode 0 reads the header, the rules and every player's first part (for
//   the saved-game list); any other mode loads the whole game into `game`.
// - A whole load parses the file once, into a scratch record that starts as
//   a fresh game (new_game_defaults); the running game is halted only once
//   every check of the file has passed, the values no game can hold among
//   them (load_checks.h), so a refused file leaves it playing as it was.
//   Then the scratch record becomes the game, keeping the game's save_file
//   (not in the file), and the map loads and the fix-ups run on it. A
//   failure after the halt halts the half-loaded game: the map does not load
//   or does not fit, or the loaded game fails the state check
//   (game_state_faults), which every game that loads passes. The values no
//   game can hold and a failed state check get the damaged-file message, a
//   map that does not load its own, and one that does not fit the layers read
//   the message of those layers' check.
// - Errors of modes 1 and 2 are logged under "LoadSav" and shown through
//   ErrorBoxProc (when set) with the title Translate("err"); mode 0 is silent.
#pragma once

#include <cstdint>
#include <string>

struct gametyp;
struct stringkv;

// True when the file at the full path was read into g. g must be `game`
// unless mode is 0.
bool do_load_savefile(gametyp& g, const std::string& path, int32_t mode);
// The unit set is in sysrec's unit-set list (exact match); the map is in
// its map list (letter case ignored).
bool unit_set_listed(const stringkv& name);
bool map_listed(const stringkv& name);
// The error path: with mode 1 or 2 logs text, shows it in the error box and,
// with halt, ends the game.
void report_load_error(const std::string& text, int32_t mode, bool halt);
