/*
 * Creates the widgets of the in-game dialogs, the map's two buttons and the handover page. Each
 * builder picks a page_set, sets a background where there is one, and passes rows of positions,
 * text keys and action ids to the small add helpers. Widgets are tied straight to fields of the
 * game and menus records or to shared page variables, so those must stay in place as long as the
 * widgets do. Clicks and changes go out through the callbacks of button_actions, and the widgets
 * that other code must reach later are kept in shared handles.
 */
#include "frontend/ui/pages/page_dialogs.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/map_window.h"

namespace {

// Codes for how a label lies against its x position.
constexpr int32_t align_left = 0, align_centre = 1, align_right = 2;
// The label painter draws no text for this code.
constexpr int32_t align_hidden = 3;
constexpr int32_t entry_width = 170;

// Frame pictures used as dialog backgrounds.
constexpr int32_t pic_stats = 23, pic_xfer = 30, pic_prefs = 45,
                  pic_selfdstr = 47, pic_allocfrm = 48, pic_rsrchpic = 54, pic_reprtpic = 60;

// The game states and page ids a widget is shown in.
struct page_set {
  byteset modes, pages;
};

// Dialog ids count only while the game is in play, so such a widget stays off the menu pages even
// where the numbers coincide.
page_set in_dialog(uint8_t id) { return {byteset_of({gs_play}), byteset_of({id})}; }
// The page id is the main menu's; the game state is what tells the two pages apart.
const page_set handover_page{byteset_of({gs_handover}), byteset_of({fm_mainmenu})};

// One button as a table row: position, picture strip, text styles for the raised and pressed
// state, caption key and the action id it reports.
struct button_row {
  int32_t x, y, strip, style_up, style_down;
  const char* key;
  int32_t action;
  bool fixed_text = false;  // the caption is the key itself, never translated
};

struct label_row {
  int32_t x, y, align, style;
  const char* key;
};

std::string text_of(const char* key) { return LangStr(key); }

// The action id travels as the button's user value, which button_clicked hands on. An untranslated
// caption is used for texts such as OK that have no language key.
pbutton_type add_button(const page_set& at, const button_row& r) {
  return new_button_st(at.modes, at.pages, r.x, r.y, r.strip, r.style_up, r.style_down,
                       r.fixed_text ? std::string(r.key) : text_of(r.key), button_clicked, r.action);
}

void add_buttons(const page_set& at, std::span<const button_row> rows) {
  for (const button_row& r : rows) add_button(at, r);
}

plabel_type add_label(const page_set& at, const label_row& r) {
  return new_label_st(at.modes, at.pages, r.x, r.y, r.align, r.style, text_of(r.key));
}

void add_labels(const page_set& at, std::span<const label_row> rows) {
  for (const label_row& r : rows) add_label(at, r);
}

// Arrows that step value by step within lo .. hi; the decreasing one first.
struct arrows_row {
  int32_t down_x, down_y, up_x, up_y, strip, kind, step, lo, hi;
};

// The box holds on to value, as add_area reads the pointer back from it. It must therefore point
// to something that outlives the widget, not to a local.
pscrollbox_type add_arrows(const page_set& at, const arrows_row& r, int32_t* value, int32_t action) {
  return new_scrollbox(at.modes, at.pages, r.strip, r.kind, r.down_x, r.down_y, r.up_x, r.up_y,
                       r.step, r.lo, r.hi, value, scrollbox_changed, action);
}

// An invisible wheel and drag area sharing the value and range of its arrows.
struct area_row {
  int32_t mode, x, y, w, h, step;
};

// The arrows are read for their range and value, so they have to be created first and must not be
// null.
pscrollarea_type add_area(const page_set& at, const area_row& r, pscrollbox_type arrows,
                          int32_t action) {
  return new_scrollarea(at.modes, at.pages, r.mode, r.x, r.y, r.w, r.h, r.step, arrows->min_value,
                        arrows->max_value, arrows->value, scrollbox_changed, action, arrows);
}

pinputbox_type add_entry(const page_set& at, int32_t x, int32_t y, std::string* text) {
  return new_inputbox(at.modes, at.pages, x, y, entry_width, 0, text, nullptr, 0, "");
}

// Throwing here stops the build before the first dialog widget exists, instead of letting builders
// bind widgets to a null record.
gametyp& game_record() {
  gametyp* game = pgame;
  if (!game) throw std::runtime_error("no game record");
  return *game;
}

menusrec& menus_record() {
  menusrec* menus = pmenus;
  if (!menus) throw std::runtime_error("no menus record");
  return *menus;
}

// Runs before the builders assign these variables, so it is the variables that are registered, not
// the widgets about to be made. Plain buttons that nothing refers to later have no entry.
void register_handles() {
  register_gui_handle(colors_button);
  register_gui_handle(allies_button);
  register_gui_handle(build_scrollbox1);
  register_gui_handle(build_scrollbox2);
  register_gui_handle(build_scrollbox3);
  register_gui_handle(build_path_button);
  register_gui_handle(build_reverse_check);
  register_gui_handle(build_reverse_label);
  register_gui_handle(build_textbox);
  for (auto& h : transfer_scrollbox) register_gui_handle(h);
  for (auto& h : transfer_scrollarea) register_gui_handle(h);
  register_gui_handle(storage_scrollbox);
  for (auto& h : research_scrollboxes) register_gui_handle(h);
  for (auto& h : report_tabs) register_gui_handle(h);
  register_gui_handle(report_scrollbox);
  for (auto& row : diplo_checks)
    for (auto& h : row) register_gui_handle(h);
  for (auto& row : diplo_labels)
    for (auto& h : row) register_gui_handle(h);
  for (auto& row : diplo_status)
    for (auto& h : row) register_gui_handle(h);
  register_gui_handle(pass_inputbox);
}

void build_map_buttons() {
  // dlg_none is the map with no dialog open over it.
  const page_set at = in_dialog(dlg_none);
  const int32_t w = screen_width;
  // Both buttons are placed from the right edge: at a width of 1024 they stand at 572 and 472.
  // They move with a new width only after a rebuild.
  colors_button = add_button(at, {w - 452, 0, 20, 0, 5, "gm-colors", 601});
  allies_button = add_button(at, {w - 552, 0, 20, 0, 5, "gm-allies", 602});
  // Fresh buttons are matched at once to the frame's present state, so a rebuild with the frame
  // hidden does not bring them back.
  enable_map_buttons(!frame_hidden);
}

void build_game_menu() {
  screen_bg[gs_play][dlg_gamemenu] = pic_mesbrd;
  const page_set at = in_dialog(dlg_gamemenu);
  add_label(at, {70, 17, align_left, 3, "saveload"});
  add_entry(at, 15, 75, &save_name_text);
  // The back button here reports act_ok, not act_back, because this menu has no separate cancel.
  static constexpr button_row buttons[] = {
      {210, 75, strip_mid_button, 0, 5, "mm-save", 28},     {50, 120, strip_long_button, 0, 5, "surrender", 940},
      {40, 200, strip_toggle_button, 17, 18, "saveld", 12},    {95, 200, strip_toggle_button, 17, 18, "mm-cexit", 13},
      {150, 200, strip_toggle_button, 17, 18, "mm-exit", 14},  {205, 200, strip_toggle_button, 17, 18, "back", act_ok},
  };
  add_buttons(at, buttons);
}

void build_build_dialog(menusrec& m) {
  const page_set at = in_dialog(dlg_build);
  add_label(at, {405, 13, align_centre, 3, "build"});
  // Without a callback the box works on show_description alone and no action is run when it
  // changes.
  new_checkbox(at.modes, at.pages, 291, 264, strip_checkbox, nullptr, &show_description, nullptr, 0);
  add_label(at, {287, 268, align_right, 7, "u-description"});
  static constexpr button_row buttons[] = {
      {292, 453, strip_mid_button, 7, 5, "cancel", act_back},
      {398, 453, strip_small_button, 7, 5, "OK", act_ok, true},
  };
  add_buttons(at, buttons);
  // The upper limit of 1000 is provisional for both lists; prepare_build sets the real last page
  // from the number of entries. Arrows and wheel area move by a full page and share action 36, so
  // either way of scrolling is handled alike.
  build_scrollbox1 = add_arrows(at, {471, 441, 491, 441, strip_vertical_arrows, 0, build_item_page, 0, 1000}, &m.bm_first, 36);
  build_scrollbox2 = add_arrows(at, {328, 293, 348, 293, strip_vertical_arrows, 0, build_queue_page, 0, 1000}, &m.bq_first, 36);
  add_area(at, {-1, 470, 80, 160, 300, build_item_page}, build_scrollbox1, 36);
  add_area(at, {-1, 340, 30, 150, 200, build_queue_page}, build_scrollbox2, 36);
  build_path_button = add_button(at, {330, 428, strip_mid_button, 7, 5, "path", 37});
  build_reverse_check = new_checkbox(at.modes, at.pages, 445, 322, strip_checkbox, nullptr, &m.bm_reverse,
                                     checkbox_changed, 70);
  build_reverse_label = add_label(at, {440, 323, align_right, 7, "fbld-reverse"});
  // The text box shows build_amount_text while the arrows below change bm_job, a separate number.
  // Action 201 is the signal that the number has moved.
  build_textbox = new_textbox(at.modes, at.pages, 376, 300, 40, true, 2, &build_amount_text, "");
  build_scrollbox3 = add_arrows(at, {347, 300, 322, 300, strip_big_vertical_arrows, 1, 1, 0, 60}, &m.bm_job, 201);
}

// The fuel row exists only when units use fuel and may pass it on.
void build_transfer_dialog(const gametyp& g, menusrec& m) {
  screen_bg[gs_play][dlg_transfer] = pic_xfer;
  const page_set at = in_dialog(dlg_transfer);
  static constexpr button_row buttons[] = {
      {77, 237, strip_mid_button, 7, 5, "cancel", act_back},
      {165, 237, strip_mid_button, 7, 5, "OK", act_ok, true},
  };
  add_buttons(at, buttons);
  // The rules are read while building, so a change to either fuel rule shows only after the
  // widgets are rebuilt.
  const bool fuel_row = g.rules.fuel != 0 && g.rules.fuel_transfer != 0;
  for (int32_t i = 0; i < transfer_rows; ++i) {
    // Leaving the loop also drops any row after this one, so fuel has to remain the last transfer
    // row.
    if (i == transfer_fuel_row && !fuel_row) break;
    const auto row = static_cast<size_t>(i);
    const int32_t y = 89 + 37 * i;
    // Row 2 has its arrows at y 163 and its drag area from y 160. Both work on the same amount and
    // report the same id, 62 plus the row, so dragging in steps of 5 and clicking in steps of 1
    // end in the same handler.
    transfer_scrollbox[row] =
        add_arrows(at, {17, y, 278, y, 30, 1, 1, 0, 1000}, &m.gm3_amount[row], 62 + i);
    transfer_scrollarea[row] =
        add_area(at, {2, 44, 86 + 37 * i, 224, 20, 5}, transfer_scrollbox[row], 62 + i);
  }
}

void build_storage_dialog(menusrec& m) {
  const page_set at = in_dialog(dlg_storage);
  static constexpr label_row labels[] = {
      {586, 56, align_centre, 4, "materials"}, {526, 56, align_centre, 4, "fuels"},
      {586, 70, align_centre, 4, "incompl"},   {526, 70, align_centre, 4, "incompl"},
  };
  add_labels(at, labels);
  add_button(at, {511, 388, strip_big_button, 0, 5, "back", act_back});
  for (int32_t i = 0; i < 5; ++i) {
    // One key a button: "depotutil0" .. "depotutil4".
    const std::string caption = text_of(("depotutil" + std::to_string(i)).c_str());
    // The five buttons report 501 to 505 from top to bottom, 25 pixels apart. The key's number and
    // the action id grow together, so reordering captions alone would mismatch them.
    new_button_st(at.modes, at.pages, 511, 257 + 25 * i, strip_big_button, 0, 5, caption, button_clicked, 501 + i);
  }
  storage_scrollbox = add_arrows(at, {505, 461, 531, 461, strip_big_vertical_arrows, 0, 1, 0, 2}, &m.gm4_scroll, 39);
}

void build_selfdestruct_dialog() {
  screen_bg[gs_play][dlg_selfdestruct] = pic_selfdstr;
  static constexpr button_row buttons[] = {
      {89, 14, strip_mid_button, 7, 5, "boom", act_ok},
      {89, 45, strip_mid_button, 7, 5, "cancel", act_back},
  };
  add_buttons(in_dialog(dlg_selfdestruct), buttons);
}

void build_research_dialog() {
  screen_bg[gs_play][dlg_research] = pic_rsrchpic;
  const page_set at = in_dialog(dlg_research);
  add_label(at, {176, 22, align_centre, 3, "rsrchfrm"});
  static constexpr button_row buttons[] = {
      {200, 297, strip_mid_button, 7, 5, "done", act_ok},
      {90, 297, strip_mid_button, 7, 5, "cancel", act_back},
  };
  add_buttons(at, buttons);
  static constexpr label_row headings[] = {
      {80, 48, align_hidden, 7, "labs"},
      {215, 48, align_hidden, 7, "topics"},
      {310, 48, align_hidden, 7, "turns"},
  };
  add_labels(at, headings);
  // The place in this list is the topic index: row k is paired with the arrows for
  // research_alloc[k], which prepare_research fills from working_centres[k]. Changing the order
  // here alone would put the wrong name beside a topic.
  static constexpr const char* topics[] = {"attack", "shots", "range", "armor",
                                           "hits",   "speed", "scan",  "cost"};
  for (int32_t k = 0; k < 8; ++k) add_label(at, {180, 74 + 28 * k, align_left, 7, topics[k]});
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t y = 70 + 28 * i;
    // The range 0 to 100 holds until prepare_research narrows it to one centre either way. It also
    // refreshes the bound number from the player's working centres. The ids run from 300 to 307.
    research_scrollboxes[static_cast<size_t>(i)] = add_arrows(
        at, {73, y, 142, y, 30, 1, 1, 0, 100}, &research_alloc[static_cast<size_t>(i)], 300 + i);
  }
}

void build_allocation_dialog() {
  screen_bg[gs_play][dlg_allocation] = pic_allocfrm;
  const page_set at = in_dialog(dlg_allocation);
  add_label(at, {320, 13, align_centre, 3, "allocfrm"});
  add_button(at, {496, 428, strip_fat_button, 7, 5, "done", act_ok});
  // Three blocks of three labels, for raw material, fuel and gold, each followed by its usage and
  // its reserve.
  static constexpr label_row labels[] = {
      {81, 81, align_centre, 3, "raw"},   {81, 119, align_centre, 3, "usage"},
      {81, 155, align_centre, 3, "reserve"}, {81, 202, align_centre, 3, "fuel"},
      {81, 239, align_centre, 3, "usage"}, {81, 275, align_centre, 3, "reserve"},
      {81, 322, align_centre, 3, "gold"},  {81, 359, align_centre, 3, "usage"},
      {81, 397, align_centre, 3, "reserve"},
  };
  add_labels(at, labels);
}

void build_unitinfo_dialog() {
  screen_bg[gs_play][dlg_unitinfo] = pic_stats;
  const page_set at = in_dialog(dlg_unitinfo);
  add_label(at, {363, 13, align_left, 3, "info"});
  add_button(at, {484, 453, strip_small_button, 7, 5, "OK", act_ok, true});
}

// One report filter: its caption and the box beside it.
void add_report_filter(const page_set& at, int32_t y, const char* key, uint8_t& value) {
  // All the filter boxes report the same id, 800, so a handler learns which one changed only from
  // report_filters itself. The box sits 4 pixels above the caption's y to line up with the text.
  add_label(at, {517, y, align_left, 7, key});
  new_checkbox(at.modes, at.pages, 496, y - 4, strip_checkbox, nullptr, &value, checkbox_changed, 800);
}

void build_reports_dialog() {
  screen_bg[gs_play][dlg_reports] = pic_reprtpic;
  const page_set at = in_dialog(dlg_reports);
  add_label(at, {532, 18, align_left, 3, "rp-title"});
  add_button(at, {509, 398, strip_big_button, 7, 5, "OK", act_ok, true});
  // The tabs are created with a fixed dash as caption and get their real texts in the loop below.
  // Their ids start at 801, next to the filters' 800.
  for (int32_t i = 0; i < report_tab_count; ++i)
    report_tabs[static_cast<size_t>(i)] =
        add_button(at, {509, 51 + 29 * i, 20, 7, 5, "-", 801 + i, true});
  static constexpr const char* tab_keys[] = {"rp-units", "rp-casualties", "rp-score",
                                             "rp-messages", "rp-enemy"};
  // The list needs a key for each of the report_tab_count tabs, or this loop would read past its
  // end.
  for (int32_t i = 0; i < report_tab_count; ++i)
    report_tabs[static_cast<size_t>(i)]->caption = text_of(tab_keys[i]);
  // The list moves 8 entries a step, and the wheel area below uses the same step and action so
  // that both stay on the same positions.
  report_scrollbox = add_arrows(at, {487, 426, 516, 426, strip_big_vertical_arrows, 0, 8, 0, 1000}, &report_pos, 131);
  add_area(at, {-1, 0, 10, 500, 400, 8}, report_scrollbox, 131);
  add_label(at, {497, 209, align_left, 7, "rp-including"});
  // Air, ground, sea, buildings and engineering: every unit is included again.
  static constexpr int32_t including[] = {0, 1, 2, 3, 8};
  static constexpr const char* including_keys[] = {"rp-air", "rp-ground", "rp-sea",
                                                   "rp-buildings", "rp-engineering"};
  for (size_t k = 0; k < std::size(including); ++k)
    add_report_filter(at, 222 + 18 * static_cast<int32_t>(k), including_keys[k],
                      report_filters[static_cast<size_t>(including[k])]);
  // Slots 0 to 3 and 8 are switched on at each build. Slots 4 to 7, which belong to the filter
  // boxes below, keep their values across a rebuild.
  std::fill(report_filters.begin(), report_filters.begin() + 4, uint8_t{1});
  report_filters[8] = 1;
  add_label(at, {497, 310, align_left, 7, "rp-filter"});
  // These keys fill slots 4 to 7 in this order, between the included groups 0 to 3 and 8.
  static constexpr const char* filter_keys[] = {"rp-builder", "rp-attacker", "rp-damaged",
                                                "rp-stealth"};
  for (size_t k = 0; k < std::size(filter_keys); ++k)
    add_report_filter(at, 326 + 18 * static_cast<int32_t>(k), filter_keys[k], report_filters[4 + k]);
}

void build_rename_dialog() {
  screen_bg[gs_play][dlg_rename] = pic_mesbrd;
  const page_set at = in_dialog(dlg_rename);
  add_label(at, {150, 37, align_centre, 3, "rn-title"});
  add_entry(at, 60, 80, &rename_text);
  // The serial is held twice: as the text shown here and as the number the arrows step from 0 to
  // 999. Action 80 tells the handler that the number has changed.
  new_textbox(at.modes, at.pages, 60, 110, 40, true, 2, &rename_serial_text, "");
  add_arrows(at, {140, 109, 115, 109, strip_big_vertical_arrows, 1, 1, 0, 999}, &rename_serial, 80);
  static constexpr button_row buttons[] = {
      {60, 180, strip_mid_button, 7, 5, "cancel", act_back},
      {165, 180, strip_mid_button, 7, 5, "OK", act_ok, true},
  };
  add_buttons(at, buttons);
}

// Clan information, colours and diplomacy share the picture and the OK button.
void build_prefs_dialogs() {
  // The three dialogs differ only in id at this point, so each gets its own button at the same
  // place.
  for (uint8_t id : {dlg_claninfo, dlg_colours, dlg_diplomacy}) {
    screen_bg[gs_play][id] = pic_prefs;
    add_button(in_dialog(id), {165, 380, strip_mid_button, 7, 5, "OK", act_ok, true});
  }
}

// One grid per player, all at the same place; the painter shows the current
// player's. A count a damaged save carries is held to the player table.
void build_diplomacy_grid(gametyp& g) {
  // The first index is the player who looks, the second the one looked at. The row counter skips
  // the player's own entry, so no gap appears: of three players, player 1 sees player 0 at y 70
  // and player 2 at y 95. The number of grids is fixed at build time, so a changed player count
  // needs a rebuild.
  const page_set at = in_dialog(dlg_diplomacy);
  const int32_t count = std::clamp(g.player_count, 0, max_players);
  const std::string enemy = text_of("Enemy");
  for (int32_t a = 0; a < count; ++a) {
    const auto pa = static_cast<size_t>(a);
    int32_t r = 0;
    for (int32_t b = 0; b < count; ++b) {
      if (b == a) continue;
      const auto pb = static_cast<size_t>(b);
      const int32_t y = 70 + 25 * r;
      // The box is bound straight to the player's alliance entry in the game record, with no
      // callback, so ticking it takes effect there without waiting for OK.
      diplo_checks[pa][pb] = new_checkbox(at.modes, at.pages, 20, y, strip_checkbox, nullptr,
                                          &g.players[pa].alliances[pb], nullptr, 0);
      diplo_labels[pa][pb] = new_label_st(at.modes, at.pages, 45, y + 3, align_left, 0,
                                          kv_text(g.players[pb].name));
      // The status text starts as the enemy caption whatever the alliance entry holds, and its
      // handle is kept so that the caption can be replaced later.
      diplo_status[pa][pb] = new_label_st(at.modes, at.pages, 300, y + 3, align_centre, 2, enemy);
      ++r;
    }
  }
}

void build_handover_page() {
  screen_bg[gs_handover][fm_mainmenu] = screen_bg_panel;
  const page_set& at = handover_page;
  add_label(at, {300, 12, align_centre, 3, "endoturn"});
  pass_inputbox = add_entry(at, 214, 47, &handover_password_text);
  // add_entry makes plain entries, so the password mark is set afterwards on this one alone.
  pass_inputbox->password = true;
  // The same text as in the game menu's save entry, so a name typed in one place appears in the
  // other.
  add_entry(at, 214, 77, &save_name_text);
  // Exit and cancel-exit reuse ids 14 and 13 of the game menu, so both places lead to the same
  // handling.
  static constexpr button_row buttons[] = {
      {25, 36, strip_thin_long_button, 0, 5, "mm-next-player-long", act_ok},
      {25, 58, strip_thin_long_button, 0, 5, "mm-exit-long", 14},
      {25, 80, strip_thin_long_button, 0, 5, "mm-cexit-long", 13},
      {415, 36, strip_thin_long_button, 0, 5, "mm-save-close", 928},
      {415, 58, strip_thin_long_button, 0, 5, "mm-save-menu", 929},
      {415, 80, strip_thin_long_button, 0, 5, "mm-save-upload", 930},
  };
  add_buttons(at, buttons);
}

}  // namespace

void enable_map_buttons(bool frame_shown) {
  // The handles may still be null when the frame is toggled before the first build.
  for (pbutton_type b : {colors_button, allies_button})
    if (b) b->enabled = frame_shown;
}

void build_dialog_widgets() {
  // Both records are fetched first, so a missing one throws before anything is registered or
  // created. Handles are registered next, ahead of the builders that fill them.
  gametyp& g = game_record();
  menusrec& m = menus_record();
  register_handles();
  build_map_buttons();
  build_game_menu();
  build_build_dialog(m);
  build_transfer_dialog(g, m);
  build_storage_dialog(m);
  build_selfdestruct_dialog();
  build_research_dialog();
  build_allocation_dialog();
  build_unitinfo_dialog();
  build_reports_dialog();
  build_rename_dialog();
  build_prefs_dialogs();
  build_diplomacy_grid(g);
  build_handover_page();
}
