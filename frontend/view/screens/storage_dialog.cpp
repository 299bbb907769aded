/*
 * Paints the units stored in the selected holder, a page of cells at a time, with their buttons
 * and the material and fuel gauges. The holder's capacities choose the layout, and storage_columns
 * is set from it before storage_cells is asked for the number of cells. Painting also maintains
 * shared state: the button rectangles and states, the scroll box's limit and the page in
 * gm4_scroll. For each cell the button states are brought up to date before the unit is drawn,
 * because draw_buttons relies on them.
 */
#include "frontend/view/screens/storage_dialog.h"

#include <algorithm>
#include <string>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/storage_buttons.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/frame/stats_panel.h"

namespace {

constexpr int32_t pic_depot = 31, pic_hangar = 32, pic_hangar_cell = 36, pic_dock_cell = 38;
constexpr int32_t row_pitch = 253, buttons_top = 208, gauge_height = 115, gauge_bottom = 238;
constexpr int32_t button_repair = 2, button_upgrade = 4;
constexpr int32_t style_name = 17, style_caption = 0, style_caption_pressed = 5, style_figures = 4;
constexpr int32_t state_hidden = -1, state_up = 0;
constexpr size_t room_sea = 1, room_air = 2;  // indexes of the holder's capacities

struct storage_layout {
  int32_t columns, background, x0, d;
};

// Holders that keep aircraft get the hangar's two wide columns.
storage_layout layout_of(const typunits* holder) {
  // Without a holder the three-column depot layout is used.
  if (holder && holder->storage[room_air] > 0) return {2, pic_hangar, 44, 227};
  return {3, pic_depot, 8, 155};
}

void place_buttons(const storage_layout& l, int32_t x, int32_t y, int32_t cells) {
  const ptypspr up = strip_frame(strip_mid_short_button, 0);
  const int32_t bw = up ? up->width : 0, bh = up ? up->height : 0;
  for (int32_t c = 0; c < cells; ++c)
    for (int32_t k = 0; k < storage_button_count; ++k) {
      // Upgrade shares the place of repair. The two are not shown together, because button_applies
      // asks for damage in one case and for none in the other. Places fill downwards, then to the
      // right: 0 and 1 form the left pair, 2 and 3 the right.
      const int32_t place = k == button_upgrade ? button_repair : k;
      const int32_t bx = x + l.x0 + (c % l.columns) * l.d + (bw + 1) * (place / 2);
      const int32_t by = y + buttons_top + row_pitch * (c / l.columns) + (bh + 1) * (place % 2);
      storage_button_rects[c][k] = int_elem_rec{bx, by, bw, bh, 1, 1};
    }
}

void draw_backdrop(ptypspr ctx, const storage_layout& l, const typunits* holder, int32_t x, int32_t y,
                   int32_t cells) {
  PutSprite(ctx, frame_sprs[static_cast<size_t>(l.background)], x, y);
  const bool dock = holder && holder->storage[room_sea] > 0, hangar = holder && holder->storage[room_air] > 0;
  for (int32_t c = 0; c < cells; ++c) {
    const int32_t cx = x + (c % l.columns) * l.d + 17, cy = y + row_pitch * (c / l.columns) + 9;
    if (dock) PutSprite(ctx, frame_sprs[pic_dock_cell], cx, cy);
    if (hangar) PutSprite(ctx, frame_sprs[pic_hangar_cell], cx, cy);
  }
}

// The last page the list arrows reach: -1 for an empty list.
int32_t last_page(int32_t count, int32_t cells) { return count / cells - (count % cells == 0 ? 1 : 0); }

// The page shown; a page the list does not reach (a stale or damaged value)
// falls back into range.
int32_t shown_page(menusrec& m, int32_t count, int32_t cells) {
  // Pages count from 0: with 6 cells, 12 units end on page 1 and 13 on page 2.
  const int32_t last = last_page(count, cells);
  if (storage_scrollbox) storage_scrollbox->max_value = last;
  // The test for a single page also protects the clamp, whose upper bound must not be below 0: an
  // empty list has a last page of -1. The corrected page is written back to the menus record.
  m.gm4_scroll = count <= cells ? 0 : std::clamp(m.gm4_scroll, 0, last);
  return m.gm4_scroll;
}

bool button_applies(const typunits& u, int32_t k, const menusrec& m, const rulestyp& rules) {
  const parstyp &cur = u.current_values, &max = u.maximum_values;
  const bool materials = m.gm4_mat >= 1, damaged = cur.hits < max.hits;
  switch (k) {
    case 0: return !rules.unloading_flag_4 || cur.speed > 9;
    case 1: return materials && max.ammo > 0 && cur.ammo < max.ammo;
    case 2: return materials && damaged;
    // Current fuel is held in tenths of the maximum's unit: a maximum of 40 is full at 400, and
    // the button goes away at exactly that value.
    case 3: return rules.fuel && m.gm4_fuel >= 1 && max.fuel > 0 && max.fuel * 10 != cur.fuel;
    default: return materials && !damaged && TestUnitProp(u, code_upgradable);
  }
}

// A pressed button stays pressed while it still applies.
void update_states(int32_t cell, const typunits* u, const menusrec& m, const rulestyp& rules) {
  for (int32_t k = 0; k < storage_button_count; ++k) {
    int32_t& state = storage_button_state[cell][k];
    // A hidden button that applies again comes back up, not pressed. A cell without a unit hides
    // all its buttons, so none remain from the unit it showed before.
    if (!u || !button_applies(*u, k, m, rules)) state = state_hidden;
    else if (state == state_hidden) state = state_up;
  }
}

std::string caption_of(int32_t k, const typunits& u) {
  const std::string& caption = storage_captions[static_cast<size_t>(k)];
  if (k != button_upgrade) return caption;
  // The figure is a quarter of the unit's maximum cost, rounded down: a cost of 30 shows "(7)".
  return caption + "(" + std::to_string(u.maximum_values.cost / 4) + ")";
}

void draw_buttons(ptypspr ctx, int32_t cell, const typunits& u) {
  for (int32_t k = 0; k < storage_button_count; ++k) {
    const int32_t state = storage_button_state[cell][k];
    if (state == state_hidden) continue;
    const bool pressed = state != state_up;
    const int_elem_rec& r = storage_button_rects[cell][k];
    if (ptypspr pic = strip_frame(strip_mid_short_button, pressed ? 1 : 0)) PutSpriteMasked(ctx, pic, r.x, r.y);
    DrawTextStyleCentered(ctx, r.x + r.sx / 2, r.y + r.sy / 2 - 4, caption_of(k, u),
                          pressed ? style_caption_pressed : style_caption);
  }
}

void draw_unit_cell(ptypspr ctx, const storage_layout& l, int32_t x, int32_t cx, int32_t cy, int32_t cell,
                    int32_t id, const typunits& u) {
  const int32_t gfx = u.graphics_index;
  // A graphics index outside the table, or an empty entry, costs the cell its picture; the name,
  // buttons and statistics are still drawn.
  if (gfx >= 0 && gfx < static_cast<int32_t>(eunitsdb.size()) && eunitsdb[static_cast<size_t>(gfx)])
    if (ptypspr pic = unit_frame(eunitsdb[static_cast<size_t>(gfx)]->pic_a, 0)) PutSprite(ctx, pic, cx + 17, cy + 9);
  DrawTextWrapStyle(ctx, cx + 20, cy + 10, l.d - 30, 24,
                    UnitMarkText(id) + UnitDisplayName(u) + UnitUpgradeText(id, true), style_name);
  draw_buttons(ctx, cell, u);
  // cx leaves out the layout's x0, so the statistics work out their own left edge, the same one
  // place_buttons uses.
  const int32_t sx = x + l.x0 + (cell % l.columns) * l.d;
  Draw_stats(ctx, sx + 12, cy + 145, sx + 127, cy + 175, id, 0, 0, stats_rows_short);
}

// The top rows of a vertical gauge in proportion to amount of cap, standing
// on gauge_bottom.
void draw_gauge(ptypspr ctx, int32_t frame, int32_t x, int32_t y, int32_t amount, int32_t cap) {
  if (amount == 0 || cap == 0) return;
  const ptypspr pic = strip_frame(strip_vertical_bars, frame);
  if (!pic) return;
  // 30 of 120 gives 28.75, so 29 rows, starting at 238 - 29 = 209 below y. The clamp holds an
  // amount above the capacity at the full 115 rows and a negative one at none.
  const int32_t h = std::clamp(round_even32(static_cast<double>(amount) / cap * gauge_height), 0, gauge_height);
  PutSpriteRect(ctx, pic, x, y + gauge_bottom - h, 0, 0, pic->width, h, 0);
}

}  // namespace

void draw_storage_dialog(ptypspr ctx, int32_t x, int32_t y) {
  menusrec& m = *pmenus;
  const plrtyp* p = frame_player();
  const typunits* holder = p && !p->selection.empty() ? UnitRecord(p->selection[0]) : nullptr;
  const storage_layout l = layout_of(holder);
  storage_columns = l.columns;
  const int32_t cells = storage_cells();
  place_buttons(l, x, y, cells);
  draw_backdrop(ctx, l, holder, x, y, cells);
  // The stored count is limited to the size of gm4_units before it bounds the index below.
  const int32_t count = std::clamp(m.gm4_count, 0, gm4_units_max);
  const int32_t first = cells * shown_page(m, count, cells);
  for (int32_t c = 0; c < cells; ++c) {
    const int32_t j = first + c;
    const int32_t id = j < count ? m.gm4_units[static_cast<size_t>(j)] : -1;
    const typunits* u = UnitRecord(id);
    // This runs before the check for a missing unit, so that cells past the end of the list have
    // their buttons hidden too.
    update_states(c, u, m, pgame->rules);
    if (!u) continue;
    const int32_t cx = x + (c % l.columns) * l.d, cy = y + (c / l.columns) * row_pitch;
    draw_unit_cell(ctx, l, x, cx, cy, c, id, *u);
  }
  draw_gauge(ctx, 0, x + 565, y, m.gm4_mat, m.gm4_mat_cap);
  draw_gauge(ctx, 1, x + 527, y, m.gm4_fuel, m.gm4_fuel_cap);
  DrawTextStyleCentered(ctx, x + 586, y + 85, std::to_string(m.gm4_mat), style_figures);
  DrawTextStyleCentered(ctx, x + 526, y + 85, std::to_string(m.gm4_fuel), style_figures);
}
