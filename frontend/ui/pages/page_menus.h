// The main menu, the map list and the saved-games list. The saved-games
// widgets serve both the menu page and the in-game save and load dialog;
// the list rows themselves are drawn by the saved-games screen.
#pragma once

#include <cstdint>
#include <string>

// The player filter as its box edits it; stored in the core's record when
// the box commits.
extern std::string player_filter_text;

// The first map of the last page of six thumbnails; 0 without maps (a
// negative first map would name no map).
int32_t map_list_last_page(int32_t count);
void build_menu_pages();
