/*
 * Acts on releases over the lists and buttons of the frame menus and of the storage and reports
 * dialogs. Most handlers subtract the page origin from the pointer and look for the layout cell
 * that holds it, then turn the cell into a list index with the scroll position. Menu choices are
 * written straight into the system record or the map selection, and storage buttons become core
 * commands. The reports dialog changes the player's selection and message log in place and moves
 * the view.
 */
#include <algorithm>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "foundation/text/compare.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/input/mouse_up.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/shared/storage_buttons.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/sound.h"

namespace {


void new_game_release(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  const new_game_layout& g = new_game_page;
  if (in_cell(g.map_picture, 0, 0, x - ox, y - oy)) {
    show_frame_menu(fm_maplist, snd_button);
    return;
  }
  kv_sysrec* sys = psysrec;
  // Rows are stored from index 1: a click on row 0, column 2 writes 2 to deposit_richness[1]. The
  // map picture above works without a system record, this part does not.
  for (int32_t r = 0; r < g.richness.rows && sys; ++r)
    for (int32_t c = 0; c < g.richness.columns; ++c)
      if (in_cell(g.richness, c, r, x - ox, y - oy))
        sys->rules.deposit_richness[static_cast<size_t>(r + 1)] = c;
}

// Maps run along the rows, unlike the saved games: with 4 columns and map_list_pos 8, row 1 column
// 2 is map 14. The first click selects a map; a double click confirms only on the map that is
// already selected.
void map_list_release(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  const dialog_grid& g = map_list_layout;
  for (int32_t r = 0; r < g.rows; ++r)
    for (int32_t c = 0; c < g.columns; ++c) {
      const int32_t map = map_list_pos + c + g.columns * r;
      if (map < 0 || map >= map_count || !in_cell(g, c, r, x - ox, y - oy)) continue;
      if (map == map_selected) {
        if (is_double_click(true)) MenuOK(-1);
        return;
      }
      ui_hooks.play_sound(snd_pick);
      map_selected = map;
      set_map_palette(map);
      PrepareScreen(gs_none, fm_newgame, 0);
      return;
    }
}

void unit_set_release(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  kv_sysrec* sys = psysrec;
  if (!sys) return;
  // The row is only an index; the rules receive the value stored at that place in the list.
  for (size_t i = 0; i < sys->unit_set_list.size(); ++i)
    if (in_cell(unit_set_layout, 0, static_cast<int32_t>(i), x - ox, y - oy))
      sys->rules.unit_set = sys->unit_set_list[i];
}

// The tab values are compared with report_tab; on any other tab a release does nothing.
constexpr int32_t log_tab = 3, units_tab = 0, enemy_tab = 4, filter_changed_action = 800;
constexpr int32_t msg_built = 2;


void centre_on_cell(int32_t x, int32_t y) { center_view(-(x + 1.0), -(y + 1.0)); }

// Keeps selection_count equal to the length of the list, so changes of length go through here.
void set_selection(plrtyp& p, std::vector<int32_t> ids) {
  p.selection = std::move(ids);
  p.selection_count = static_cast<int32_t>(p.selection.size());
}

// The first unit of the type in the cell becomes the whole selection.
void select_built_unit(plrtyp& p, int32_t x, int32_t y, int32_t type) {
  // The place comes from a log entry, so it is checked against the cell lists before use. If no
  // live unit of the type stands there, the selection stays as it was.
  const gametyp* game = pgame;
  if (!game || x < 0 || y < 0 || static_cast<size_t>(x) >= game->cell_unit_lists.size() ||
      static_cast<size_t>(y) >= game->cell_unit_lists[static_cast<size_t>(x)].size())
    return;
  for (const unutyp& e : game->cell_unit_lists[static_cast<size_t>(x)][static_cast<size_t>(y)])
    if (const typunits* u = live_unit(e.unit_id); u && u->type_index == type) {
      set_selection(p, {e.unit_id});
      return;
    }
}

// Alt-click: the entry goes; the page and the range stay within the shorter log.
void delete_log_entry(std::vector<logmsgtyp>& log, int32_t e) {
  log.erase(log.begin() + e);
  const int32_t n = static_cast<int32_t>(log.size());
  // A position past the end goes back to the last full page: with 10 rows a page and position 20,
  // deleting one of 21 entries leaves 20, and the position becomes 10.
  if (report_pos > n - 1) report_pos = std::max(n - report_rows_per_page, 0);
  if (n < report_last) {
    report_last = std::max(n - 1, 0);
    if (report_scrollbox) report_scrollbox->max_value = std::max(n - 2, 0);
  }
}

// The right part of a row stands for the second unit, but only when both its coordinates are set;
// otherwise the first unit's place is used. An entry without a place just plays a sound and leaves
// the dialog open.
void log_entry_release(plrtyp& p, int32_t e, bool right_part) {
  const logmsgtyp& m = p.message_log[static_cast<size_t>(e)];
  const bool second = right_part && m.second_unit[0] != -1 && m.second_unit[1] != -1;
  const int32_t x = second ? m.second_unit[0] : m.first_unit[0], y = second ? m.second_unit[1] : m.first_unit[1];
  if (x == -1 || y == -1) {
    ui_hooks.play_sound(snd_checkbox);
    return;
  }
  ui_hooks.play_sound(snd_arrow);
  // Copied, like the coordinates, before the dialog closes, so the entry is not read again after
  // that call.
  const uint8_t kind = m.kind;
  const int32_t type = m.first_unit[2];
  close_game_dialog(-1);
  centre_on_cell(x, y);
  if (kind == msg_built) select_built_unit(p, x, y, type);
  units_dirty = 1;
}

void log_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  plrtyp* p = player_to_move();
  if (!p) return;
  const int32_t n = static_cast<int32_t>(p->message_log.size());
  const dialog_grid& g = report_rows_layout;
  for (int32_t r = 0; r < g.rows; ++r) {
    // The newest entry is at the top: with 25 entries and position 10, row 3 shows entry 11. The
    // index falls with each row, so the first negative one means the rest of the page is empty.
    const int32_t e = n - 1 - report_pos - r;
    if (e < 0) return;
    if (!in_cell(g, 0, r, x - ox, y - oy)) continue;
    // Without Alt, a click outside the left log_left_width pixels of the row counts as the right
    // part.
    if (flags & kf_alt) delete_log_entry(p->message_log, e);
    else log_entry_release(*p, e, !in_rect(x - ox, y - oy, g.x, cell_y(g, r), log_left_width, g.h));
    return;
  }
}

// A row of the unit lists: a second click on the first selected unit goes to
// it; otherwise the unit becomes the first selected one.
void report_unit_release(uint32_t flags, int32_t id) {
  plrtyp* p = player_to_move();
  typunits* u = live_unit(id);
  if (!p || !u) return;
  if (id == first_selected()) {
    set_selection(*p, {id});
    // A stored unit takes its carrier's position, and the carrier is selected in its place. If the
    // carrier is not live, the unit stays selected and its own coordinates are used.
    if (const typunits* carrier = u->stored ? live_unit(u->carrier) : nullptr) {
      u->x = carrier->x, u->y = carrier->y;
      set_selection(*p, {u->carrier});
    }
    ui_hooks.play_sound(snd_arrow);
    // Closed first: the view does not move while a dialog is open.
    close_game_dialog(-1);
    centre_on_cell(u->x, u->y);
    units_dirty = 1;
    return;
  }
  // Only the first place is replaced, so the other selected units stay; the length does not change
  // and the count remains right.
  if (p->selection.empty()) set_selection(*p, {id});
  else p->selection[0] = id;
  if (flags & kf_mbutton) centre_on_cell(u->x, u->y);
}

void units_list_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  // A right click anywhere in the dialog on these tabs goes to the filter, without looking for a
  // row.
  if (flags & kf_rbutton) {
    ButtonAction(filter_changed_action, 0, nullptr);
    return;
  }
  const std::vector<int32_t> rows = ui_hooks.report_units(report_tab == enemy_tab);
  // The last page may be short: 23 units at position 20 with 10 rows a page give indexes 20 to 22.
  const int32_t end = std::min(static_cast<int32_t>(rows.size()), report_pos + report_rows_per_page);
  for (int32_t i = std::max(report_pos, 0); i < end; ++i)
    if (in_cell(report_rows_layout, 0, i - report_pos, x - ox, y - oy)) {
      report_unit_release(flags, rows[static_cast<size_t>(i)]);
      return;
    }
}

}  // namespace

void menu_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy, int32_t page) {
  // mouse_up_stage also calls this during setup, where it returns without acting.
  if (!(flags & kf_lbutton) || current_game_state() != gs_none) return;
  switch (page) {
    case fm_newgame: new_game_release(x, y, ox, oy); break;
    case fm_options: PrepareScreen(gs_none, fm_options, 0); break;
    case fm_maplist: map_list_release(x, y, ox, oy); break;
    case fm_unitset: unit_set_release(x, y, ox, oy); break;
    default: break;
  }
}

// The button rectangles are tested with the raw pointer position, so the page origin is not
// needed.
void storage_release(uint32_t, int32_t x, int32_t y, int32_t, int32_t) {
  // In the order of the buttons in storage_button_rects; the two must stay in step, and the unload
  // command must stay first because j == 0 is handled apart.
  static constexpr int32_t commands[storage_button_count] = {cmd_unload_stored, cmd_reload, cmd_repair,
                                                                    cmd_refuel, cmd_upgrade};
  const menusrec* menus = pmenus;
  const int32_t holder = first_selected();
  const int32_t cells = storage_cells();
  for (int32_t i = 0; i < cells; ++i)
    for (int32_t j = 0; j < storage_button_count; ++j) {
      int32_t& state = storage_button_state[i][j];
      if (state != 1) continue;
      // Every pressed button is let go, wherever the release falls; moving off a button before the
      // release therefore cancels it.
      state = 0;
      // The scroll counts whole pages: with 6 cells and scroll 2, cell 1 is unit 13 of the list.
      // Both the count and the array size bound it below.
      const int32_t at = menus ? i + cells * menus->gm4_scroll : -1;
      if (!menus || !in_anchor_rect(x, y, storage_button_rects[i][j]) || at < 0 ||
          at >= std::min(menus->gm4_count, gm4_units_max))
        continue;
      const int32_t unit = menus->gm4_units[static_cast<size_t>(at)];
      const typunits* u = live_unit(unit);
      // A unit that died or left its holder since the list was made is passed over.
      if (!u || !u->stored) continue;
      // Unloading names only the unit and closes the dialog first; the other commands name the
      // holder and then the unit, and leave the dialog open.
      if (j == 0) {
        close_game_dialog(-1);
        core_do_command(commands[j], unit, 0, 0, 0);
      } else {
        core_do_command(commands[j], holder, unit, 0, 0);
      }
    }
}

void reports_release(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  if (!(flags & (kf_lbutton | kf_rbutton | kf_mbutton))) return;
  if (report_tab == log_tab) log_release(flags, x, y, ox, oy);
  else if (report_tab == units_tab || report_tab == enemy_tab) units_list_release(flags, x, y, ox, oy);
}
