/*
 * Builds the player set-up, clan selection and purchase pages together with the in-game upgrade
 * dialog. The purchase page and the dialog share one page id and differ only in game mode, so
 * their common widgets are created once for both modes: the step arrows and offer list by the
 * dialog's builder, the category boxes by the page's. Both edit the same zm3 block of the menu
 * record, which must exist beforehand and stay in place. Scroll handles are registered first and
 * filled in by the builders.
 */
#include "frontend/ui/pages/page_setup.h"

#include <stdexcept>

#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"

namespace {

// Background numbers as stored in screen_bg. The page and the dialog have the same page id but
// different pictures, which works because the table is indexed by mode first.
constexpr int32_t prefs_bg = 45, clan_bg = 19, upgrade_bg = 58, shop_bg = 8;
// act_first_step starts a run of numbers, one for each shop row: the row with index 2 reports 43.
// Other scroll actions must stay clear of that run.
constexpr int32_t act_list = 33, act_cargo = 34, act_filter = 35, act_first_step = 41;
// name_box_changed also serves the new game page, where its boxes report 0 and 1, so these numbers
// must differ from those.
constexpr int32_t user_setup_name = 3, user_setup_password = 2;

const byteset setup_modes = byteset_of({gs_setup});
const byteset play_modes = byteset_of({gs_play});
// Widgets built with this set appear in both the purchase page and the upgrade dialog; those built
// with one of the single modes appear in only one of them.
const byteset shop_modes = byteset_of({gs_play, gs_setup});
const byteset plrsetup_pages = byteset_of({fm_plrsetup});
const byteset clansel_pages = byteset_of({fm_clansel});
const byteset shop_pages = byteset_of({fm_shop});  // the same id as the upgrade dialog

std::string text_of(const std::string& key) { return LangStr(key); }

void button(const byteset& modes, const byteset& pages, int32_t x, int32_t y, int32_t strip,
            const std::string& caption, int32_t action) {
  new_button_st(modes, pages, x, y, strip, 0, 5, caption, button_clicked, action);
}

void build_player_setup() {
  screen_bg[gs_setup][fm_plrsetup] = prefs_bg;
  const byteset& m = setup_modes;
  const byteset& p = plrsetup_pages;
  new_label_st(m, p, 200, 16, 1, 2, text_of("mm-player-setup"));
  new_label_st(m, p, 20, 61, 0, 0, text_of("mm-name"));
  new_inputbox(m, p, 100, 55, 170, 0, &setup_name_text, name_box_changed, user_setup_name, "");
  new_label_st(m, p, 110, 105, 1, 0, text_of("mm-plrcol"));
  new_label_st(m, p, 162, 197, 1, 0, text_of("mm-select-plrcol"));
  new_label_st(m, p, 20, 83, 0, 0, text_of("mm-password"));
  // The password flag is set on the box that the call returns, as it is not among the arguments.
  new_inputbox(m, p, 100, 77, 170, 0, &setup_password_text, name_box_changed, user_setup_password, "")
      ->password = true;
  button(m, p, 315, 355, strip_mid_button, "OK", act_ok);  // the same word in every language
  button(m, p, 315, 380, strip_mid_button, text_of("cancel"), act_back);
}

// The clan buttons, the logo and the bonuses are the clan painter's.
void build_clan_selection() {
  screen_bg[gs_setup][fm_clansel] = clan_bg;
  const byteset& m = setup_modes;
  const byteset& p = clansel_pages;
  new_label_st(m, p, 320, 13, 1, 3, text_of("clan-nam"));
  new_label_st(m, p, 144, 452, 0, 0, text_of("clan-plr"));
  // Bound to no string; the placeholder stands for the player's name, so the box needs no
  // rebuilding for another player.
  new_textbox(m, p, 215, 443, 170, true, 2, nullptr, "%curplrname");
  button(m, p, 427, 440, strip_long_button, text_of("accept"), act_ok);
  button(m, p, 17, 445, strip_mid_button, text_of("back"), act_back);
}

// Called once, from build_upgrade_dialog, although the purchase page needs these widgets too. A
// second call would create them twice and overwrite the handles with those of the newer set.
void build_shared_shop(zm3dat& shop) {
  const byteset& m = shop_modes;
  const byteset& p = shop_pages;
  new_checkbox(m, p, 257, 264, strip_checkbox, nullptr, &show_description, nullptr, 0);
  new_label_st(m, p, 276, 269, 0, 7, text_of("u-description"));
  new_label_st(m, p, 380, 286, 1, 7, text_of("fbuy-credit"));
  for (int32_t i = 0; i < shop_rows; ++i) {
    const int32_t y = shop_step_arrows_y + 18 * i;
    // The action carries the row number, so the handler can tell which row was stepped. Each pair
    // of arrows edits its own row_value between 0 and 100.
    shop_scrollbox[static_cast<size_t>(i)] =
        new_scrollbox(m, p, strip_horizontal_arrows, 1, 286, y, 305, y, 1, 0, 100, &shop.row_value[static_cast<size_t>(i)],
                      scrollbox_changed, act_first_step + i);
  }
  // Created before the scroll area, which takes it as its partner. Both move type_page by
  // type_page_size within the same range and report act_list.
  offer_scrollbox =
      new_scrollbox(m, p, strip_vertical_arrows, 0, 478, 388, 498, 388, type_page_size, 0, 1000, &shop.type_page, scrollbox_changed, act_list);
  new_scrollarea(m, p, -1, 470, 80, 160, 300, type_page_size, 0, 1000, &shop.type_page, scrollbox_changed, act_list,
                 offer_scrollbox);
  new_label_st(m, p, 514, 56, 1, 4, text_of("u-available"));
}

// Also supplies the shared half of the purchase page, so dropping this call would leave that page
// without its step arrows and offer list.
void build_upgrade_dialog(zm3dat& shop) {
  screen_bg[gs_play][dlg_upgrades] = upgrade_bg;
  new_label_st(play_modes, shop_pages, 405, 13, 1, 3, text_of("fupg-nam"));
  button(play_modes, shop_pages, 362, 440, strip_mid_button, text_of("cancel"), act_back);
  button(play_modes, shop_pages, 452, 440, strip_mid_button, text_of("done"), act_ok);
  build_shared_shop(shop);
}

// The five category boxes of the offer list, in the order of their bytes:
// air, buildings, sea, ground, armed only. The page and the dialog share them.
void build_category_boxes(zm3dat& shop) {
  uint8_t* const filters[] = {&shop.show_air, &shop.show_buildings, &shop.show_sea, &shop.show_land,
                              &shop.armed_only};
  // Boxes stand 30 px apart, from x 500 to 500 + 30 * 4 = 620. They share one action, so the
  // handler learns that the filter changed but not which box did it.
  for (int32_t i = 0; i < 5; ++i)
    new_checkbox(shop_modes, shop_pages, 500 + 30 * i, 408, strip_class_checkbox, nullptr, filters[i], checkbox_changed,
                 act_filter);
}

void build_purchase_page(zm3dat& shop) {
  screen_bg[gs_setup][fm_shop] = shop_bg;
  const byteset& m = setup_modes;
  const byteset& p = shop_pages;
  button(m, p, 362, 445, strip_mid_button, text_of("back"), act_back);
  button(m, p, 452, 445, strip_mid_button, text_of("done"), act_ok);
  new_label_st(m, p, 432, 286, 1, 7, text_of("fbuy-cargo"));
  new_label_st(m, p, 390, 20, 1, 4, text_of("fbuy-purchased"));
  new_label_st(m, p, 610, 56, 1, 6, text_of("fbuy-cost"));
  new_label_st(m, p, 550, 13, 1, 3, text_of("fbuy-nam"));
  new_label_st(m, p, 14, 269, 0, 0, text_of("clan-plr"));
  new_textbox(m, p, 75, 261, 170, true, 2, nullptr, "%curplrname");
  // The bought list has a position of its own, buy_page, but reports the same act_list as the
  // offer list.
  bought_scrollbox =
      new_scrollbox(m, p, strip_vertical_arrows, 0, 328, 244, 348, 244, buy_page_size, 0, 1000, &shop.buy_page, scrollbox_changed, act_list);
  // Each step changes the cargo by cargo_unit, and it has a separate action because it sets an
  // amount and does not turn a list page.
  cargo_scrollbox =
      new_scrollbox(m, p, strip_vertical_arrows, 1, 432, 422, 415, 422, cargo_unit, 0, 1000, &shop.cargo, scrollbox_changed, act_cargo);
  new_scrollarea(m, p, -1, 340, 30, 150, 200, buy_page_size, 0, 1000, &shop.buy_page, scrollbox_changed, act_list,
                 bought_scrollbox);
  // Linked both ways, the pair is a two-way choice.
  pcheckbox_type buy = new_checkbox(m, p, 550, 440, strip_class_checkbox, nullptr, &shop.buy_mode, checkbox_changed,
                                    act_filter);
  // The second box can name the first at creation, but the first gets its link only now that its
  // partner exists.
  buy->linked = new_checkbox(m, p, 550, 458, strip_class_checkbox, buy, &shop.upgrade_mode, checkbox_changed, act_filter);
  // Makes the boxes for the dialog as well, so the dialog's builder must not create them again.
  build_category_boxes(shop);
  new_label_st(m, p, 570, 443, 0, 7, text_of("fbuy-buy"));
  new_label_st(m, p, 570, 461, 0, 7, text_of("fbuy-upgrade"));
}

}  // namespace

void build_setup_pages() {
  menusrec* menus = pmenus;
  // Tested first, because the shop builders take addresses inside this record.
  if (!menus) throw std::logic_error("set-up pages built before the core records exist");
  // Taken by reference, so that the array's own slot is registered and not a copy that ends with
  // the loop.
  for (auto& handle : shop_scrollbox) register_gui_handle(handle);
  register_gui_handle(offer_scrollbox);
  register_gui_handle(bought_scrollbox);
  register_gui_handle(cargo_scrollbox);
  PrepareScreen(gs_setup, fm_plrsetup, 0);
  build_player_setup();
  build_clan_selection();
  // Both shop builders get the same block, so values set through the shared widgets are common to
  // the dialog and the page.
  build_upgrade_dialog(menus->zm3);
  build_purchase_page(menus->zm3);
}
