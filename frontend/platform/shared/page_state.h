// The state of the pages and dialogs that their painters show and their
// handlers change: the page backgrounds, the list positions and choices, the
// texts the pages edit, the pressed marks. The page builders reset it on
// every rebuild (page_building.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/platform/shared/dialog_layouts.h"

struct savetyp;

// Background picture of a page per game state and page id: an index into the
// frame pictures, -1 none, -2 a plain 600x400 panel.
constexpr int32_t screen_bg_none = -1, screen_bg_panel = -2;
extern int32_t screen_bg[4][17];

extern std::vector<uint8_t> cmd_menu_pressed;  // per command-menu entry
extern uint8_t show_description;  // build and purchase screens show the description
extern int32_t save_hover;        // saved-games row under the pointer, -1 none
extern int32_t save_list_pos;     // first saved-games row shown
extern int32_t save_selected;     // chosen saved-games row
extern int32_t map_list_pos;      // first map shown on the map list
extern int32_t map_selected;      // map chosen on the map list and the new game page
extern std::string setup_name_text, setup_password_text, handover_password_text;
extern std::string cur_player_name;  // the current player's name as the new game page edits it
extern uint8_t lang_rus, lang_eng;   // the options page's language boxes
extern uint8_t lang_choice;          // 1 Russian, 2 English, 0 neither
extern uint8_t lang_choice_shown;    // the choice in force when the pages were built
extern uint8_t fullscreen_edit;      // applied by the options page's "apply"
extern std::string screen_w_text, screen_h_text;
extern int32_t storage_button_state[6][5];
extern std::array<std::string, 5> storage_captions;

// The saved-games rows shown, null past the end of the filtered list.
extern std::array<savetyp*, saves_per_page> save_page_entries;
extern std::string player_count_text, player_index_text;
// Reports dialog: tab 0..4, the last row counted (-1 none) and whether the
// list jumps to the page of the first selected unit (the first row shown,
// report_pos, is the dialog's own).
extern int32_t report_tab, report_last;
extern uint8_t report_selected;

extern uint8_t busy;           // the end-turn button shows pressed
extern int32_t palette_page;   // page of the unit palette, 6 types a page
extern int32_t colour_row;     // colours dialog: 0 own colour, 1 + p player p as seen

// A game loaded in a player's turn waits on the handover page for that
// player's own password (set by the game load, cleared by a right password
// and by every start or load).
extern uint8_t resume_password;
