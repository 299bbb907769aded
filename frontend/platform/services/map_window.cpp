/*
 * Turns a zoom and a view centre into the part of the map the field shows. set_map_zoom builds the
 * lookup arrays, and set_map_view clamps the centre and finds the first visible cell through them,
 * so a zoom change calls them in that order. Centre and zoom live in the current player's record,
 * the visible box and the arrays in mapview. The user actions center_view, set_zoom_slider and
 * toggle_fullmap build on these two and ask for a redraw.
 */
#include "frontend/platform/services/map_window.h"

#include <algorithm>
#include <cstdlib>

#include "core/model/dialog_ids.h"
#include "core/model/game_states.h"
#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/graphics/zoom_tables.h"

map_window_rec mapview;
int32_t view_cell_x = 0, view_cell_y = 0;
int32_t view_edge_x = 0, view_edge_y = 0;
uint8_t frame_hidden = 0;

// The index is not checked: a game must be loaded and current_player must lie within its players.
plrtyp& view_player() { return pgame->players[static_cast<size_t>(pgame->current_player)]; }

uint8_t VKE_Terrain(int32_t x, int32_t y) {
  if (!IsOnMap(x, y)) return 255;
  const size_t cell = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(pgame->map_width);
  // The tables are checked as well as the map size, so a short one gives 255 instead of a read
  // past its end.
  if (cell >= pgame->tiles.size()) return 255;
  const uint16_t tile = pgame->tiles[cell];
  return tile < pgame->terrain.size() ? pgame->terrain[tile] : 255;
}

bool unit_in_view(int32_t unit) {
  if (unit < 0 || unit >= pgame->unit_slot_count) return false;
  const typunits* u = UnitRecord(unit);
  if (!u) return false;
  const float z = view_player().zoom;
  const float t = static_cast<float>(tile_size);
  const float s = static_cast<float>(u->size);
  // The unit's box in zoomed pixels against the field. A unit of size 0 covers one cell, hence the
  // + 1.
  return t * (u->x + s + 1) / z - mapview.left > 0 && t * (u->y + s + 1) / z - mapview.top > 0 &&
         t * u->x / z - mapview.left < gamefield_w && t * u->y / z - mapview.top < gamefield_h;
}

void set_map_zoom(map_window_rec& view, double zoom) {
  // The longer side at full size, so one set of arrays serves both axes at a zoom of 1 or more.
  const size_t n = static_cast<size_t>(std::max(pgame->map_width, pgame->map_height)) * static_cast<size_t>(tile_size);
  view.sub_px.assign(n + 1, 0);
  view.sub_row.assign(n + 1, 0);
  view.cell_of.assign(n + 1, 0);
  double acc = 0;
  uint32_t k = 0;
  // acc is the place inside the tile and grows by zoom for each zoomed pixel. With 32-pixel tiles
  // and zoom 3, pixel 10 reads 30; the next sum, 33, carries over to pixel 1 of cell 1. Keeping
  // the remainder stops the fractions from drifting across the map.
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = static_cast<uint32_t>(round_even(acc));
    view.sub_px[i] = p;
    view.sub_row[i] = p * static_cast<uint32_t>(tile_size);
    view.cell_of[i] = k;
    acc += zoom;
    if (round_even(acc) >= tile_size) {
      acc -= tile_size;
      ++k;
    }
  }
  view.cells_x = round_even32(gamefield_w / (tile_size / zoom));
  view.cells_y = round_even32(gamefield_h / (tile_size / zoom));
  map_dirty = 1;
  units_dirty = 1;
  BuildZoomTables(zoom);
  view.view_zoom = zoom;
}

double map_fit_zoom() {
  if (gamefield_w <= 0 || gamefield_h <= 0) return 1;
  const double rw = static_cast<double>(tile_size) * pgame->map_width / gamefield_w;
  const double rh = static_cast<double>(tile_size) * pgame->map_height / gamefield_h;
  // A map of 3200x1600 pixels in an 800x800 field gives 4 and 2: at 4 the whole map fits with room
  // to spare, at 2 it fills the field and can scroll sideways.
  return mapedge ? std::max(rw, rh) : std::min(rw, rh);
}

namespace {

// One axis of set_map_view: the clamped centre and the visible span.
int16_t clamp_axis(double z, int16_t c, int32_t field, int32_t cells, int32_t& lo, int32_t& hi) {
  double x = c;
  // A negative centre is a cell number: -5 becomes pixel 5 * tile_size.
  if (x < 0) x = static_cast<int16_t>(tile_size * static_cast<int32_t>(-x));
  const double half = field / 2.0;
  const double size = static_cast<double>(tile_size) * cells;
  // Near a border the centre moves inward: with field 800, zoom 2 and centre 100, 50 - 400 is
  // below 0, so the centre becomes 800 and the span 0 to 800.
  if (x / z - half < 0) x = round_even(half * z);
  if (x / z + half > size / z) x = round_even((size / z - half) * z);
  lo = round_even32(x / z - half);
  hi = round_even32(x / z + half);
  // A zoomed map smaller than the field gives a negative start; the span is shifted to begin at 0.
  if (lo < 0) {
    hi -= lo;
    lo = 0;
  }
  if (hi > size) hi = static_cast<int32_t>(size) - 1;
  return static_cast<int16_t>(x);
}

}  // namespace

void set_map_view(map_window_rec& view, double zoom, int16_t& x, int16_t& y) {
  x = clamp_axis(zoom, x, gamefield_w, pgame->map_width, view.left, view.right);
  y = clamp_axis(zoom, y, gamefield_h, pgame->map_height, view.top, view.bottom);
  view_cell_x = static_cast<int32_t>(view_lookup(view.cell_of, view.left));
  view_cell_y = static_cast<int32_t>(view_lookup(view.cell_of, view.top));
  // With 32-pixel tiles, zoom 1 and left 40, the first cell is 1 and ends 64 - 40 = 24 pixels into
  // the field.
  view_edge_x = round_even32(tile_size * (view_cell_x + 1.0) / zoom - view.left);
  view_edge_y = round_even32(tile_size * (view_cell_y + 1.0) / zoom - view.top);
  map_scrolled = 1;
}

// A slider over a largest zoom of 1 or less has no range: it stays at 0.
double zoom_to_slider(double zoom) {
  // The negated test also catches NaN. Otherwise the scale is linear: with a largest zoom of 5,
  // zoom 3 sits at 0.5.
  if (!(mapview.max_zoom > 1)) return 0;
  return (zoom - 1) / (mapview.max_zoom - 1);
}

double slider_to_zoom(double pos) {
  if (!(mapview.max_zoom > 1)) return 1;
  return 1 + pos * (mapview.max_zoom - 1);
}

bool view_input_allowed() {
  if (pgame->game_state != gs_play) return false;
  return pmenus->dialog_id == dlg_none || (pmenus->dialog_id == dlg_unitpalette && palette_placing);
}

void center_view(double x, double y) {
  if (!view_input_allowed()) return;
  plrtyp& p = view_player();
  // Clamped before the cast, because the record holds 16 bits and a larger number would not fit.
  p.view_x = static_cast<int16_t>(std::clamp<int64_t>(round_even(x), INT16_MIN, INT16_MAX));
  p.view_y = static_cast<int16_t>(std::clamp<int64_t>(round_even(y), INT16_MIN, INT16_MAX));
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
  mapview.centre_x = p.view_x;
  mapview.centre_y = p.view_y;
  pmenus->rmnu_open = 0;
  request_redraw();
}

void set_zoom_slider(double pos, int32_t sx, int32_t sy) {
  if (!view_input_allowed()) return;
  pos = std::clamp(pos, 0.0, 1.0);
  pmenus->rmnu_open = 0;
  request_redraw();
  plrtyp& p = view_player();
  const double old = p.zoom;
  p.zoom = static_cast<float>(slider_to_zoom(pos));
  set_map_zoom(mapview, p.zoom);
  if (center_zoom && sx != -1 && sy != -1 && old > 0) {
    // The map pixel under the pointer, from the old zoom and the box that set_map_zoom left
    // unchanged.
    const double mx = (sx + mapview.left - gamefield_x) * old;
    const double my = (sy + mapview.top - gamefield_y) * old;
    const double r = p.zoom / old;
    // Holds that pixel still: with the pointer at 1000, centre 1400 and zoom 2 to 1, the new
    // centre is 1200, and both centres lie 200 field pixels from it.
    center_view(mx + (p.view_x - mx) * r, my + (p.view_y - my) * r);
  } else {
    set_map_view(mapview, p.zoom, p.view_x, p.view_y);
  }
}

void alloc_field_canvases() {
  set_field_canvas(terrain_canvas, gamefield_w, gamefield_h);
  set_field_canvas(overlay_canvas, gamefield_w, gamefield_h);
}

void toggle_fullmap() {
  frame_hidden = !frame_hidden;
  if (frame_hidden) {
    gamefield_x = 0, gamefield_y = 0, gamefield_w = screen_width - 1, gamefield_h = screen_height - 1;
  } else {
    gamefield_x = gamefield_left, gamefield_y = gamefield_top;
    gamefield_w = screen_width - gamefield_left - gamefield_right;
    gamefield_h = screen_height - gamefield_top - gamefield_bottom;
  }
  fe_hooks.enable_map_buttons(!frame_hidden);
  // The zoom limit, the canvases and the clamped view depend on the field size, so they are
  // renewed after it changes.
  mapview.max_zoom = map_fit_zoom();
  alloc_field_canvases();
  utinfo_dirty = 1;
  request_redraw();
  map_dirty = 1;
  plrtyp& p = view_player();
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
}

