// Small services of the pages and the input handlers: switching frame menus,
// turn handover and end of turn, save and game names, the screen size and the
// unit lookups; the page corners, the reports filter and the lookups the
// painters read too are the shared room's, included here. A `sound` argument
// other than -1 is played first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/platform/shared/report_filter.h"
#include "frontend/platform/shared/widgets.h"

extern int32_t surrender_presses;  // presses of the surrender button so far
extern std::string save_name_text;  // the proposed save name of the game menu
// Prepares a page before it is shown (PrepareScreen; mode is the game state).
using prepare_proc = void (*)(int32_t mode, int32_t page, int32_t step);
extern prepare_proc frame_prepare_hook;

void show_frame_menu(int32_t id, int32_t sound);
// Back to the main menu (the handover page in game state 2), the typed
// names and passwords forgotten.
void show_main_menu(int32_t sound);
void close_game_dialog(int32_t sound);
// A player's password as the player record keeps it: its MD5 digest.
std::string password_digest(const std::string& password);
// OK on the turn handover page: a wrong password keeps the page with a
// warning; a right one hands the move over (or, after a load, gives the
// loaded turn back to its player).
void accept_turn_password();
// Enter on the map: the end-turn request.
void end_turn_from_map();
// Saves the running game under name (passed through sanitize_save_name);
// false, with an error box saying why, when the name is refused or the save
// was not written.
bool save_game_as(const std::string& name);
// game name + "_" + turn + "_" + the first three characters of the moving
// player's name, made safe as a save name.
std::string make_save_name();
// The first three characters of every player's name joined by "_"; also
// shown in the game name box when it exists.
void make_default_game_name();
// on_commit of the name boxes: user 0 the game name, 1 the current player's.
void name_box_changed(pinputbox_type box);
void theme_box_changed(pinputbox_type box);
// The options page's "apply": a size the display offers (at least 640 x 480,
// at most the desktop) is stored with the full-screen choice and the program
// ends so that it takes effect at the next start; any other size is refused
// with an error box and the texts go back to the size in force.
void apply_screen_size(int32_t user, int32_t code);
// The slot holds a living unit that is not stored in another.
bool VKE_UnitOnMap(int32_t unit);
// The slot's alive byte; 0 for an id that names no record.
uint8_t VKE_UnitExists(int32_t unit);
// Installs frame_origin as the widgets' page origin and close_game_dialog
// into the spine's hook table.
void install_screen_helpers();
