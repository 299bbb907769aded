#include "frontend/ui/screen_helpers.h"

void frame_origin(int32_t& x, int32_t& y, int32_t& page) { x = y = page = 0; }
void show_frame_menu(int32_t, int32_t) {}
void close_game_dialog(int32_t) {}
void end_turn_from_map() {}

void name_box_changed(inputbox_type*) {}
