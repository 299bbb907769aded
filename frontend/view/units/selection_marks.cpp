#include "frontend/view/units/selection_marks.h"

#include <cstdlib>

#include "core/model/dialog_ids.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/units/unit_animation.h"
#include "frontend/view/units/unit_drawing.h"

namespace {

constexpr int32_t cell_mark_frames = 5;
constexpr uint8_t colour_group = 4;
constexpr int32_t rubber_band_slack = 11;  // a smaller drag is still a click

// The top-left corner of a unit's frame; a builder on a 2x2 site without its displacement.
void frame_corner(const map_window_rec& view, const typunits& u, int32_t f, double zoom, int32_t& x, int32_t& y) {
  x = field_x(view, tile_size * static_cast<double>(u.x) + (bob_dx(u) + u.pixel_offset_x) * (1 - f), zoom);
  y = field_y(view, tile_size * static_cast<double>(u.y) + (bob_dy(u) + u.pixel_offset_y) * (1 - f), zoom);
}

int32_t site_of_2x2(const typunits& u) { return u.building && u.footprint_size == 2 ? 1 : 0; }

// Three strokes per arm, each one pixel further in, in colours a, b, a.
void draw_brackets(ptypspr canvas, int32_t x, int32_t y, int32_t q, uint8_t a, uint8_t b) {
  const int32_t e = 4 * q;
  for (int32_t i = 0; i < 3; ++i) {
    const uint8_t c = i == 1 ? b : a;
    DrawBox(canvas, x + i, y + i, x + q, y + i, c);
    DrawBox(canvas, x + i, y + i, x + i, y + q, c);
    DrawBox(canvas, x + e - i, y + i, x + e - q, y + i, c);
    DrawBox(canvas, x + e - i, y + i, x + e - i, y + q, c);
    DrawBox(canvas, x + i, y + e - i, x + q, y + e - i, c);
    DrawBox(canvas, x + i, y + e - i, x + i, y + e - q, c);
    DrawBox(canvas, x + e - i, y + e - i, x + e - q, y + e - i, c);
    DrawBox(canvas, x + e - i, y + e - i, x + e - i, y + e - q, c);
  }
}

void draw_first_selected(ptypspr canvas, const map_window_rec& view, int32_t id, double zoom) {
  const typunits* u = OnMapRecord(id);
  if (!u || !unit_in_view(id) || pmenus->dialog_id != dlg_none) return;
  const int32_t f = site_of_2x2(*u);
  int32_t x = 0, y = 0;
  frame_corner(view, *u, f, zoom, x, y);
  const int32_t q = round_even32((u->size == 2 || f == 1 ? 2.0 : 1.0) * tile_size / 4 / zoom);
  const bool first_half = round_even32(100 * frame_time) % 50 < 25;
  const uint8_t a = first_half ? 255 : 0, b = first_half ? 0 : 255;
  if (x >= gamefield_x && y >= gamefield_y && x + 4 * q < gamefield_x + gamefield_w &&
      y + 4 * q < gamefield_y + gamefield_h)
    draw_brackets(canvas, x, y, q, a, b);
}

void draw_group_frame(ptypspr canvas, const map_window_rec& view, int32_t id, double zoom) {
  const typunits* u = OnMapRecord(id);
  if (!u || !core_is_visible(u->x, u->y, pgame->current_player, id)) return;
  const int32_t f = site_of_2x2(*u);
  int32_t x = 0, y = 0;
  frame_corner(view, *u, f, zoom, x, y);
  const int32_t p = round_even32(((u->size == 2 || unit_big(*u)) ? 2.0 * tile_size - 2 : tile_size - 2.0) / zoom);
  DrawBox(canvas, x, y, x + p, y + p, colour_group);
}

void put_animated_mark(ptypspr canvas, const map_window_rec& view, int32_t x, int32_t y, double zoom) {
  put_at_cell(canvas, view, strip_frame(strip_cell_marks, round_even32(8 * frame_time) % cell_mark_frames), x, y, zoom);
}

void draw_rubber_band(ptypspr canvas) {
  if (!drag_box) return;
  if (std::abs(press_x - mouse_x) >= rubber_band_slack || std::abs(press_y - mouse_y) >= rubber_band_slack)
    DrawBox(canvas, press_x, press_y, mouse_x, mouse_y, colour_group);
}

// Where the finished product (a structure's) or the builder itself may step out.
void draw_exit_cells(ptypspr canvas, const map_window_rec& view, const typunits& u, int32_t id, double zoom) {
  const int32_t s = (TestUnitProp(u, code_big_site) ? 1 : 0) + u.size;
  const bool structure = UnitIsStructure(u);
  const int32_t product = VKE_FindUnitType(std::string(kv_view(u.build_queue[0].type_name)));
  for_ring_cells(u.x, u.y, s == 2 ? 2 : 1, [&](int32_t x, int32_t y) {
    const bool free = structure ? core_test_pas(x, y, product, -1, 1) : core_test_pas(x, y, id, -1, 0);
    if (free) put_animated_mark(canvas, view, x, y, zoom);
  });
}

void put_rope(ptypspr canvas, const map_window_rec& view, int32_t gfx, int32_t x, int32_t y, double zoom) {
  if (gfx < 0 || gfx >= static_cast<int32_t>(eunitsdb.size()) || !eunitsdb[static_cast<size_t>(gfx)]) return;
  put_at_cell(canvas, view, unit_frame(eunitsdb[static_cast<size_t>(gfx)]->sprites, 0), x, y, zoom);
}

// The 2x2 site under the cursor always holds the builder's own cell.
void draw_site_rope(ptypspr canvas, const map_window_rec& view, const typunits& u, double zoom) {
  const int32_t cx = cursor_cell_x, cy = cursor_cell_y;
  if (cx < u.x - 1 || cx > u.x + 1 || cy < u.y - 1 || cy > u.y + 1) return;
  put_rope(canvas, view, bigrope_gfx, cx == u.x + 1 ? cx - 1 : cx, cy == u.y + 1 ? cy - 1 : cy, zoom);
}

}  // namespace

void draw_unit_buildstuff(ptypspr canvas, const map_window_rec& view, int32_t id, double zoom) {
  fe_guard_void(tag_draws, "draw_unit_buildstuff", [&] {
    const typunits* u = OnMapRecord(id);
    if (!u) return;
    if (pmenus->mode_exit && u->queue_length > 0) draw_exit_cells(canvas, view, *u, id, zoom);
    if (pmenus->mode_site && !pmenus->curs_nogo) draw_site_rope(canvas, view, *u, zoom);
    if (pmenus->mode_line && (u->x == cursor_cell_x || u->y == cursor_cell_y))
      put_rope(canvas, view, smlrope_gfx, cursor_cell_x, cursor_cell_y, zoom);
  });
}

void draw_units_selection(ptypspr canvas, const map_window_rec& view, double zoom) {
  fe_guard_void(tag_draws, "draw_units_selection", [&] {
    const plrtyp& me = view_player();
    if (me.selection.empty()) return draw_rubber_band(canvas);
    draw_first_selected(canvas, view, me.selection.front(), zoom);
    if (me.selection.size() != 1)
      for (int32_t id : me.selection) draw_group_frame(canvas, view, id, zoom);
    draw_rubber_band(canvas);
  });
}

void draw_unit_storageutil(ptypspr canvas, const map_window_rec& view, const typunits& unit, double zoom) {
  fe_guard_void(tag_draws, "draw_unit_storageutil", [&] {
    const int32_t unload = pmenus->unload_unit;
    for_ring_cells(unit.x, unit.y, unit.size == 2 ? 2 : 1, [&](int32_t x, int32_t y) {
      if (core_test_pas(x, y, unload, -1, 0)) put_animated_mark(canvas, view, x, y, zoom);
    });
  });
}
