#include "frontend/ui/input/keyboard.h"

#include <algorithm>
#include <string>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "foundation/text/unix_time.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/key_tables.h"
#include "frontend/ui/input/keyboard_menus.h"
#include "frontend/ui/input/keyboard_play.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/shared/widgets.h"

namespace {

constexpr float fog_step = 0.01f;

void sound(uint8_t id) { ui_hooks.play_sound(id); }

int32_t game_state() { return current_game_state(); }
uint8_t dialog() {
  const menusrec* m = pmenus;
  return m ? m->dialog_id : uint8_t{dlg_none};
}

void quit(int32_t, uint32_t) {
  sound(snd_button);
  RequestExit();
}

// Main menu letters.
void to_options(int32_t, uint32_t) { show_frame_menu(fm_options, snd_button); }
void to_load(int32_t, uint32_t) { show_frame_menu(fm_loadgame, snd_button); }
void to_newgame(int32_t, uint32_t) { show_frame_menu(fm_newgame, snd_button); }

constexpr key_row main_menu_keys[] = {
    {'d', 'd', key_mods::any, quit},       {'e', 'e', key_mods::any, quit},
    {'g', 'g', key_mods::any, to_options}, {'o', 'o', key_mods::any, to_options},
    {'l', 'l', key_mods::any, to_load},    {'p', 'p', key_mods::any, to_load},
    {'n', 'n', key_mods::any, to_newgame}, {'y', 'y', key_mods::any, to_newgame},
};

void store_group(int32_t key, uint32_t) { recall_store_group(key - '0', true); }
void recall_group(int32_t key, uint32_t) { recall_store_group(key - '0', false); }
void store_view(int32_t key, uint32_t) { recall_store_view(key - key_f5, true); }
void recall_view(int32_t key, uint32_t) { recall_store_view(key - key_f5, false); }

// The first selected unit and every other unit of its owner and type on the
// map that the current player sees.
void select_same_type(int32_t, uint32_t) {
  gametyp* g = pgame;
  plrtyp* p = player_to_move();
  const int32_t first = first_selected();
  const typunits* u = unit_on_map(first);
  if (!p || !u) return;
  std::vector<int32_t> chosen{first};
  for (int32_t id = 0; id < static_cast<int32_t>(g->units.size()); ++id) {
    const typunits* o = unit_on_map(id);
    if (id == first || !o || o->owner != u->owner || o->type_index != u->type_index) continue;
    if (core_is_visible(o->x, o->y, g->current_player, id)) chosen.push_back(id);
  }
  p->selection = chosen;
  p->selection_count = static_cast<int32_t>(chosen.size());
}

void unit_info(int32_t, uint32_t) {
  if (live_unit(first_selected())) core_do_command(cmd_screen, dlg_unitinfo, 0, 0, 0);
}

// Lock mode: the other players' units of the selection are locked or
// unlocked by the current player, and the selection is emptied.
void toggle_locks(int32_t, uint32_t) {
  gametyp* g = pgame;
  plrtyp* p = player_to_move();
  if (!p || !p->marking) return;
  const size_t me = static_cast<size_t>(g->current_player);
  for (int32_t id : p->selection) {
    typunits* u = unit_on_map(id);
    if (u && u->owner != g->current_player) u->marks[me] = !u->marks[me];
  }
  p->selection.assign(1, -1);
  p->selection_count = 1;
}

void rename_key(int32_t, uint32_t) { open_rename(); }
void toggle_circles(int32_t, uint32_t) { ut_circle = !ut_circle; }
void toggle_squares(int32_t, uint32_t) { ut_square = !ut_square; }
void close_dialog(int32_t, uint32_t) { close_game_dialog(-1); }

constexpr key_row map_modifier_keys[] = {
    {'0', '9', key_mods::ctrl_shift, store_group},
    {'0', '9', key_mods::ctrl, recall_group},
    {'a', 'a', key_mods::ctrl, select_same_type},
    {'i', 'i', key_mods::alt, unit_info},
    {'l', 'l', key_mods::any, toggle_locks},
    {'r', 'r', key_mods::alt, rename_key},
    {'u', 'u', key_mods::alt, toggle_circles},
    {'u', 'u', key_mods::ctrl_no_alt, toggle_squares},
    {key_f5, key_f8, key_mods::ctrl, store_view},
    {key_f5, key_f8, key_mods::any, recall_view},
};
constexpr key_row unitinfo_keys[] = {{'i', 'i', key_mods::alt, close_dialog}};
constexpr key_row rename_close_keys[] = {{'r', 'r', key_mods::alt, close_dialog}};

// Releases.
void escape(int32_t, uint32_t) {
  switch (game_state()) {
    case gs_none:
      if (frame_menu_id == fm_maplist) {
        MenuBack(snd_button);
      } else if (frame_menu_id == fm_mainmenu) {
        quit(0, 0);
      } else {
        show_main_menu(snd_button);
      }
      return;
    case gs_play:
      if (dialog() == dlg_none) {
        core_do_command(cmd_screen, dlg_gamemenu, 0, 0, 0);
        request_redraw();
      } else {
        close_game_dialog(snd_button);
        press_left = 0;
      }
      return;
    case gs_handover: request_redraw(); return;
    case gs_setup:
      request_redraw();
      MenuBack(snd_button);
      return;
    default: return;
  }
}

// The density takes effect when the colour tables are next built; typing a
// digit into a box must not change it.
void fog_key(int32_t key, uint32_t) {
  if (text_entry_on) return;
  fog_density = std::clamp(fog_density + (key == '9' ? fog_step : -fog_step), 0.0f, 1.0f);
}

void screenshot(int32_t, uint32_t) { SaveScreenBMP("/kvrruntime/screenshot-" + timestamp_str() + ".bmp"); }

void scroll_stop(int32_t key, uint32_t) {
  if (key == key_up) key_scroll_up = 0;
  if (key == key_down) key_scroll_down = 0;
  if (key == key_right) key_scroll_right = 0;
  if (key == key_left) key_scroll_left = 0;
}
void zoom_stop(int32_t, uint32_t) { key_zoom_in = key_zoom_out = 0; }

// Hiding the touch toolbar uncovers what lies under it on a small screen;
// the physical buttons and modifiers count while it is hidden.
void toggle_toolbar(int32_t, uint32_t) {
  touch_toolbar = !touch_toolbar;
  request_redraw();
  frame_dirty = map_dirty = units_dirty = utinfo_dirty = minimap_dirty = 1;
}

constexpr key_row release_keys[] = {
    {key_esc, key_esc, key_mods::any, escape},
    {'0', '0', key_mods::any, fog_key},
    {'9', '9', key_mods::any, fog_key},
    {'c', 'c', key_mods::alt, screenshot},
    {key_up, key_left, key_mods::any, scroll_stop},
    {key_pageup, key_pagedown, key_mods::any, zoom_stop},
    {key_f4, key_f4, key_mods::alt, quit},
    {key_f12, key_f12, key_mods::any, toggle_toolbar},
};

// Debug releases.
void destroy_all(int32_t, uint32_t) {
  log_debug_key("Alt+Shift+B");
  gametyp* g = pgame;
  for (auto& u : g->units)
    if (u && u->alive) u->doomed = 1;
}

void redraw_all(int32_t, uint32_t) {
  log_debug_key("M");
  utinfo_dirty = map_dirty = units_dirty = minimap_dirty = 1;
}

void toggle_passwords(int32_t, uint32_t) {
  log_debug_key("Alt+P");
  uint8_t& off = pgame->rules.no_password;
  off = !off;
}

void open_palette(int32_t, uint32_t) {
  log_debug_key("Alt+Z");
  toolbar_toggle(5);
}

constexpr key_row debug_release_keys[] = {
    {'b', 'b', key_mods::alt_shift, destroy_all},
    {'m', 'm', key_mods::any, redraw_all},
    {'p', 'p', key_mods::alt, toggle_passwords},
    {'z', 'z', key_mods::alt, open_palette},
};

}  // namespace

void log_debug_key(const char* keys) {
  const plrtyp* p = player_to_move();
  Trace(tag_input, std::string("Debug key ") + keys + " used by " + (p ? kv_text(p->name) : std::string()));
}

bool debug_rule_on() {
  const gametyp* g = pgame;
  return g && g->game_state != gs_none && g->rules.debug;
}

void common_keys(int32_t key, uint32_t flags) {
  const int32_t state = game_state();
  if (state == gs_none && frame_menu_id == fm_mainmenu) run_key_table(main_menu_keys, key, flags);
  if (state != gs_play) return;
  switch (dialog()) {
    case dlg_none: run_key_table(map_modifier_keys, key, flags); return;
    case dlg_unitinfo: run_key_table(unitinfo_keys, key, flags); return;
    case dlg_rename: run_key_table(rename_close_keys, key, flags); return;
    default: return;
  }
}

void open_rename() {
  const typunits* u = own_selected_unit();
  if (!u) return;
  const typunitsdb* t = unit_type(u->type_index);
  rename_text = u->own_name.len > 0 ? kv_text(u->own_name) : t ? kv_text(t->display_name) : std::string();
  rename_serial = u->serial;
  rename_serial_text = std::to_string(rename_serial);
  core_do_command(cmd_screen, dlg_rename, 0, 0, 0);
}

void keyboard_key_down(int32_t key, uint32_t flags) {
  const int32_t state = game_state();
  if ((key == key_enter || key == key_kp_enter) && !(state == gs_play && dialog() == dlg_none)) {
    MenuOK(snd_button);
    return;
  }
  common_keys(key, flags);
  if (state == gs_none) menu_keys(key, flags);
  if (state == gs_play) play_keys(key, flags);
  if (state == gs_setup) setup_keys(key, flags);
}

void keyboard_key_up(int32_t key, uint32_t flags) {
  run_key_table(release_keys, key, flags);
  if (debug_rule_on()) run_key_table(debug_release_keys, key, flags);
}
