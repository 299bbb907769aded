// Small services of the pages and the input handlers: where the current page
// or dialog sits on the screen, switching frame menus, turn handover and end
// of turn, save and game names, and the unit lookups.
#pragma once

#include <cstdint>
#include <string>

struct inputbox_type;

// Top-left corner of the current page or dialog on the screen and its id.
void frame_origin(int32_t& x, int32_t& y, int32_t& page);
// Switches the frame menu (sound -1 none) and prepares the new page.
void show_frame_menu(int32_t id, int32_t sound);
// The main menu (the handover page in game state 2); the typed texts emptied.
void show_main_menu(int32_t sound);
// Closes the in-game dialog.
void close_game_dialog(int32_t sound);
// OK on the turn handover page.
void accept_turn_password();
// Enter on the map.
void end_turn_from_map();
// Saves the running game under that name in the save folder.
void save_game_as(const std::string& name);
// Commit of the name boxes: user 0 the game name box, 1 the new game page's
// player name box; other users do nothing.
void name_box_changed(inputbox_type* box);
