/*
 * Lays out the new game page and the unit set page and binds their widgets straight to fields of
 * the game and system records. build_newgame_pages checks that both records exist, registers the
 * two shared handles and then runs one builder per page; the new game builder goes on to fill its
 * boxes one after another. Small helpers turn grid columns and rows into pixel positions. Because
 * the widgets keep pointers into the records, the records must stay at the same address for as
 * long as the widgets are in use.
 */
#include "frontend/ui/pages/page_newgame.h"

#include <algorithm>
#include <stdexcept>

#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/ui/widgets/widget_input.h"

// Null until the new game page is built, so code that runs earlier must not follow either handle.
pscrollbox_type cur_player_scrollbox = nullptr;
pinputbox_type gamename_inputbox = nullptr;

namespace {

// Both pages sit on a grid of three columns and two rows of boxes.
constexpr int32_t col1 = 20, col2 = 230, col3 = 440;
// With title_dy added, titles of the upper row land at y 57 and those of the lower row at 195 + 57
// = 252; the lower boxes' contents start below that, from 272.
constexpr int32_t row1 = 0, row2 = 195;
constexpr int32_t title_dx = 86, title_dy = 57;
constexpr int32_t bottom_y = 440;

// The first two go to button_clicked and the last two to scrollbox_changed, which see only these
// numbers and not the names.
constexpr int32_t act_unitset = 5, act_maplist = 22, act_player_count = 23, act_cur_player = 24;

const byteset menu_modes = byteset_of({gs_none});
const byteset newgame_pages = byteset_of({fm_newgame});
const byteset unitset_pages = byteset_of({fm_unitset});

std::string text_of(const std::string& key) { return LangStr(key); }

// The button starts 5 px left of its column, so col2 = 230 puts it at x 225.
void page_button(const byteset& pages, int32_t col, const std::string& key, int32_t action) {
  new_button_st(menu_modes, pages, col - 5, bottom_y, strip_long_button, 0, 5, text_of(key), button_clicked,
                action);
}

void title(const byteset& pages, int32_t col, int32_t row, const std::string& key) {
  new_label_st(menu_modes, pages, col + title_dx, row + title_dy, 1, 2, text_of(key));
}

void note(int32_t x, int32_t y, const std::string& text) {
  new_label_st(menu_modes, newgame_pages, x, y, 0, 0, text);
}

// A typed number is held to the range of the arrows bound to the same value,
// which is the range the page offers.
void clamp_to_arrows(pinputbox_type box) {
  // The arrows are found by comparing addresses, so the box and its arrows must be given the very
  // same variable. For starting gold, with a range of 0 to 2000, a typed 2500 becomes 2000 and -5
  // becomes 0, while 1234 stays although the arrows step by 50. Without a match the value is left
  // as typed.
  for (const auto* s : scrollbox_list)
    if (s->value == box->int_var) *box->int_var = std::clamp(*box->int_var, s->min_value, s->max_value);
  // Comes after the clamp so that the box is brought in line with the value finally kept, not with
  // the one typed.
  sync_inputbox(box, 1);
}

// A number box with its arrow pair to the right.
void number_field(int32_t y, int32_t step, int32_t max_value, int32_t* value) {
  // Passing one pointer to both widgets is what lets clamp_to_arrows find the range. The lower
  // bound is fixed at 0 for every number field.
  new_inputbox(menu_modes, newgame_pages, col3, y, 40, 1, value, clamp_to_arrows, 1, "");
  new_scrollbox(menu_modes, newgame_pages, strip_big_vertical_arrows, 1, col3 + 90, y, col3 + 65, y, step, 0,
                max_value, value, nullptr, 0);
}

// A rule check box stands 20 px left of its label and 3 px higher.
void rule_box(int32_t x, int32_t y, const std::string& key, uint8_t* rule) {
  // The box edits the rule byte directly and has no callback, so nothing else runs when it is
  // ticked.
  note(x + 20, y + 3, text_of(key));
  new_checkbox(menu_modes, newgame_pages, x, y, strip_checkbox, nullptr, rule, nullptr, 0);
}

// The two numbers are shown through separate texts, player_count_text and player_index_text, while
// the arrows change the game record. The arrows therefore carry a callback, unlike those of
// number_field.
void build_players_box(gametyp& game, kv_sysrec& sys) {
  title(newgame_pages, col1, row1, "mm-plrcfg");
  note(col1, 78, text_of("mm-plrnum"));
  new_textbox(menu_modes, newgame_pages, col1, 91, 40, true, 2, &player_count_text, "");
  new_scrollbox(menu_modes, newgame_pages, strip_big_vertical_arrows, 1, 100, 90, 75, 90, 1, players_min, max_players,
                &game.player_count, scrollbox_changed, act_player_count);
  note(col1, 132, text_of("mm-curplr"));
  new_textbox(menu_modes, newgame_pages, 100, 122, 40, true, 2, &player_index_text, "");
  note(col1, 180, "AI name: " + kv_text(sys.plugin_name));
  note(col1, 202, "Use AI (plr 2):");
  new_checkbox(menu_modes, newgame_pages, 120, 199, strip_checkbox, nullptr, &sys.second_player_computer,
               nullptr, 0);
  // Built with the widest range, 0 to max_players; the handle is kept so that the range can be
  // changed later.
  cur_player_scrollbox = new_scrollbox(menu_modes, newgame_pages, strip_big_vertical_arrows, 1, 180, 121, 155, 121, 1, 0,
                                       max_players, &game.current_player, scrollbox_changed, act_cur_player);
  new_inputbox(menu_modes, newgame_pages, col1, 149, 170, 3, &cur_player_name, name_box_changed, 1, "");
}

void build_map_and_params_boxes(gametyp& game, rulestyp& rules) {
  title(newgame_pages, col2, row1, "mm-map");
  // The caption is passed as it stands and not through text_of, as it is a placeholder and not a
  // language key.
  new_button_st(menu_modes, newgame_pages, col2 - 5, 197, strip_long_button, 0, 5, "%curmapname", button_clicked,
                act_maplist);
  title(newgame_pages, col3, row1, "mm-params");
  note(col3, 75, text_of("mm-gname"));
  note(col3, 120, text_of("mm-plrsgld"));
  number_field(133, 50, 2000, &rules.starting_gold);
  note(col3, 160, text_of("mm-morat"));
  // This value lives in the game record, whereas the starting gold above is part of the rules.
  number_field(173, 10, 200, &game.opening_turns);
  // Bound to no variable: the box only receives the current game name as its starting text, and
  // edits are left to name_box_changed under action 0.
  gamename_inputbox = new_inputbox(menu_modes, newgame_pages, col3, 88, 170, 0, nullptr, name_box_changed,
                                   0, kv_text(game.game_name));
}

void build_rule_columns(rulestyp& rules) {
  title(newgame_pages, col1, row2, "rules");
  // Paired by index with first_keys, and the loop runs to the length of this array, so a new rule
  // needs an entry at the same place in both. Rows are 18 px apart, which puts the eighth box at
  // 272 + 18 * 7 = 398.
  uint8_t* const first[] = {&rules.fuel,        &rules.fuel_transfer,    &rules.no_password,
                            &rules.debug,       &rules.start_with_radar, &rules.build_base,
                            &rules.no_survey,   &rules.central_scan};
  const char* const first_keys[] = {"mm-fuel",     "mm-fuelxf",  "mm-no-pass", "mm-dbgn",
                                    "start_radar", "build_base", "no_survey",  "central_scan"};
  for (size_t i = 0; i < std::size(first); ++i)
    rule_box(col1, 272 + 18 * static_cast<int32_t>(i), first_keys[i], first[i]);
  title(newgame_pages, col2, row2, "rules");
  rule_box(col2, 272, "mm-expref", &rules.expensive_fuel);
  rule_box(col2, 292, "mm-nobuya", &rules.no_military_purchases);
  note(col2, 315, text_of("mm-unld"));
  // The order follows the captions, not the numbers in the field names: the first row, "mm-spd",
  // edits unloading_flag_2 and the second, "mm-sht", unloading_flag_1.
  uint8_t* const unloading[] = {&rules.unloading_flag_2, &rules.unloading_flag_1, &rules.unloading_flag_4,
                                &rules.unloading_flag_8};
  const char* const unloading_keys[] = {"mm-spd", "mm-sht", "mm-spdone", "mm-spdlone"};
  for (size_t i = 0; i < std::size(unloading); ++i)
    rule_box(col2, 332 + 20 * static_cast<int32_t>(i), unloading_keys[i], unloading[i]);
}

// The richness choice itself is drawn and clicked by the page's painter and
// menu input; here only its captions.
void build_deposit_box(rulestyp& rules) {
  title(newgame_pages, col3, row2, "mm-res");
  note(col3, 275, text_of("mm-plrsres"));
  number_field(288, 10, 200, &rules.deposit_amount);
  const char* const resources[] = {"raw", "fuel", "gold"};
  const char* const richness[] = {"mm-poor", "mm-med", "mm-rich"};
  // Each resource takes 30 px: its name at y 320, 350 or 380 and the three grades 15 px lower, at
  // x 471, 533 and 595.
  for (int32_t r = 0; r < 3; ++r) {
    note(col3, 320 + 30 * r, text_of(resources[r]));
    for (int32_t k = 0; k < 3; ++k)
      new_label_st(menu_modes, newgame_pages, 471 + 62 * k, 335 + 30 * r, 1, 0, text_of(richness[k]));
  }
}

void build_newgame_page(gametyp& game, kv_sysrec& sys) {
  PrepareScreen(gs_none, fm_newgame, 0);
  screen_bg[gs_none][fm_newgame] = pic_framemnu;
  page_button(newgame_pages, col1, "back", act_back);
  page_button(newgame_pages, col2, "mm-rules", act_unitset);
  page_button(newgame_pages, col3, "mm-begin", act_ok);
  new_label_st(menu_modes, newgame_pages, col2 + title_dx, 13, 1, 2, text_of("mm-nam-mpg0"));
  build_players_box(game, sys);
  build_map_and_params_boxes(game, sys.rules);
  build_rule_columns(sys.rules);
  build_deposit_box(sys.rules);
}

// The set is chosen by a click on its row, which the menu input handles.
void build_unitset_page(const kv_sysrec& sys) {
  PrepareScreen(gs_none, fm_unitset, 0);
  screen_bg[gs_none][fm_unitset] = pic_framemnu;
  page_button(unitset_pages, col2, "back", act_back);
  new_label_st(menu_modes, unitset_pages, col2 + title_dx, 13, 1, 2, text_of("mm-rules"));
  title(unitset_pages, col1, row1, "mm-unitset");
  new_label_st(menu_modes, unitset_pages, col1, 80, 0, 0, text_of("mm-unitset-desc"));
  // One label per set, with its text taken at build time, so sets added later do not appear until
  // the page is built again. Rows are 15 px apart, the third at 93 + 15 * 2 = 123.
  for (size_t i = 0; i < sys.unit_set_list.size(); ++i)
    new_label_st(menu_modes, unitset_pages, 51, 93 + 15 * static_cast<int32_t>(i), 0, 0,
                 kv_text(sys.unit_set_list[i]));
  title(unitset_pages, col2, row1, "mm-moratory");
}

}  // namespace

void build_newgame_pages() {
  gametyp* game = pgame;
  // Checked before anything is built, because the builders take addresses inside both records.
  if (!game || !psysrec) throw std::logic_error("new game pages built before the core records exist");
  register_gui_handle(cur_player_scrollbox);
  register_gui_handle(gamename_inputbox);
  build_newgame_page(*game, *psysrec);
  build_unitset_page(*psysrec);
}
