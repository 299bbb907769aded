/*
 * Moves the player between the frame menus, the in-game dialogs and the map, and does what goes
 * with each move: turn handover, end of turn, saving, naming and resizing the screen. Requests go
 * to the core as commands or core_ calls, and their outcome is read back from the shared game,
 * menus and system records. show_main_menu is the common way back; it forgets typed names and
 * passwords, so a typed password has to be used before it is called.
 */
#include "frontend/ui/pages/screen_helpers.h"

#include <algorithm>

#include "core/model/command_codes.h"
#include "core/model/game_states.h"
#include "foundation/codecs/md5.h"
#include "foundation/text/num_text.h"
#include "foundation/text/save_names.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/sound.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_newgame.h"
#include "frontend/platform/services/ui_hooks.h"

int32_t surrender_presses = 0;
std::string save_name_text;
prepare_proc frame_prepare_hook = PrepareScreen;

namespace {

void play(int32_t sound) {
  if (sound != -1) ui_hooks.play_sound(static_cast<uint8_t>(sound));
}

void command(int32_t code, int32_t a) { core_do_command(code, a, 0, 0, 0); }

std::string lang(const char* key) { return LangStr(key); }

// The modulo keeps the index below max_players, so an out-of-range current_player yields some
// player's record instead of reading past the array.
plrtyp& current_player() {
  return pgame->players[static_cast<size_t>(pgame->current_player) % max_players];
}

// The first three characters of the translation of a player's name.
std::string name_prefix(const plrtyp& p) { return LangStr(kv_text(p.name)).substr(0, 3); }

void show_player_view(plrtyp& p) { set_map_view(mapview, p.zoom, p.view_x, p.view_y); }

// Every player sees every other player in that player's own colour.
void share_player_colours() {
  const auto n = static_cast<size_t>(std::clamp(pgame->player_count, 0, max_players));
  for (size_t i = 0; i < n; ++i) {
    plrtyp& p = pgame->players[i];
    // Player j is stored at entry j + 1, so three players need four entries; entry 0 is not
    // written here.
    p.colour_indexes.resize(n + 1);
    p.seen_colours.resize(n + 1);
    for (size_t j = 0; j < n; ++j) {
      const uint8_t index = pgame->players[j].colour_number;
      p.seen_colours[j + 1] = game_palette[index];
      p.colour_indexes[j + 1] = index;
    }
  }
}

// Both the slot count and the real size of the vector bound the id, and an empty slot inside them
// also gives false. Whenever the result is false, out is null.
bool unit_record(int32_t unit, const typunits*& out) {
  out = nullptr;
  if (unit < 0 || unit >= pgame->unit_slot_count || static_cast<size_t>(unit) >= pgame->units.size()) return false;
  out = pgame->units[static_cast<size_t>(unit)].get();
  return out != nullptr;
}

}  // namespace

void show_frame_menu(int32_t id, int32_t sound) {
  play(sound);
  request_redraw();
  frame_menu_id = id;
  const int32_t state = current_game_state();
  switch (id) {
    case fm_newgame: case fm_options: case fm_maplist: case fm_unitset: case fm_loadgame:
      frame_prepare_hook(state, id, 0);
      break;
    case fm_plrsetup:
      command(cmd_purchase_list, purchases_reset_selection);
      frame_prepare_hook(state, fm_plrsetup, 0);
      // Copied after the prepare step, so the name box starts with the current player's name
      // whatever that step did to the text.
      setup_name_text = kv_text(current_player().name);
      break;
    // The shop is begun before its page is prepared; the list is filtered and the prices are
    // fetched only afterwards.
    case fm_shop:
      command(cmd_shop_step, shop_begin);
      frame_prepare_hook(state, fm_shop, 0);
      command(cmd_purchase_list, purchases_filter);
      command(cmd_shop_step, shop_prices);
      break;
    default:
      break;
  }
}

void show_main_menu(int32_t sound) {
  play(sound);
  frame_menu_id = fm_mainmenu;
  request_redraw();
  setup_password_text.clear();
  setup_name_text.clear();
  handover_password_text.clear();
  surrender_presses = 0;
}

// The press and palette placement state is dropped with the dialog, so that neither carries over
// to the map, and the surrender count starts again from 0.
void close_game_dialog(int32_t sound) {
  play(sound);
  command(cmd_screen, dlg_none);
  request_redraw();
  map_dirty = 1;
  press_left = 0;
  palette_placing = 0;
  surrender_presses = 0;
}

std::string password_digest(const std::string& password) {
  md5_digest digest;
  md5_string(digest, password);
  return md5_hex(digest);
}

namespace {

constexpr int16_t computer_player = 2;  // plrtyp::kind

// No player after this one sets up at this device: computer players pass
// their set-up inside the core, so the front end never sees it end.
bool last_to_set_up(int32_t player) {
  // With four players and player 1, records 2 and 3 are checked; for player 3 the loop is empty
  // and the answer is true.
  for (int32_t j = player + 1; j < std::min(pgame->player_count, max_players); ++j)
    if (pgame->players[static_cast<size_t>(j)].kind != computer_player) return false;
  return true;
}

// The loaded turn goes on in play once its own player's password is given.
bool resume_loaded_turn() {
  // A mismatch returns before anything is changed: resume_password stays set, so the next try
  // comes here again.
  if (password_digest(handover_password_text) != kv_text(current_player().password_digest)) return false;
  resume_password = 0;
  pgame->game_state = gs_play;
  pmenus->status_line = msgutyp{};  // the handover writes the turn's line afresh
  return true;
}

}  // namespace

void accept_turn_password() {
  const bool ok = resume_password ? resume_loaded_turn() : core_next_turn(handover_password_text.c_str());
  // landings_too_close tells the two kinds of refusal apart. When it is clear, the password was
  // wrong and the page stays, with the typed text emptied; when it is set, its own warning is
  // shown and the handover continues below.
  if (!ok && !psysrec->landings_too_close) {
    show_main_menu(-1);
    ShowErrorBox(lang("warn-wrong-pass"), lang("warning"));
    return;
  }
  if (psysrec->landings_too_close) {
    ShowErrorBox(lang("warn-loading-intersection"), lang("warning"));
    // Left set, the flag would let the next wrong password through the test above.
    psysrec->landings_too_close = 0;
  }
  show_main_menu(-1);
  // Built after the handover because the name contains the turn and the player now on the move.
  save_name_text = make_save_name();
  plrtyp& p = current_player();
  // A zoom of 0 or one beyond the map's limit becomes the largest zoom before the view is applied.
  if (p.zoom == 0 || p.zoom > mapview.max_zoom) p.zoom = static_cast<float>(mapview.max_zoom);
  show_player_view(p);
  if (p.setup_pending) show_frame_menu(fm_plrsetup, -1);
  // Runs once nobody human is left to set up, since the colours copied here are the ones chosen
  // during set-up.
  if (!p.setup_pending && !p.landed && last_to_set_up(pgame->current_player)) share_player_colours();
  request_redraw();
  utinfo_dirty = map_dirty = units_dirty = minimap_dirty = 1;
}

namespace {

// A refused end of turn that only set units walking says so, once: a
// second refusal finds the line already saying it.
void say_units_still_moving() {
  if (pgame->game_state != gs_play || !pgame->waiting_for_moves) return;
  const std::string text = lang("msg-units-moving");
  const msgutyp& line = pmenus->status_line;
  // Only the end is compared, so the line may carry something in front of the message and still
  // count as saying it.
  if (line.shown && line.text.ends_with(text)) return;
  core_status_message(text.c_str(), 0);
}

}  // namespace

void end_turn_from_map() {
  core_do_command(cmd_end_turn, 0, 0, 0, 0);
  say_units_still_moving();
  // The player is looked up after the command: if the turn passed on, this is the new player's
  // view.
  show_player_view(current_player());
  show_main_menu(-1);
}

bool save_game_as(const std::string& name) {
  request_redraw();
  const std::string safe = sanitize_save_name(name);
  if (safe.empty()) {
    ShowErrorBox(lang("err-save-name"), lang("err"));
    return false;
  }
  // A loaded turn waiting for its password is saved as the turn in play it is,
  // not as a handover that would pass it to the next player.
  const int32_t state = pgame->game_state;
  if (resume_password) pgame->game_state = gs_play;
  const bool saved = core_save_game(safe.c_str());
  // Put back before the result is tested, so a failed save leaves the state as it was too.
  pgame->game_state = state;
  if (!saved) {
    ShowErrorBox(lang("err-save-failed") + " " + safe, lang("err"));
    return false;
  }
  PlayLoadSnd(snd_checkbox);
  return true;
}

std::string make_save_name() {
  // Without players the modulo below would divide by zero, so the game name stands alone.
  if (pgame->player_count <= 0) return sanitize_save_name(kv_text(pgame->game_name));
  const auto p = static_cast<size_t>(pgame->current_player % pgame->player_count) % max_players;
  // Game "Duel", turn 7 and a player shown as "Annabel" give "Duel_7_Ann" before sanitizing.
  return sanitize_save_name(kv_text(pgame->game_name) + "_" + int_to_str(pgame->turn) + "_" +
                            name_prefix(pgame->players[p]));
}

void make_default_game_name() {
  std::string name;
  const int32_t n = std::clamp(pgame->player_count, 0, max_players);
  for (int32_t i = 0; i < n; ++i) {
    name += name_prefix(pgame->players[static_cast<size_t>(i)]);
    // No separator follows the last name: two players give "Ann_Bob".
    if (i + 1 < n) name += "_";
  }
  kv_assign(pgame->game_name, name);
  if (gamename_inputbox && gamename_inputbox->text) *gamename_inputbox->text = kv_text(pgame->game_name);
}

void name_box_changed(pinputbox_type box) {
  if (box == nullptr) return;
  if (box->user == 0 && box->text) {
    kv_assign(pgame->game_name, *box->text);
  } else if (box->user == 1) {
    // The name comes from cur_player_name, not from the box text. The default game name is made of
    // player names, so it is rebuilt and replaces a game name typed earlier.
    kv_assign(current_player().name, cur_player_name);
    make_default_game_name();
  }
}

void theme_box_changed(pinputbox_type) {}

void apply_screen_size(int32_t, int32_t) {
  const int32_t w = str_to_int(screen_w_text);
  const int32_t h = str_to_int(screen_h_text);
  int32_t desk_w = 0, desk_h = 0;
  ui_hooks.desktop_size(desk_w, desk_h);
  if (w < min_screen_width || h < min_screen_height || w > desk_w || h > desk_h) {
    ShowErrorBox(lang("err-screen-size") + " " + int_to_str(desk_w) + " x " + int_to_str(desk_h), lang("err"));
    screen_w_text = int_to_str(screen_width);
    screen_h_text = int_to_str(screen_height);
    return;
  }
  screen_width = w;
  screen_height = h;
  // The full-screen choice is taken over only together with an accepted size; a refused size
  // returns above and leaves it pending.
  fullscreen = fullscreen_edit;
  ResetProg();
}

bool VKE_UnitOnMap(int32_t unit) {
  const typunits* u = nullptr;
  return unit_record(unit, u) && u->alive && !u->stored;
}

uint8_t VKE_UnitExists(int32_t unit) {
  const typunits* u = nullptr;
  return unit_record(unit, u) ? u->alive : 0;
}

void install_screen_helpers() {
  gui_origin_hook = frame_origin;
  fe_hooks.close_game_dialog = close_game_dialog;
}
