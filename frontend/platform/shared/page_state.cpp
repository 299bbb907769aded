/*
 * Defines the state that page painters and handlers share, with the values it holds until other
 * code writes to it.
 */
#include "frontend/platform/shared/page_state.h"

// Zero-filled at start, so an unset cell means picture index 0, not screen_bg_none; a page without
// a background needs -1 stored here.
int32_t screen_bg[4][17];

std::vector<uint8_t> cmd_menu_pressed;
uint8_t show_description = 1;
int32_t save_hover = -1;
int32_t save_list_pos = 0;
int32_t save_selected = 0;
int32_t map_list_pos = 0;
int32_t map_selected = 0;
std::string setup_name_text, setup_password_text, handover_password_text;
std::string cur_player_name;
uint8_t lang_rus = 0, lang_eng = 0;
uint8_t lang_choice = 0, lang_choice_shown = 0;
uint8_t fullscreen_edit = 0;
std::string screen_w_text, screen_h_text;
int32_t storage_button_state[6][5];
std::array<std::string, 5> storage_captions;

std::array<savetyp*, saves_per_page> save_page_entries{};
std::string player_count_text, player_index_text;
int32_t report_tab = 0, report_last = -1;
uint8_t report_selected = 0;

uint8_t busy = 0;
int32_t palette_page = 0;
int32_t colour_row = 0;

uint8_t resume_password = 0;
