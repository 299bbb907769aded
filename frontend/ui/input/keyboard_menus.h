// Key presses of the frame menus: the new game page and the map list
// (game state 0), the saved-games list (also the in-game load dialog), and
// the clan, colour and purchase pages of the set-up (game state 3).
#pragma once

#include <cstdint>

void menu_keys(int32_t key, uint32_t flags);
void savelist_keys(int32_t key, uint32_t flags);
void setup_keys(int32_t key, uint32_t flags);
