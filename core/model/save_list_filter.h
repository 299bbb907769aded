// The filtered view of the saved-game list that the load screen pages
// through. An entry passes when the player filter text of sysrec is empty or
// occurs in its mover's name, when it matches the two header-only switches,
// and, with the newest-only switch on, when no entry of the same game and
// header kind has a higher turn.
#pragma once

#include <cstdint>

// The index in sysrec.saved_game_list of the i-th passing entry (from 0), or
// -1 when fewer pass. Stores the number of passing entries in
// sysrec.shown_saved_game_count.
int32_t GetSaveIndex(int32_t i);
