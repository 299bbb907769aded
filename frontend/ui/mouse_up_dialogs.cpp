/*
 * Acts on button releases over the front-end menu pages and the storage dialog. menu_release hands
 * the point to one function per page, which tests it against rectangles offset by (ox, oy) and
 * writes the choice into the rules or the map selection. storage_release instead ends the presses
 * recorded in storage_button_state and turns them into core commands.
 */
#include <algorithm>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "foundation/text/compare.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/program_events.h"
#include "frontend/ui/button_actions.h"
#include "frontend/ui/input_model.h"
#include "frontend/ui/mouse_down.h"
#include "frontend/ui/mouse_up.h"
#include "frontend/ui/page_building.h"
#include "frontend/ui/play_lookups.h"
#include "frontend/ui/play_state.h"
#include "frontend/ui/screen_anchoring.h"
#include "frontend/ui/screen_helpers.h"
#include "frontend/ui/storage_buttons.h"
#include "frontend/ui/ui_hooks.h"

namespace {

constexpr int32_t page_newgame = 0, page_options = 1, page_maplist = 5, page_unitset = 7;

void new_game_release(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  if (in_rect(x, y, ox + 262, oy + 79, 112, 112)) {
    show_frame_menu(page_maplist, 2);
    return;
  }
  kv_sysrec* sys = ui_hooks.sysrec();
  // The row picks entry r + 1, so entry 0 is left alone, and the column is the value stored: the
  // middle row's last box puts 2 into entry 2.
  for (int32_t r = 0; r < 3 && sys; ++r)
    for (int32_t c = 0; c < 3; ++c)
      if (in_rect(x, y, ox + 439 + 62 * c, oy + 334 + 30 * r, 64, 12))
        sys->rules.deposit_richness[static_cast<size_t>(r + 1)] = c;
}

void map_list_release(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      // With map_list_pos 6, the second row's last picture is map 6 + 2 + 3 = 11.
      const int32_t map = map_list_pos + c + 3 * r;
      if (map < 0 || map >= map_count || !in_rect(x, y, ox + 192 + 138 * c, oy + 52 + 138 * r, 112, 112)) continue;
      // A release on the map already chosen acts only as the end of a double click, which counts
      // as OK.
      if (map == map_selected) {
        if (is_double_click(true)) MenuOK(-1);
        return;
      }
      ui_hooks.play_sound(1);
      map_selected = map;
      set_map_palette(map);
      PrepareScreen(0, page_newgame, 0);
      return;
    }
}

void unit_set_release(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  kv_sysrec* sys = ui_hooks.sysrec();
  if (!sys) return;
  for (size_t i = 0; i < sys->unit_set_list.size(); ++i)
    if (in_rect(x, y, ox + 50, oy + 92 + 15 * static_cast<int32_t>(i), 64, 12))
      sys->rules.unit_set = sys->unit_set_list[i];
}

}  // namespace

void menu_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy, int32_t page) {
  if (!(flags & kf_lbutton) || current_game_state() != 0) return;
  switch (page) {
    case page_newgame: new_game_release(x, y, ox, oy); break;
    case page_options: PrepareScreen(0, page_options, 0); break;
    case page_maplist: map_list_release(x, y, ox, oy); break;
    case page_unitset: unit_set_release(x, y, ox, oy); break;
    default: break;
  }
}

void storage_release(uint32_t, int32_t x, int32_t y, int32_t, int32_t) {
  static constexpr int32_t commands[storage_button_count] = {7, 114, 115, 116, 113};
  const menusrec* menus = ui_hooks.menus();
  const int32_t holder = first_selected();
  const int32_t cells = storage_cells();
  for (int32_t i = 0; i < cells; ++i)
    for (int32_t j = 0; j < storage_button_count; ++j) {
      int32_t& state = storage_button_state[i][j];
      if (state != 1) continue;
      // Cleared before the hit test, so a release outside the button cancels the press.
      state = 0;
      // One scroll step is a whole page: with 6 cells and gm4_scroll 2, cell 3 shows entry 15.
      const int32_t at = menus ? i + cells * menus->gm4_scroll : -1;
      if (!menus || !in_anchor_rect(x, y, storage_button_rects[i][j]) || at < 0 ||
          at >= std::min(menus->gm4_count, gm4_units_max))
        continue;
      const int32_t unit = menus->gm4_units[static_cast<size_t>(at)];
      const typunits* u = live_unit(unit);
      if (!u || !u->stored) continue;
      // The first button names the stored unit itself; the others name the holder first and the
      // unit second.
      if (j == 0) {
        close_game_dialog(-1);
        ui_hooks.do_command(commands[j], unit, 0, 0, 0);
      } else {
        ui_hooks.do_command(commands[j], holder, unit, 0, 0);
      }
    }
}
