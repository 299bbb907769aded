/*
 * Turns a chosen map or a save file into a running game by calling the core and the front end's
 * loaders in a fixed order. Both starts open with begin_loading, which raises loading_active, and
 * on success lower it just before ResetGUIWidgets. The map comes before the views, because the
 * widest zoom is fitted to it, and the players' colours are settled before BuildPlayerColorMaps
 * reads them. The steps share pgame and mapview, and each failed check reports its error and
 * returns before the later steps can use half-loaded data.
 */
#include "frontend/ui/pages/game_start.h"

#include <algorithm>

#include "core/model/command_codes.h"
#include "core/model/game_states.h"
#include "foundation/text/num_text.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/cursor_area.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/ui_hooks.h"

namespace {

// Palette index placed in slot 0 of each player's colour tables, ahead of the slots for the
// players themselves.
constexpr uint8_t own_mark_colour = 238;

std::string lang(const char* key) { return LangStr(key); }

// One frame with the loading box, and with pump the window's events too.
void present(bool pump) {
  if (frame_hook != nullptr) frame_hook(0, 0);
  if (pump) ui_hooks.poll_events();
}

// A null title, an empty line or a progress of 0 leaves that part of the box as it was. A frame is
// requested in any case, so the text is put up before the slow call that follows the step.
void step(const char* title, const std::string& line, float progress, bool pump) {
  if (title) loading_title = lang(title);
  if (!line.empty()) AddLoadingLine(line);
  if (progress > 0) SetLoadingProgress(progress);
  present(pump);
}

void begin_loading() {
  loading_active = 1;
  resume_password = 0;
  last_game_state = -99;  // the next frame clears the screen and repaints everything
  request_redraw();
  minimap_dirty = 1;
  frame_hidden = 0;
  ClearLoadingBox();
  AddLoadingLine("");
  AddLoadingLine(lang("kvrlau"));
}

// This returns normally after switching to the menu, so the caller has to return as well or the
// start would carry on.
void fail_to_menu(const std::string& text, const std::string& title) {
  ShowErrorBox(text, title);
  ExitToMenu(fm_mainmenu);
}

// The players a game record may hold; a count outside 1..20 names no game.
bool player_count_valid() { return pgame->player_count >= 1 && pgame->player_count <= max_players; }

// The clamped count keeps loops inside the player table even when the record holds a count out of
// range.
size_t players() { return static_cast<size_t>(std::clamp(pgame->player_count, 0, max_players)); }

// The index is not checked here; load_saved_game tests current_player before its first call.
plrtyp& mover() { return pgame->players[static_cast<size_t>(pgame->current_player)]; }

void reset_view_state() {
  reset_press_state();
  save_name_text = make_save_name();
  // The limit depends on the map's size, so this runs after the map is loaded and before
  // prepare_new_players copies the limit into each player's zoom.
  mapview.max_zoom = map_fit_zoom();
  handover_password_text.clear();
}

// Every player starts centred on the map at the widest zoom, without a
// lobby password, with the rules' gold.
void prepare_new_players() {
  const size_t n = players();
  for (size_t i = 0; i < n; ++i) {
    plrtyp& p = pgame->players[i];
    // Half a tile times the number of tiles is the middle of the map, so no further halving is
    // needed.
    p.view_x = static_cast<int16_t>(tile_half * pgame->map_width);
    p.view_y = static_cast<int16_t>(tile_half * pgame->map_height);
    p.zoom = static_cast<float>(mapview.max_zoom);
    kv_assign(pgame->lobby_passwords[i], "");
    // Slot 0 is the player's own mark and slot j + 1 belongs to player j, which makes four slots
    // for three players.
    p.seen_colours.assign(n + 1, crgb{});
    for (size_t j = 0; j < n; ++j) p.seen_colours[j + 1] = game_palette[pgame->players[j].colour_number];
    p.colour_indexes.assign(n + 1, 0);
    p.colour_indexes[0] = own_mark_colour;
    p.seen_colours[0] = game_palette[own_mark_colour];
    p.start_credits = p.credits = pgame->rules.starting_gold;
  }
}

// The colours a save carries are matched again to the palette in force.
void match_saved_colours() {
  const size_t n = players();
  for (size_t i = 0; i < n; ++i) {
    plrtyp& p = pgame->players[i];
    p.colour_number = NearestColor(p.colour);
    // The tables are brought to n + 1 entries before the loop reads them, so a save with shorter
    // ones gains default entries instead of being read past its end.
    p.seen_colours.resize(n + 1);
    p.colour_indexes.resize(n + 1);
    for (size_t j = 0; j <= n; ++j) p.colour_indexes[j] = NearestColor(p.seen_colours[j]);
  }
}

void show_mover_view() {
  plrtyp& p = mover();
  set_map_zoom(mapview, p.zoom);
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
}

// Pictures only the menus show are reloaded on their next use.
void unload_menu_pictures() {
  for (ptypspr spr : picture_sprs) UnloadSprite(spr);
  for (int32_t i : {19, 14, 12, 40, 41, 45, 46, 53}) UnloadSprite(frame_sprs[static_cast<size_t>(i)]);
  for (ptypspr spr : clan_logo_sprs) UnloadSprite(spr);
  for (auto& pair : clan_button_sprs)
    for (ptypspr spr : pair) UnloadSprite(spr);
}

void start_new_game() {
  // The rules are copied first because prepare_new_players takes the starting gold from them.
  pgame->rules = psysrec->rules;
  begin_loading();
  if (map_selected < 0 || map_selected >= map_count || static_cast<size_t>(map_selected) >= map_names.size()) {
    fail_to_menu("Loader: " + lang("errmapl"), lang("err"));
    return;
  }
  kv_assign(pgame->map_name, map_names[static_cast<size_t>(map_selected)]);
  AddLoadingLine(lang("stgmonmap") + " " + kv_text(pgame->map_name));
  step("reading", lang("mapload"), 0.01F, true);
  if (!ui_hooks.load_map(map_selected)) {
    fail_to_menu("Loader: " + lang("errmapl"), lang("err"));
    return;
  }
  step("setrestit", lang("confplr"), 0.09F, true);
  reset_view_state();
  see_all = 0;
  set_map_zoom(mapview, 1.0);
  int16_t x = 1, y = 1;
  set_map_view(mapview, 1.0, x, y);
  prepare_new_players();
  AddLoadingLine(lang("startgame"));
  SetLoadingProgress(0.095F);
  core_init_game();
  // The core reports success through the game state: anything but gs_setup after core_init_game
  // counts as a failed start.
  if (pgame->game_state != gs_setup) {
    fail_to_menu("Failed to start core game", lang("startgame"));
    return;
  }
  step("loadunits", lang("loadunits"), 0.1F, true);
  ui_hooks.load_unit_db();
  step("postinit", lang("strcl"), 0, false);
  const std::string status = lang("trnstr#") + int_to_str(pgame->turn) + ".&" + lang("selapo") + ".";
  core_status_message(status.c_str(), 0);
  BuildPlayerColorMaps();
  show_frame_menu(fm_plrsetup, -1);
  ui_hooks.calc_res_overlay();
  loading_active = 0;
  ResetGUIWidgets();
}

// A load the core refused. Unless the core said why, the box says the file
// was not loaded; a game it left running plays on, else the main menu.
void load_refused(const std::string& file) {
  // The flag was cleared just before the core was called, so a set flag means an error box came up
  // during this load and a second one would only cover the reason.
  if (!error_box_shown) ShowErrorBox(lang("err-load-failed") + " " + file, lang("err"));
  if (pgame->game_state == gs_none) {
    ExitToMenu(fm_mainmenu);
    return;
  }
  loading_active = 0;
  ClearLoadingBox();
  close_game_dialog(-1);
  last_game_state = -99;
  request_redraw();
  utinfo_dirty = map_dirty = units_dirty = minimap_dirty = 1;
}

// The front end's tables, map pictures and widgets of the game a load replaced.
void drop_replaced_game() {
  fe_hooks.clear_cell_tables();
  fe_hooks.freemaps_hook();
  fe_hooks.resetgui_hook();
}

void load_saved_game(const std::string& file, const std::string& display_name) {
  // Read before the load, since core_load_game may replace the state. The old game's tables are
  // dropped only after the core has accepted the file, which leaves them whole for load_refused.
  const bool over_game = pgame->game_state != gs_none;
  show_main_menu(-1);
  begin_loading();
  map_dirty = 1;
  AddLoadingLine(lang("fileload") + " " + file);
  step("reading", lang("gameload") + " " + display_name, 0, false);
  error_box_shown = 0;
  if (!core_load_game(file.c_str())) {
    load_refused(file);
    return;
  }
  if (over_game) drop_replaced_game();
  see_all = 0;
  // This check has to come before mover, which indexes the player table with current_player.
  if (!player_count_valid() || pgame->current_player < 0 || pgame->current_player >= pgame->player_count) {
    fail_to_menu(lang("err-save-players"), lang("err"));
    return;
  }
  step(nullptr, lang("mapload"), 0, false);
  const std::string map = kv_text(pgame->map_name);
  if (!ui_hooks.load_map_by_name(map)) {
    fail_to_menu("Loader: " + lang("errmapl") + " <" + map + ">", lang("errmapl"));
    return;
  }
  step("loadunits", "", 0, false);
  ui_hooks.load_unit_db();
  step("postinit", lang("strcl"), 0, false);
  reset_view_state();
  cursor_index = 0;
  // A stored zoom of 0 is replaced by 1 before show_mover_view hands it to the map window.
  if (mover().zoom == 0) mover().zoom = 1.0F;
  match_saved_colours();
  show_mover_view();
  std::string status = lang("trn-N") + int_to_str(pgame->turn);
  if (!mover().landed) status += "&" + lang("selapo") + ".";
  core_status_message(status.c_str(), 0);
  AddLoadingLine(lang("reinit"));
  BuildPlayerColorMaps();
  ui_hooks.calc_res_overlay();
  core_do_command(cmd_purchase_list, purchases_reset_selection, 0, 0, 0);
  unload_menu_pictures();
  // A turn saved in play opens behind its own player's password, as a handover does.
  if (pgame->game_state == gs_play && !pgame->rules.no_password && mover().kind == 1) {
    // Only a game saved in gs_play is moved to gs_handover; a save from another state opens in
    // that state. The rules can switch the password off, and a mover of another kind is not asked.
    resume_password = 1;
    pgame->game_state = gs_handover;
  }
  loading_active = 0;
  ResetGUIWidgets();
}

// Eight shades of a colour, from 200/255 of it down to 25/255.
void fill_ramp(uint8_t* table, crgb colour) {
  // Entries 32 to 39 are the only ones rewritten. At 32 the factor is 200, so a channel of 255
  // becomes 200; at 36 it is 100, so 128 becomes 50; at 39 it is 25.
  for (int32_t i = 32; i <= 39; ++i) {
    const double f = (40.0 - i) / 8.0 * 200.0;
    auto shade = [f](uint8_t c) { return static_cast<uint8_t>(round_even(c * f / 255.0)); };
    table[i] = NearestColor(crgb{shade(colour.b), shade(colour.g), shade(colour.r)});
  }
}

// Maps each palette index to itself. It writes all 256 entries, so it must run before fill_ramp or
// it would wipe out the ramp.
void fill_identity(uint8_t* table) {
  for (int32_t i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
}

uint8_t nearest_rgb(uint8_t r, uint8_t g, uint8_t b) { return NearestColor(crgb{b, g, r}); }

}  // namespace

void VKE_InitGame() { fe_guard_void(tag_init, "InitGame", start_new_game); }

void InitGameLoad(const std::string& file, const std::string& display_name) {
  fe_guard_void(tag_init, "InitGameLoad", [&] { load_saved_game(file, display_name); });
}

void BuildPlayerColorMaps() {
  const size_t n = players();
  for (size_t p = 0; p < n; ++p) {
    // The tables lie one after another, 256 bytes each, so player 2 starts at byte 512.
    uint8_t* table = player_color_maps + 256 * p;
    fill_identity(table);
    fill_ramp(table, pgame->players[p].colour);
  }
  uint8_t* neutral = player_color_maps + 256 * neutral_color_map;
  fill_identity(neutral);
  fill_ramp(neutral, crgb{128, 128, 128});
  // These are palette indexes found by nearest match, so they hold for the palette in force when
  // this runs.
  ut_col_speed = nearest_rgb(0, 255, 0);
  ut_col_scan = nearest_rgb(204, 255, 0);
  ut_col_scan2 = nearest_rgb(255, 255, 255);
  ut_col_attack1 = nearest_rgb(204, 0, 0);
  ut_col_attack2 = nearest_rgb(51, 0, 204);
  ut_col_attack3 = nearest_rgb(238, 153, 0);
  ut_col_attack0 = nearest_rgb(204, 0, 0);
}
