// The list of saved games in sysrec and the loading of one saved game by
// its file name.
// Rules:
// - A rescan lists the own saves (".kvs") of the runtime folder, the save
//   folder, its "onserver" folder and the add-on save folder, and the first
//   game's saves of the save folders; it reads only what the list shows (of
//   an own save the first block) into a fresh scratch record (the running
//   game is not touched) and keeps the readable ones, newest first. A file that cannot be
//   read is skipped with a log line; it never stops the rescan.
// - A file name names a file inside the save folders: one holding "/" or "\"
//   is refused.
#pragma once

#include <cstdint>
#include <string>

// Mode 0 rescans the list (file is ignored) and returns true. Modes 1 and 2
// load the named file into game and return whether it loaded.
bool LoadGame(const std::string& file, int32_t mode);
// Sorts sysrec.saved_game_list newest first (an exchange sort that never
// swaps equal times).
void sort_saves();
