/*
 * Builds the widgets of the main menu, the map list and the saved-games list. build_menu_pages
 * runs three independent builders, which tie every widget to the modes and pages it belongs to and
 * give the editing ones the address of the value they change. What happens after a click or a
 * scroll is decided in the callbacks passed here, which tell widgets apart by action number.
 * psysrec has to be set before the build, because the saved-games builder reads the filter from
 * it.
 */
#include "frontend/ui/pages/page_menus.h"

#include <algorithm>

#include "core/model/game_states.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_building.h"

// The filter box is given this string's address, so it has to outlive the builder that creates the
// box.
std::string player_filter_text;

namespace {

std::string lang(const char* key) { return LangStr(key); }

void build_main_menu() {
  const byteset modes = byteset_of({gs_none}), pages = byteset_of({fm_mainmenu});
  screen_bg[gs_none][fm_mainmenu] = pic_mesbrd;
  new_label(modes, pages, 127, 18, 1, "Korvan", 1, 162, 151, 0);
  new_label(modes, pages, 173, 18, 1, "Ormis", 1, 4, 151, 0);
  new_label(modes, pages, 150, 38, 1, std::string(program_version), 1, 162, 151, 0);
  // All four buttons share button_clicked, so the action number is what tells them apart there.
  const struct {
    int32_t y;
    const char* key;
    int32_t action;
  } buttons[] = {{60, "mm-new", 0}, {90, "mm-load", 2}, {150, "mm-options", 3}, {180, "mm-cexit", 4}};
  for (const auto& b : buttons) new_button_st(modes, pages, 55, b.y, strip_long_button, 9, 10, lang(b.key), button_clicked, b.action);
}

void build_map_list() {
  const byteset modes = byteset_of({gs_none}), pages = byteset_of({fm_maplist});
  screen_bg[gs_none][fm_maplist] = 53;  // planetse.png
  new_button_st(modes, pages, 435, 440, strip_long_button, 0, 5, lang("select"), button_clicked, act_ok);
  new_label_st(modes, pages, 316, 13, 1, 2, lang("mm-map"));
  new_label_st(modes, pages, 88, 68, 1, 2, "%curmapname");
  // Worked out from map_count at build time; the arrows and the scroll area both receive this
  // fixed bound.
  const int32_t last = map_list_last_page(map_count);
  pscrollbox_type arrows = new_scrollbox(modes, pages, strip_big_vertical_arrows, 0, 600, 50, 600, 280, maps_per_page, 0, last,
                                         &map_list_pos, nullptr, 0);
  new_scrollarea(modes, pages, -1, 182, 42, 407, 270, maps_per_page, 0, last, &map_list_pos, nullptr, 0, arrows);
}

// The filter box edits a copy; committing it stores the core's filter and
// refreshes the list.
void filter_committed(pinputbox_type box) {
  // Stored first, so that the record already holds the typed text when SaveFilterChanged runs.
  kv_assign(psysrec->player_filter, player_filter_text);
  SaveFilterChanged(box);
}

void build_saved_games() {
  const byteset modes = byteset_of({gs_none, gs_play}), pages = byteset_of({fm_loadgame});
  new_label_st(modes, pages, 35, 17, 0, 0, lang("mm-lastonly"));
  new_checkbox(modes, pages, 15, 14, strip_checkbox, nullptr, &psysrec->newest_only, checkbox_changed, 461);
  new_label_st(modes, pages, 465, 17, 1, 0, lang("mm-filter"));
  // Seeded before the box is created, so the box starts from the filter already in the record.
  player_filter_text = kv_text(psysrec->player_filter);
  new_inputbox(modes, pages, 525, 11, 50, 3, &player_filter_text, filter_committed, 9, "");
  // The arrows and the scroll area move the same save_list_pos with equal step, range and action;
  // a change to one belongs in the other too.
  pscrollbox_type arrows = new_scrollbox(modes, pages, strip_big_vertical_arrows, 0, 30, 440, 55, 440, saves_per_page, 0, 990,
                                         &save_list_pos, scrollbox_changed, 10);
  new_scrollarea(modes, pages, -1, 0, 0, 640, 430, saves_per_page, 0, 990, &save_list_pos, scrollbox_changed, 10, arrows);
  new_button_st(modes, pages, 455, 443, strip_mid_button, 0, 5, lang("back"), button_clicked, act_back);
  new_button_st(modes, pages, 535, 443, strip_mid_button, 0, 5, lang("mm-load"), button_clicked, act_ok);
}

}  // namespace

int32_t map_list_last_page(int32_t count) {
  // An exact multiple steps back one page, or the last page would be empty. With six maps a page,
  // 13 maps give 12, 12 maps give 12 - 6 = 6, and 0 maps give -6, which max raises to 0.
  const int32_t m = maps_per_page * (count / maps_per_page) - (count % maps_per_page == 0 ? maps_per_page : 0);
  return std::max(m, 0);
}

void build_menu_pages() {
  build_main_menu();
  build_map_list();
  build_saved_games();
}
