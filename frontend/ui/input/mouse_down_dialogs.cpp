/*
 * Handles presses inside the dialogs and set-up pages that have grids, lists or bars of their own.
 * Each handler gets the pointer and the origin (ox, oy), subtracts the origin where its layout is
 * relative to it, and turns the cell hit into a list entry by adding the first entry shown. Build
 * orders, purchases and cargo go to the core as commands, while colours, clan and list positions
 * are written straight into the records or shared state. In several lists a press on a new row
 * chooses it and a press on the chosen row acts on it, so the stored choice decides what a press
 * means.
 */
#include "frontend/ui/input/mouse_down_dialogs.h"

#include <algorithm>
#include <vector>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "foundation/text/compare.h"
#include "foundation/text/rounding.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/ui/input/play_state.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/shared/storage_buttons.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/widgets.h"

namespace {

void command(int32_t code, int32_t a = 0, int32_t b = 0, int32_t c = 0) { core_do_command(code, a, b, c, 0); }

void palette_entry_press(int32_t x, int32_t y, int32_t ox, int32_t oy) {
  for (int32_t r = 0; r < palette_layout.rows; ++r)
    for (int32_t c = 0; c < palette_layout.columns; ++c) {
      if (!in_cell(palette_layout, c, r, x - ox, y - oy)) continue;
      // Cells count row by row, after the entries of the earlier pages. With 5 columns and 20
      // entries a page, column 2 of row 1 on page 1 is 5 + 2 + 20 = 27.
      const int32_t entry = palette_layout.columns * r + c + palette_entries * palette_page;
      const std::vector<int32_t> types = gallery_types();
      // The last page may be partly filled; a press on a cell past the list does nothing and
      // leaves press_left set.
      if (entry < 0 || entry >= static_cast<int32_t>(types.size())) return;
      press_left = 0;
      // From here palette_press ignores presses until the placing ends.
      palette_placing = 1;
      palette_type = types[static_cast<size_t>(entry)];
      request_redraw();
      map_dirty = 1;
      return;
    }
}

// Speed 1, 2 and 4 step round; other values stay.
int32_t next_speed(int32_t speed) {
  switch (speed) {
    case 1: return 2;
    case 2: return 4;
    case 4: return 1;
    default: return speed;
  }
}

// dy moves the speed rows down or up for a builder without a queue, whose dialog places them
// elsewhere.
void build_speed_press(int32_t x, int32_t y, int32_t ox, int32_t oy, int32_t dy) {
  const int32_t i = cell_at(build_layout.speed_rows, x - ox, y - oy - dy);
  if (i < 0) return;
  command(cmd_build_speed, build_layout.speeds[static_cast<size_t>(i)], 1);
  ui_hooks.play_sound(snd_arrow);
}

void build_type_press(const menusrec& m, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  // bm_count is capped at the array's size. k is the row on screen and bm_first + k the entry in
  // the list: row 2 with bm_first = 5 is entry 7.
  const int32_t count = std::min(m.bm_count, bm_items_max);
  for (int32_t k = 0; k < build_layout.list.rows && m.bm_first + k < count; ++k) {
    if (m.bm_first + k < 0 || !in_cell(build_layout.list, 0, k, x - ox, y - oy)) continue;
    // A press on the row already chosen orders the build; on another row it only moves the choice.
    if (k == m.bm_row) {
      command(cmd_build_confirm);
      ui_hooks.play_sound(snd_button);
    } else {
      command(cmd_build_choose, m.bm_first + k);
      ui_hooks.play_sound(snd_pick);
    }
    return;
  }
}

void build_queue_press(menusrec& m, typunits& builder, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  // The capped length keeps entry inside build_queue, which is indexed below.
  const int32_t length = std::min(builder.queue_length, build_queue_max);
  const dialog_grid& rows = build_layout.queue;
  for (int32_t k = 0; k < rows.rows && k + m.bq_first < length; ++k) {
    const int32_t entry = k + m.bq_first;
    if (entry < 0 || !in_cell(rows, 0, k, x - ox, y - oy)) continue;
    if (k != m.bq_row) {
      command(cmd_queue_choose, entry);
      // On the chosen row a band half a row high, starting queue_half below the row's top, steps
      // the speed; the rest of the row removes the order. The band must be tested first, since it
      // lies within the row.
      ui_hooks.play_sound(snd_pick);
    } else if (in_rect(x, y, ox + rows.x, oy + cell_y(rows, k) + build_layout.queue_half, rows.w, rows.h / 2)) {
      // The new speed follows from the order's own speed, not from the dialog's: an order at 2
      // goes to 4, and the dialog takes that value over.
      m.bm_speed = next_speed(builder.build_queue[static_cast<size_t>(entry)].order_speed);
      command(cmd_build_speed, m.bm_speed, 1);
      ui_hooks.play_sound(snd_arrow);
    } else {
      command(cmd_queue_remove);
      ui_hooks.play_sound(snd_button);
    }
    return;
  }
}

void purchase_list_press(const plrtyp& p, const zm3dat& shop, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  const int32_t count = std::min(p.purchase_count, purchase_max);
  for (int32_t k = 0; k < shop_layout.bought.rows && shop.buy_page + k < count; ++k) {
    const int32_t entry = shop.buy_page + k;
    if (entry < 0 || !in_cell(shop_layout.bought, 0, k, x - ox, y - oy)) continue;
    // The first press on a row chooses it and sets the click clock back to 0. Dropping needs a
    // double click on the chosen row, and entries marked free cannot be dropped.
    if (entry != shop.buy_sel) {
      command(cmd_choose_bought, entry);
      ui_hooks.play_sound(snd_pick);
      click_clock = 0;
    } else if (is_double_click(true) && !p.purchase_list[static_cast<size_t>(entry)].free) {
      ui_hooks.play_sound(snd_button);
      command(cmd_drop, entry);
    }
    request_redraw();
    map_dirty = 1;
    return;
  }
}

void shop_type_press(uint32_t flags, zm3dat& shop, const plrtyp& p, bool setup, int32_t x, int32_t y, int32_t ox,
                     int32_t oy) {
  const int32_t count = static_cast<int32_t>(shop.types.size());
  for (int32_t k = 0; k < shop_layout.offers.rows && shop.type_page + k < count; ++k) {
    const int32_t entry = shop.type_page + k;
    if (entry < 0 || !in_cell(shop_layout.offers, 0, k, x - ox, y - oy)) continue;
    if (entry != shop.type_sel) {
      ui_hooks.play_sound(snd_pick);
      shop.type_sel = entry;
      click_clock = 0;
    } else if (setup && is_double_click(true) && p.purchase_count < purchase_max) {
      ui_hooks.play_sound(snd_button);
      command(cmd_buy, shop.types[static_cast<size_t>(entry)], static_cast<int32_t>(flags & kf_shift));
    }
    request_redraw();
    map_dirty = 1;
    return;
  }
}

// The cargo bar: 116 rows, empty in the lowest 6, full in the top 8, steps of 5 between.
void cargo_bar_press(const zm3dat& shop, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  if (!in_cell(shop_layout.cargo_bar, 0, 0, x - ox, y - oy)) return;
  const int32_t v = y - oy - 306;
  // The division rounds down to a multiple of 5 after the share is rounded. With a limit of 100, v
  // = 50 gives 58.33, then 58, then 55.
  int32_t cargo = round_even32((1 - v / 120.0) * shop.cargo_limit) / 5 * 5;
  if (v > 104) cargo = 0;
  // The top rows give the exact limit, which the steps of 5 might miss: a limit of 58 would come
  // out as 55 at v = 2.
  if (v < 3) cargo = shop.cargo_limit;
  command(cmd_cargo, cargo);
}

// The palette entry whose cell shows at (x, y) from the corner, the later
// cell over the earlier as drawn; -1 for none.
int32_t colour_cell_at(int32_t x, int32_t y) {
  const dialog_grid& g = colours_layout.palette;
  int32_t n = 0, hit = -1;
  for (int32_t index = 0; index < 256; ++index) {
    // Colours that are not offered take no cell, so n counts only the offered ones. If indexes 0
    // and 1 are refused, index 2 stands in cell 0.
    if (!player_colour_index(index)) continue;
    if (in_cell(g, n % g.columns, n / g.columns, x, y)) hit = index;
    ++n;
  }
  return hit;
}

}  // namespace

void palette_press(uint32_t, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  if (palette_placing) return;
  press_right = 0;
  if (in_box(x, y, ox + 321, oy + 315, ox + 344, oy + 338)) {
    // The page turns only if the next one has an entry: with 20 a page and 40 types, page 1 is the
    // last, as 40 is not below 40.
    if ((palette_page + 1) * palette_entries < static_cast<int32_t>(gallery_types().size())) ++palette_page;
  } else if (in_box(x, y, ox + 353, oy + 315, ox + 376, oy + 338)) {
    if (palette_page > 0) --palette_page;
  } else if (in_box(x, y, ox + 385, oy + 315, ox + 408, oy + 338)) {
    close_game_dialog(-1);
    press_left = 0;
  } else {
    palette_entry_press(x, y, ox, oy);
  }
}

void build_press(uint32_t, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  menusrec* m = pmenus;
  typunits* builder = unit_on_map(first_selected());
  if (!m || !builder) return;
  // Only a structure has a queue; this also decides where the speed rows stand.
  const bool queue = TestUnitProp(*builder, flag_structure);
  build_speed_press(x, y, ox, oy, queue ? 0 : build_layout.constructor_shift);
  // The page is prepared after the speed command and before the two lists are tested against the
  // menu record.
  PrepareScreen(gs_play, dlg_build, 0);
  build_type_press(*m, x, y, ox, oy);
  if (queue) build_queue_press(*m, *builder, x, y, ox, oy);
  press_left = 0;
}

void storage_press(uint32_t, int32_t x, int32_t y, int32_t, int32_t) {
  press_left = 0;
  for (int32_t i = 0; i < storage_cells(); ++i)
    for (int32_t j = 0; j < storage_button_count; ++j) {
      int32_t& state = storage_button_state[i][j];
      // A state of -1 takes the button out of play, and 1 marks it pressed. The rectangles are
      // anchored to the screen, which is why the dialog origin is not used.
      if (state == -1 || !in_anchor_rect(x, y, storage_button_rects[i][j])) continue;
      ui_hooks.play_sound(snd_arrow);
      state = 1;
    }
}

void colours_press(uint32_t, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  press_left = 0;
  const gametyp* game = pgame;
  plrtyp* p = player_to_move();
  if (!game || !p) return;
  // One more row than there are players, as the loop includes player_count itself.
  for (int32_t r = 0; r <= game->player_count; ++r)
    if (in_cell(colours_layout.rows, 0, r, x - ox, y - oy)) colour_row = r;
  // A press either picks a row or gives the row picked earlier a colour, so colour_row must last
  // between presses.
  const int32_t index = colour_cell_at(x - ox, y - oy);
  const auto row = static_cast<size_t>(colour_row);
  // Both tables are written at the same row, so the row has to fit each of them.
  if (index < 0 || colour_row < 0 || row >= p->colour_indexes.size() || row >= p->seen_colours.size()) return;
  p->colour_indexes[row] = static_cast<uint8_t>(index);
  // The index and the colour it stands for are stored together and must stay in step.
  p->seen_colours[row] = game_palette[index];
  minimap_dirty = map_dirty = utinfo_dirty = units_dirty = 1;
  request_redraw();
}

void savelist_press(uint32_t, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  save_hover = -1;
  const int32_t n = filtered_save_count();
  const dialog_grid& g = save_list_layout;
  for (int32_t c = 0; c < g.columns; ++c)
    for (int32_t r = 0; r < g.rows; ++r) {
      if (!in_cell(g, c, r, x - ox, y - oy)) continue;
      // Entries run down the columns: with 10 rows and the list at 5, row 2 of column 1 is 5 + 2 +
      // 10 = 17.
      const int32_t entry = save_list_pos + r + g.rows * c;
      ui_hooks.play_sound(snd_arrow);
      // An entry counts for a double click only if it is the one already selected; empty cells are
      // kept out by the first test.
      if (entry < n && is_double_click(entry == save_selected)) {
        MenuOK(-1);
        return;
      }
      save_selected = entry;
      if (entry < n) save_hover = r + g.rows * c;
      else save_selected = n - 1;
      PrepareScreen(gs_none, fm_loadgame, 0);
      return;
    }
}

void shop_press(uint32_t flags, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  menusrec* m = pmenus;
  const plrtyp* p = player_to_move();
  if (!m || !p) return;
  const bool setup = current_game_state() == gs_setup;
  // The purchase list and the cargo bar belong to the set-up page, so in play only the type list
  // is tested.
  if (setup) purchase_list_press(*p, m->zm3, x, y, ox, oy);
  shop_type_press(flags, m->zm3, *p, setup, x, y, ox, oy);
  if (setup) {
    PrepareScreen(gs_setup, fm_shop, 0);
    cargo_bar_press(m->zm3, x, y, ox, oy);
  }
  // Prepared again after the cargo bar, so the page takes in a cargo command just sent.
  PrepareScreen(gs_setup, fm_shop, 0);
}

void clan_press(uint32_t, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  plrtyp* p = player_to_move();
  const dialog_grid& g = clan_grid_layout;
  // The cell number is the clan number: with 4 columns, column 2 of row 1 is clan 6. Without a
  // player the loop does not start.
  for (int32_t i = 0; i < g.columns * g.rows && p; ++i)
    if (in_cell(g, i % g.columns, i / g.columns, x - ox, y - oy)) {
      ui_hooks.play_sound(snd_pick);
      p->clan = i;
    }
}

void colour_grid_press(uint32_t, int32_t x, int32_t y, int32_t ox, int32_t oy) {
  plrtyp* p = player_to_move();
  const int32_t index = cell_at(colour_picker_layout, x - ox, y - oy);
  // Here the cell number is the palette index itself, with no cells skipped, so colours that are
  // not offered have to be refused after the hit.
  if (p && index >= 0 && player_colour_index(index)) {
    p->colour_number = static_cast<uint8_t>(index);
    p->colour = game_palette[index];
  }
  request_redraw();
  press_left = press_right = 0;
}
