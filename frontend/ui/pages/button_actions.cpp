/*
 * Turns the action numbers of buttons, check boxes and scroll boxes into front-end state changes
 * and core commands. The widget callbacks lead to ButtonAction, which looks the number up in the
 * actions table and runs the function found there. OK and Back end in MenuOK and MenuBack, which
 * branch on the game state and then on the frame menu or dialog on show. The functions work on the
 * shared game, menu and system records, and those that change what a page shows call PrepareScreen
 * for it afterwards.
 */
#include "frontend/ui/pages/button_actions.h"

#include <algorithm>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/unit_flags.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/ui/pages/game_start.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/ui_hooks.h"

namespace {

constexpr const char* exit_save_name = "Last_before_exit";

void command(int32_t code, int32_t a = 0, int32_t b = 0, int32_t c = 0) { core_do_command(code, a, b, c, 0); }
std::string lang(const char* key) { return LangStr(key); }
void refresh_saves() { PrepareScreen(gs_none, fm_loadgame, 0); }
// pmenus must be set before this is called, since the reference is taken without a test.
menusrec& shared_menus() { return *pmenus; }

// Actions 0, 2, 3 and 5 have a page each; 22, the one other number the table sends here, ends at
// the map list.
void open_page(int32_t action, int32_t) {
  const int32_t page = action == 0 ? fm_newgame : action == 2 ? fm_loadgame : action == 3 ? fm_options
                       : action == 5 ? fm_unitset : fm_maplist;
  show_frame_menu(page, -1);
}
void quit(int32_t, int32_t) { RequestExit(); }
void saves_scrolled(int32_t, int32_t) { refresh_saves(); }
void open_load_dialog(int32_t, int32_t) {
  refresh_saves();
  command(cmd_screen, dlg_saveload);
}

// Leaving a game saves it as the exit save first; a save that was not
// written keeps the player in the game, its error box on the screen.
void save_and_quit(int32_t action, int32_t) {
  // Action 928 writes two saves, the one under the typed name and then the exit save; action 13
  // writes the exit save alone.
  if (action == 928 && !save_game_as(save_name_text)) return;
  if (save_game_as(exit_save_name)) RequestExit();
}
void save_and_leave(int32_t action, int32_t) {
  // Unlike save_and_quit this writes one save only: the typed name for 929, the exit save for 14.
  if (!save_game_as(action == 929 ? save_name_text : exit_save_name)) return;
  show_main_menu(-1);
  VKE_HaltGame();
}
void ok(int32_t, int32_t) { MenuOK(-1); }
void back(int32_t, int32_t) { MenuBack(-1); }

// New game page: the count within 2..20 and the current player below it.
void players_changed(int32_t action, int32_t) {
  gametyp* g = pgame;
  if (action == 23) g->player_count = std::clamp(g->player_count, 2, max_players);
  // Lowering the count from 4 to 3 while player 3 is current makes player 2 current. The inner max
  // keeps the upper bound from going below 0, which clamp does not allow. The name is read
  // afterwards, so it belongs to the player finally chosen.
  g->current_player = std::clamp(g->current_player, 0, std::max(g->player_count - 1, 0));
  PrepareScreen(gs_none, fm_newgame, 0);
  cur_player_name = kv_text(g->players[static_cast<size_t>(g->current_player)].name);
}

void save_named(int32_t, int32_t) {
  if (save_game_as(save_name_text)) ShowErrorBox(lang("msg-game-saved"), "OK");
}
void shop_changed(int32_t, int32_t) { PrepareScreen(gs_setup, fm_shop, 0); }
void cargo_arrows(int32_t, int32_t arg) { PrepareScreen(gs_setup, fm_shop, arg); }
void offer_filter(int32_t, int32_t) { command(cmd_purchase_list, purchases_filter); }
void build_scrolled(int32_t, int32_t) { PrepareScreen(gs_play, dlg_build, 0); }

// The chosen row of the build list, -1 when it lies outside the list.
int32_t chosen_build_entry() {
  menusrec& m = shared_menus();
  // bm_row counts from the first row shown: bm_first 10 and bm_row 3 give entry 13. bm_sel keeps
  // the sum even when the result is -1.
  m.bm_sel = m.bm_first + m.bm_row;
  return m.bm_sel >= 0 && m.bm_sel < std::min(m.bm_count, bm_items_max) ? m.bm_sel : -1;
}

void line_build(int32_t, int32_t) {
  const int32_t entry = chosen_build_entry();
  // Both the list entry and the unit are checked at the time of the click, because the selection
  // may be empty or name a unit no longer alive.
  if (entry < 0 || !live_unit(first_selected())) return;
  const menusrec& m = shared_menus();
  command(cmd_line_build, first_selected(), m.bm_items[static_cast<size_t>(entry)].unit_type_index, m.bm_speed);
  request_redraw();
  map_dirty = 1;
  press_left = 0;
}

void upgrade_row(int32_t action, int32_t arg) {
  // The action number carries the row: 41 stands for row 0 and 49 for row 8.
  command(cmd_shop_step, arg, action - 41);
  PrepareScreen(gs_setup, fm_shop, 0);
}
void transfer_changed(int32_t, int32_t) { command(cmd_transfer_figures); }

void reverse_changed(int32_t, int32_t) {
  menusrec& m = shared_menus();
  typunits* u = live_unit(first_selected());
  // The row must lie inside the unit's queue and inside the fixed array behind it, as the flag is
  // written straight into the unit's record before the core is told to replan.
  if (!u || m.bq_sel < 0 || m.bq_sel >= std::min(u->queue_length, build_queue_max)) return;
  u->build_queue[static_cast<size_t>(m.bq_sel)].reverse = m.bm_reverse;
  command(cmd_queue_replan, m.bm_speed, m.bq_sel);
}

void serial_changed(int32_t, int32_t) { rename_serial_text = std::to_string(rename_serial); }

void report_scrolled(int32_t, int32_t) {
  // -1 is what reset_report_rows leaves behind: no last row is known yet, so there is no range to
  // set.
  if (report_last == -1) return;
  // Integer division rounds down to the first row of the last page: if a page held 10 rows, a last
  // row of 27 would give 20. This is the scroll box's upper limit, and the position moves back to
  // it only when it lies past the last row.
  const int32_t page = report_last / report_rows_per_page * report_rows_per_page;
  if (report_last < report_pos) report_pos = page;
  if (report_scrollbox) report_scrollbox->max_value = page;
}

void build_amount(int32_t, int32_t) { command(cmd_build_menu_update); }
void research_step(int32_t action, int32_t arg) {
  // Actions 300 to 307 give topics 0 to 7, and the arrow's code becomes a signed step: arg 1 gives
  // -1 and arg 2 gives +1.
  command(cmd_research, action - 300, 2 * arg - 3);
  PrepareScreen(gs_play, dlg_research, 0);
}

// The chosen save when it is on the shown page and in the filtered list.
savetyp* chosen_save() {
  if (save_selected < 0 || save_selected - save_list_pos >= saves_per_page) return nullptr;
  return core_get_save(save_selected);
}

void save_fetch(int32_t, int32_t) {
  if (const savetyp* s = chosen_save()) command(s->no_local_copy ? cmd_save_fetch_remote : cmd_save_fetch, save_selected);
  refresh_saves();
}
void save_upload(int32_t, int32_t) { command(cmd_save_upload, save_selected); }
void filter_set(int32_t action, int32_t) {
  psysrec->filter_flag_clear = 0;
  // Only 459 switches the filter on. 458 leaves the flag as it is, so it sends the filter command
  // only when the filter is already on.
  if (action == 459) psysrec->filter_flag_set = 1;
  if (psysrec->filter_flag_set) command(cmd_save_filter);
  refresh_saves();
}
void filter_all(int32_t, int32_t) {
  psysrec->filter_flag_set = 0;
  refresh_saves();
}

void storage_bulk(int32_t action, int32_t) {
  // The buttons stand in another order than the kinds of storage_all: 503 gives kind 3, repair,
  // and 504 gives kind 2, refuel.
  static constexpr int32_t kinds[] = {0, 1, 3, 2, 4};
  storage_all(kinds[action - 501]);
}
void colours_or_allies(int32_t action, int32_t) { command(cmd_screen, action == 601 ? dlg_colours : dlg_diplomacy); }
// Each of these two handlers clears the other option's flag, so the two scalings are not both on
// after a change.
void allscale_on(int32_t, int32_t) { up_scale = 0; }
void upscale_on(int32_t, int32_t) { all_scale = 0; }

void reset_report_rows() {
  report_pos = 0;
  report_last = -1;
  if (report_scrollbox) report_scrollbox->max_value = 0;
}
void report_filter_changed(int32_t, int32_t) { reset_report_rows(); }
void report_tab_pressed(int32_t action, int32_t) {
  const int32_t tab = action - 801;
  // Pressing the tab already open keeps its scroll position and selection.
  if (tab == report_tab) return;
  reset_report_rows();
  report_tab = tab;
  // The tabs work as radio buttons, with just the chosen one left pressed. A handle is null until
  // the widgets are built.
  for (size_t i = 0; i < report_tabs.size(); ++i)
    if (report_tabs[i]) report_tabs[i]->pressed = static_cast<int32_t>(i) == tab;
  report_selected = 0;
}

void save_and_list(int32_t, int32_t) {
  save_game_as(save_name_text);
  refresh_saves();
  command(cmd_save_upload);
}

// Three presses of the same button; any screen change starts again.
void surrender(int32_t, int32_t) {
  static constexpr const char* texts[] = {"Press 2 more times to confirm", "Press 1 more times to confirm",
                                          "You have surrendered"};
  // The text is chosen before the counter moves: counts 0 and 1 ask for two and one more presses,
  // and count 2 announces the surrender and goes on to the command below.
  ShowErrorBox(lang(texts[std::clamp(surrender_presses, 0, 2)]), lang("surrender"));
  if (surrender_presses < 2) {
    ++surrender_presses;
    return;
  }
  command(cmd_surrender);
  show_main_menu(-1);
  close_game_dialog(-1);
}

// The numbers from first to last, both included, share one function, which tells them apart by the
// action passed to it.
struct action_row {
  int32_t first, last;
  void (*act)(int32_t action, int32_t arg);
};

// The search runs from the top and the first match wins, so a new range must not overlap an
// earlier one. Functions that use the number as an index rely on their range here as the only
// check: storage_bulk has five kinds for 501 to 505, and a wider row would read past its array.
constexpr action_row actions[] = {
    {0, 0, open_page},           {2, 3, open_page},
    {4, 4, quit},                {5, 5, open_page},
    {10, 10, saves_scrolled},    {12, 12, open_load_dialog},
    {13, 13, save_and_quit},     {14, 14, save_and_leave},
    {16, 16, ok},                {22, 22, open_page},
    {23, 24, players_changed},   {28, 28, save_named},
    {33, 33, shop_changed},      {34, 34, cargo_arrows},
    {35, 35, offer_filter},      {36, 36, build_scrolled},
    {37, 37, line_build},        {41, 49, upgrade_row},
    {62, 69, transfer_changed},  {70, 70, reverse_changed},
    {80, 80, serial_changed},    {131, 131, report_scrolled},
    {201, 201, build_amount},    {300, 307, research_step},
    {456, 456, save_fetch},      {457, 457, save_upload},
    {458, 459, filter_set},      {460, 460, filter_all},
    {461, 461, saves_scrolled},  {501, 505, storage_bulk},
    {601, 602, colours_or_allies}, {700, 700, allscale_on},
    {701, 701, upscale_on},      {800, 800, report_filter_changed},
    {801, 805, report_tab_pressed}, {928, 928, save_and_quit},
    {929, 929, save_and_leave},  {930, 930, save_and_list},
    {940, 940, surrender},       {act_ok, act_ok, ok},
    {act_back, act_back, back},
};

// OK and Back.

// The save row whose load over the running game waits for a second OK; -1 none.
int32_t load_confirm_row = -1;

// Loads the chosen save. Over a game in play the first OK only asks for
// confirmation, and the game ends only once the core has found the file
// good; the entry's texts are copied before the halt rebuilds the list they
// live in.
void load_chosen_save(bool over_game) {
  const savetyp* s = core_get_save(save_selected);  // null outside the filtered list
  if (!s) return;
  // The confirmation belongs to one row: after OK on row 2, choosing row 5 and pressing OK asks
  // again.
  if (over_game && load_confirm_row != save_selected) {
    load_confirm_row = save_selected;
    ShowErrorBox(lang("Press 1 more times to confirm"), lang("gameload"));
    return;
  }
  load_confirm_row = -1;
  loading_title.clear();
  loading_lines[0].clear();
  // With no game in play, a save that has no local copy is fetched through action 456 and nothing
  // is loaded by this OK.
  if (!over_game && s->no_local_copy) {
    ButtonAction(456, 0, nullptr);
    return;
  }
  const std::string file = kv_text(s->file_name), name = kv_text(s->game_name);
  if (!over_game) VKE_HaltGame();
  InitGameLoad(file, name);
}

void ok_menus() {
  switch (frame_menu_id) {
    case fm_newgame:
      if (map_count <= 0) {
        ShowErrorBox(lang("err-no-maps") + " " + kv_text(psysrec->maps_folder), lang("err"));
        return;
      }
      loading_title.clear();
      loading_lines[0].clear();
      VKE_InitGame();
      return;
    case fm_options: show_frame_menu(fm_mainmenu, -1); return;
    case fm_maplist: show_frame_menu(fm_newgame, -1); return;
    case fm_loadgame: load_chosen_save(false); return;
    default: return;
  }
}

void ok_build() {
  const int32_t entry = chosen_build_entry();
  const typunits* u = live_unit(first_selected());
  if (entry < 0 || !u) return;
  const menusrec& m = shared_menus();
  // A unit without the structure flag gets the chosen type and speed in the command itself, while
  // the start command for a structure carries only the unit's id.
  if (!TestUnitProp(*u, flag_structure))
    command(cmd_build_here, first_selected(), m.bm_items[static_cast<size_t>(entry)].unit_type_index, m.bm_speed);
  else
    command(cmd_build_start, first_selected());
  request_redraw();
  map_dirty = 1;
  press_left = 0;
}

// A name equal to the type's display name is no name of its own.
void ok_rename() {
  typunits* u = live_unit(first_selected());
  if (u) {
    const typunitsdb* t = unit_type(u->type_index);
    // Without a known type there is no display name to compare with, and the typed text is stored
    // as it stands.
    kv_assign(u->own_name, t && rename_text == kv_view(t->display_name) ? std::string() : rename_text);
    u->serial = static_cast<int16_t>(rename_serial & 0xFFFF);
  }
  close_game_dialog(-1);
}

void ok_dialog() {
  switch (shared_menus().dialog_id) {
    case dlg_build: ok_build(); return;
    case dlg_transfer:
      command(cmd_transfer);
      close_game_dialog(-1);
      command(cmd_transfer_figures);
      return;
    case dlg_selfdestruct:
      // Only a live unit of the player to move can be marked; the dialog closes either way.
      if (typunits* u = own_selected_unit()) u->doomed = 1;
      close_game_dialog(-1);
      return;
    case dlg_rename: ok_rename(); return;
    // The dialog is not closed here, because the first OK merely asks and the same row has to be
    // confirmed by a second one.
    case dlg_saveload: load_chosen_save(true); return;
    case dlg_upgrades:
      command(cmd_shop_commit);
      close_game_dialog(-1);
      return;
    default: close_game_dialog(-1); return;
  }
}

void mark_all_dirty() {
  request_redraw();
  utinfo_dirty = map_dirty = units_dirty = minimap_dirty = 1;
}

// "Turn N." and, before the landing, the landing request on a second line.
void turn_status_line() {
  const gametyp* g = pgame;
  std::string text = lang("trnstr#") + std::to_string(g->turn) + ".";
  const plrtyp* p = player_to_move();
  // The & begins the second line of the message.
  if (p && !p->landed) text += "&" + lang("selapo") + ".";
  core_status_message(text.c_str(), 0);
}

void ok_handover() {
  accept_turn_password();
  mark_all_dirty();
  turn_status_line();
}

// The pictures of the set-up pages, loaded again when next shown.
void release_setup_pictures() {
  static constexpr int32_t frame_pictures[] = {12, 14, 19, 40, 41, 45, 46, 53};
  for (ptypspr p : picture_sprs) UnloadSprite(p);
  for (int32_t i : frame_pictures) UnloadSprite(frame_sprs[static_cast<size_t>(i)]);
  for (ptypspr p : clan_logo_sprs) UnloadSprite(p);
  for (auto& b : clan_button_sprs)
    for (ptypspr p : b) UnloadSprite(p);
}

void ok_setup() {
  plrtyp* p = player_to_move();
  if (!p) return;
  switch (frame_menu_id) {
    case fm_clansel:
      command(cmd_clan, p->clan);
      // A player with no credits has nothing to spend, so the shop is skipped and the set-up ends
      // with the password step.
      if (p->credits == 0) {
        show_main_menu(-1);
        accept_turn_password();
      } else {
        show_frame_menu(fm_shop, -1);
      }
      return;
    case fm_plrsetup: {
      show_frame_menu(fm_clansel, -1);
      kv_assign(p->name, setup_name_text);
      // The player's record receives the digest, not the typed password, and the text is cleared
      // right after so that it does not linger in the input field.
      kv_assign(p->password_digest, password_digest(setup_password_text));
      setup_password_text.clear();
      BuildPlayerColorMaps();
      return;
    }
    case fm_shop:
      command(cmd_shop_commit);
      release_setup_pictures();
      show_main_menu(-1);
      accept_turn_password();
      mark_all_dirty();
      turn_status_line();
      return;
    default: return;
  }
}

void back_menus() {
  if (frame_menu_id == fm_maplist || frame_menu_id == fm_unitset)
    show_frame_menu(fm_newgame, -1);
  else
    show_main_menu(-1);
}

void back_setup() {
  switch (frame_menu_id) {
    case fm_clansel: show_frame_menu(fm_plrsetup, -1); return;
    case fm_plrsetup:
      // Player set-up has no earlier set-up page to return to, so Back gives up the game itself.
      show_main_menu(-1);
      VKE_HaltGame();
      return;
    case fm_shop:
      command(cmd_shop_cancel);
      show_frame_menu(fm_clansel, -1);
      return;
    default: return;
  }
}

// A sound of -1 means silence; other values are narrowed to 8 bits.
void play(int32_t sound) {
  if (sound != -1) ui_hooks.play_sound(static_cast<uint8_t>(sound));
}

}  // namespace

// The sound comes first in every state, even when the OK is then refused or the state has no case.
void MenuOK(int32_t sound) {
  play(sound);
  switch (current_game_state()) {
    case gs_none: ok_menus(); return;
    case gs_play: ok_dialog(); return;
    case gs_handover: ok_handover(); return;
    case gs_setup: ok_setup(); return;
    default: return;
  }
}

void MenuBack(int32_t sound) {
  play(sound);
  switch (current_game_state()) {
    case gs_none: back_menus(); return;
    case gs_play:
      // Steps made in the upgrades dialog stay open until cmd_shop_commit, so Back cancels them
      // before the dialog closes. The handover state has no case: Back gives just the sound there.
      if (shared_menus().dialog_id == dlg_upgrades) command(cmd_shop_cancel);
      close_game_dialog(-1);
      return;
    case gs_setup: back_setup(); return;
    default: return;
  }
}

void forget_load_confirmation() { load_confirm_row = -1; }

void ButtonAction(int32_t action, int32_t arg, void*) {
  for (const action_row& r : actions)
    if (action >= r.first && action <= r.last) {
      r.act(action, arg);
      return;
    }
}

// For all three callbacks the widget's user value is the action number. The argument is the click
// code, the check box state as 1 or 0, or the scroll direction.
void button_clicked(int32_t user, int32_t code) { ButtonAction(user, code, nullptr); }
void checkbox_changed(int32_t user, bool value) { ButtonAction(user, value ? 1 : 0, nullptr); }
void scrollbox_changed(int32_t user, int32_t direction) { ButtonAction(user, direction, nullptr); }

void storage_all(int32_t kind) {
  const int32_t holder = first_selected();
  // Unloading is a single command for the whole holder and closes the dialog; the other kinds send
  // one command for each unit carried.
  if (kind == 0) {
    command(cmd_unload_all, holder);
    close_game_dialog(-1);
    return;
  }
  // Entry 0 only fills the place of kind 0, which has already returned.
  static constexpr int32_t codes[] = {0, cmd_reload, cmd_refuel, cmd_repair, cmd_upgrade};
  if (kind < 1 || kind > 4 || !live_unit(holder)) return;
  // The live holder was found through pgame, so g is not null here.
  const gametyp* g = pgame;
  for (int32_t id = 0; id < static_cast<int32_t>(g->units.size()); ++id) {
    const typunits* u = live_unit(id);
    // Being stored is not enough: the carrier must be this holder, or units inside other carriers
    // would be served too.
    if (u && u->stored && u->carrier == holder) command(codes[kind], holder, id);
  }
}

void ScreenChanged(int32_t dialog_id) {
  // A pending load confirmation does not survive a change of dialog, so the next OK on that save
  // asks again.
  forget_load_confirmation();
  if (dialog_id == dlg_research) PrepareScreen(gs_play, dlg_research, 0);
  if (dialog_id == dlg_upgrades) PrepareScreen(gs_setup, fm_shop, 0);
  if (dialog_id != dlg_reports) return;
  // With nothing selected the reports start from the top, except that tab 3 keeps its scroll
  // position.
  if (first_selected() == -1) {
    if (report_tab != 3) report_pos = 0;
    report_selected = 0;
  } else {
    report_selected = 1;
  }
}

void SaveFilterChanged(pinputbox_type box) {
  // Input boxes whose user value is not 9 leave the saves list alone.
  if (box && box->user == 9) refresh_saves();
}

void install_button_actions() {
  // Must run before anything calls PrepareScreen through fe_hooks.
  fe_hooks.PrepareScreen = PrepareScreen;
}
