/*
 * Rebuilds the whole widget set together with the UI state it rests on. ResetGUI clears selections
 * and typed texts, sets the zoom limits and ends in ResetGUIWidgets, which frees the old widgets
 * and runs the builders. A game start calls ResetGUIWidgets alone, so the page choices survive; a
 * load that replaces a game reaches ResetGUI through the hook table.
 */
#include "frontend/ui/pages/page_building.h"

#include "core/model/command_codes.h"
#include "core/model/game_states.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/vfs_paths.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/pages/page_menus.h"
#include "frontend/ui/pages/page_newgame.h"
#include "frontend/ui/pages/page_options.h"
#include "frontend/ui/pages/page_setup.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/shared/widgets.h"

namespace {

std::string lang(const char* key) { return LangStr(key); }

// With no game the lobby starts from two players named plr1 and plr2.
void default_players() {
  make_default_game_name();
  pgame->player_count = 2;
  for (int32_t i = 0; i < 2; ++i) {
    plrtyp& p = pgame->players[static_cast<size_t>(i)];
    // Colour numbers start at 1, because prepare_newgame takes 0 as not chosen.
    const auto number = static_cast<uint8_t>(i + 1);
    kv_assign(p.name, "plr" + int_to_str(number));
    p.colour_number = number;
    p.colour = game_palette[number];
    p.start_credits = p.credits = 250;
  }
  pgame->current_player = 0;
}

void prepare_language_choice() {
  const std::string l = vfs_lower(grpcfg.language);
  // The stored language is compared in lower case, so its spelling in the settings may vary.
  lang_rus = l == "rus";
  lang_eng = l == "eng";
  lang_choice = static_cast<uint8_t>(lang_rus + 2 * lang_eng);
  // Marking the choice as shown keeps prepare_options from seeing a change and rebuilding again.
  lang_choice_shown = lang_choice;
}

}  // namespace

void ResetGUI() {
  fe_guard_void(tag_init, "ResetGUI", [] {
    cmd_menu_pressed.resize(16);
    centre_pressed = 0;
    show_description = 1;
    drag_box = 0;
    core_do_command(cmd_purchase_list, purchases_reset, 0, 0, 0);
    save_hover = -1;
    save_list_pos = save_selected = map_list_pos = 0;
    // With both scales at 1 the grid limit is 8, and the two unit limits below follow at 2 and 4.
    mapview.grid_zoom = 8.0 + 2.0 * up_scale - 2.0 * all_scale;
    mapview.unit1_zoom = mapview.grid_zoom - 6;
    mapview.unit2_zoom = mapview.grid_zoom - 4;
    // The defaults overwrite players 0 and 1, so they must not be applied while a game exists.
    if (pgame->game_state == gs_none) default_players();
    setup_name_text.clear();
    setup_password_text.clear();
    handover_password_text.clear();
    ResetGUIWidgets();
  });
}

void ResetGUIWidgets() {
  fe_guard_void(tag_init, "ResetGUI", [] {
    // The remainder keeps the index inside the player table even if the record holds a bad current
    // player.
    const auto cur = static_cast<size_t>(pgame->current_player) % max_players;
    cur_player_name = kv_text(pgame->players[cur].name);
    free_gui();
    // Backgrounds are cleared first, so a page has one only if its builder sets it again.
    for (auto& state : screen_bg)
      for (int32_t& bg : state) bg = screen_bg_none;
    prepare_language_choice();
    fullscreen_edit = fullscreen;
    screen_w_text = int_to_str(screen_width);
    screen_h_text = int_to_str(screen_height);
    for (auto& row : storage_button_state)
      for (int32_t& s : row) s = 0;
    const char* captions[] = {"dp-ex", "dp-rl", "dp-rp", "dp-rf", "dp-ug"};
    for (size_t i = 0; i < storage_captions.size(); ++i) storage_captions[i] = lang(captions[i]);
    build_options_page();
    build_menu_pages();
    build_newgame_pages();
    build_setup_pages();
    build_dialog_widgets();
  });
}

void install_page_building() {
  fe_hooks.resetgui_hook = ResetGUI;
  fe_hooks.reset_map_choice = [] { map_selected = 0; };
}
