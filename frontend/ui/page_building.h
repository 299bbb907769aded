// Every widget of every page and dialog exists at once; ResetGUI throws them
// away and builds the whole set again from the five builders, one per group
// of pages, so a page switch is only a change of state or id and a rebuild is
// how a language change reaches the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Background picture of a page per game state and page id: an index into the
// frame pictures, -1 none, -2 a plain 600x400 panel.
constexpr int32_t screen_bg_none = -1, screen_bg_panel = -2;
extern int32_t screen_bg[4][17];

// Front-end UI state the rebuild resets or prepares.
extern std::vector<uint8_t> cmd_menu_pressed;  // per command-menu entry
extern uint8_t show_description;  // build and purchase screens show the description
extern int32_t save_hover;        // saved-games row under the pointer, -1 none
extern int32_t save_list_pos;     // first saved-games row shown
extern int32_t save_selected;     // chosen saved-games row
extern int32_t map_list_pos;      // first map shown on the map list
extern std::string setup_name_text, setup_password_text, handover_password_text;
extern std::string cur_player_name;  // the current player's name as the new game page edits it
extern uint8_t lang_rus, lang_eng;   // the options page's language boxes
extern uint8_t lang_choice;          // 1 Russian, 2 English, 0 neither
extern uint8_t lang_choice_shown;    // the choice in force when the pages were built
extern uint8_t fullscreen_edit;      // applied by the options page's "apply"
extern std::string screen_w_text, screen_h_text;
extern int32_t storage_button_state[6][5];
extern std::array<std::string, 5> storage_captions;

// Resets the UI state and rebuilds every widget.
void ResetGUI();
// Frees and rebuilds every widget without touching the game.
void ResetGUIWidgets();
