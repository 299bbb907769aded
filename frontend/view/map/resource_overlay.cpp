/*
 * Keeps a sheet offset for each map cell, paints those offsets into overlay_canvas, and draws
 * range outlines and unit marks straight onto screen_spr. calc_res_overlay has to run before the
 * overlay is painted, as rebuild_overlay reads the res_overlay it fills and shows background for
 * cells it lacks. Draw_Ut repaints the canvas when utinfo_dirty is set and draws the marks on each
 * call; draw_marks sends selected and locked units to ut_unit_a and units in view to ut_unit_b.
 * Changed cells are found by comparing the game record with the copies in last_inputs.
 */
#include "frontend/view/map/resource_overlay.h"

#include <algorithm>
#include <cstring>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_options.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/units/unit_animation.h"
#include "frontend/view/units/unit_drawing.h"

// Per map cell, row by row, the pixel offset in the resource sheet where the cell's marker starts;
// empty until calc_res_overlay has run.
std::vector<int32_t> res_overlay;

namespace {

constexpr int32_t air_class = 5;
constexpr int32_t icon_shot = 1, icon_move = 2, icon_no_fuel = 4, icon_upgrade = 30;
constexpr int32_t cursor_disabled = 5;
constexpr int32_t sheet_bands = 4, sheet_columns = 16;

using survey_maps = std::vector<const std::vector<uint8_t>*>;

// The survey maps of the current player and his allies; none needed under
// see_all or the no-survey rule, where every cell counts as surveyed.
const survey_maps& allied_surveys(bool& all) {
  // The list is shared by all calls, so the returned reference holds only until the next one.
  static survey_maps maps;
  maps.clear();
  all = see_all || pgame->rules.no_survey;
  if (all) return maps;
  for (int32_t q = 0; q < pgame->player_count && q < max_players; ++q)
    if (is_allied(pgame->current_player, q)) maps.push_back(&pgame->players[static_cast<size_t>(q)].survey_map);
  return maps;
}

// Row y of the map: nonzero for each surveyed cell.
void surveyed_row(int32_t y, const survey_maps& maps, bool all, std::vector<uint8_t>& row) {
  const size_t mw = static_cast<size_t>(pgame->map_width), first = static_cast<size_t>(y) * mw;
  row.assign(mw, all ? 1 : 0);
  uint8_t* to = row.data();
  for (const std::vector<uint8_t>* map : maps) {
    // A map that ends before or inside this row adds only the cells it has; the others are left as
    // they are.
    const size_t n = map->size() > first ? std::min(mw, map->size() - first) : 0;
    const uint8_t* from = map->data() + first;
    for (size_t x = 0; x < n; ++x) to[x] |= from[x];
  }
}

// What the markers are made of, read once per recompute: VKE_Terrain's
// tables and core_get_res_cell's deposits, straight from the game record.
struct marker_inputs {
  const uint16_t* tiles;
  size_t tile_count;
  const uint8_t* terrain;
  size_t terrain_count;
  const resrec* deposits;
  size_t deposit_count;
  int32_t tile, band;  // tile_size and a band's offset in the sheet
};

marker_inputs marker_inputs_now() {
  return {pgame->tiles.data(),     pgame->tiles.size(),     pgame->terrain.data(),
          pgame->terrain.size(),   pgame->resources.data(), pgame->resources.size(),
          tile_size,               sheet_columns * tile_size * tile_size};
}

// Band 0 holds the markers without a deposit: column 1 for a cell not surveyed or of terrain class
// 3, column 0 for a surveyed one with nothing to show. With a tile_size of 64, type 2 and
// amount_minus_one 5 give 2 * 65536 + 5 * 64 = 131392. A type past the last band counts as
// nothing, and amounts beyond the sixteenth column share that column.
int32_t cell_marker(const marker_inputs& in, size_t cell, bool seen) {
  const bool blocked = cell < in.tile_count && in.tiles[cell] < in.terrain_count && in.terrain[in.tiles[cell]] == 3;
  if (!seen || blocked) return in.tile;
  if (cell >= in.deposit_count) return 0;
  const resrec r = in.deposits[cell];
  if (r.resource_type == 0 || r.resource_type >= sheet_bands) return 0;
  return in.band * r.resource_type + in.tile * std::min<int32_t>(r.amount_minus_one, sheet_columns - 1);
}

// What the markers were last made of. A row keeps its markers while its
// surveys, tiles and deposits are as they were; any other change (the allies,
// see_all, the rules, the map's size, the terrain classes, the tile size)
// remakes them all.
struct overlay_inputs {
  bool all = false;
  int32_t tile = 0, width = 0, height = 0;
  survey_maps maps;
  std::vector<std::vector<uint8_t>> surveys;  // copies of maps
  std::vector<uint8_t> terrain;
  std::vector<uint16_t> tiles;
  std::vector<resrec> deposits;
};
overlay_inputs last_inputs;

static_assert(sizeof(resrec) == 2, "deposits are compared as bytes");

// Equal sizes matter beyond noticing a change: refresh_span compares and copies by the new
// vector's size, so a shorter old copy would be overrun.
bool same_setting(const overlay_inputs& last, const survey_maps& maps, bool all) {
  if (last.all != all || last.tile != tile_size || last.width != pgame->map_width ||
      last.height != pgame->map_height || last.maps != maps || last.terrain != pgame->terrain ||
      last.tiles.size() != pgame->tiles.size() || last.deposits.size() != pgame->resources.size())
    return false;
  for (size_t k = 0; k < maps.size(); ++k)
    if (last.surveys[k].size() != maps[k]->size()) return false;
  return true;
}

overlay_inputs inputs_now(const survey_maps& maps, bool all) {
  overlay_inputs in{all, tile_size, pgame->map_width, pgame->map_height, maps, {}, pgame->terrain, pgame->tiles,
                    pgame->resources};
  // Copied by value, since the pointers in maps follow the live data and would never show a
  // difference.
  for (const std::vector<uint8_t>* map : maps) in.surveys.push_back(*map);
  return in;
}

// Entries first .. first + n - 1 of now (those it has) copied into was, of
// the same length; true when any of them differed.
template <typename T>
bool refresh_span(std::vector<T>& was, const std::vector<T>& now, size_t first, size_t n) {
  if (first >= now.size()) return false;
  n = std::min(n, now.size() - first);
  if (std::memcmp(was.data() + first, now.data() + first, n * sizeof(T)) == 0) return false;
  std::memcpy(was.data() + first, now.data() + first, n * sizeof(T));
  return true;
}

// Row y's inputs brought up to date; true when any changed.
bool row_changed(overlay_inputs& last, const survey_maps& maps, int32_t y) {
  const size_t mw = static_cast<size_t>(pgame->map_width), first = static_cast<size_t>(y) * mw;
  bool changed = false;
  // refresh_span stands before the || so that it runs for each grid; skipped, a later grid would
  // keep its old copy and the row would be remade again on the next call.
  for (size_t k = 0; k < maps.size(); ++k) changed = refresh_span(last.surveys[k], *maps[k], first, mw) || changed;
  changed = refresh_span(last.tiles, pgame->tiles, first, mw) || changed;
  return refresh_span(last.deposits, pgame->resources, first, mw) || changed;
}

void rebuild_overlay(const map_window_rec& view) {
  const typspr* sheet = frame_sprite(resource_sheet_frame);
  // Zero without a usable sheet, so the test against it below fails before pixels is read.
  const int64_t sheet_bytes = sheet && sheet->pixels ? static_cast<int64_t>(sheet->width) * sheet->height : 0;
  const int32_t W = std::min(view.right - view.left - 1, overlay_canvas.width - 1);
  const int32_t H = std::min(view.bottom - view.top - 1, overlay_canvas.height - 1);
  const int32_t mw = pgame->map_width, mh = pgame->map_height;
  for (int32_t r = 0; r <= H; ++r) {
    uint8_t* out = overlay_canvas.pixels + static_cast<size_t>(r) * static_cast<size_t>(overlay_canvas.width);
    const int64_t vy = static_cast<int64_t>(view.top) + r;
    const int32_t cy = static_cast<int32_t>(view_lookup(view.cell_of, vy));
    if (cy >= mh || vy + 1 >= static_cast<int64_t>(view.cell_of.size())) {
      std::memset(out, view.bg_color, static_cast<size_t>(W + 1));
      continue;
    }
    const int64_t srow = 16 * static_cast<int64_t>(view.sub_row[static_cast<size_t>(vy)]);
    for (int32_t c = 0; c <= W; ++c) {
      const int64_t vx = static_cast<int64_t>(view.left) + c;
      const int32_t cx = static_cast<int32_t>(view_lookup(view.cell_of, vx));
      const size_t cell = static_cast<size_t>(cx) + static_cast<size_t>(cy) * static_cast<size_t>(mw);
      const int64_t at = srow + view_lookup(view.sub_px, vx) + (cell < res_overlay.size() ? res_overlay[cell] : 0);
      // cx must be tested on its own: with cx at mw or beyond, cell would name a cell of a later
      // map row.
      const bool inside = cx < mw && vx + 1 < static_cast<int64_t>(view.cell_of.size()) && cell < res_overlay.size();
      out[c] = inside && at < sheet_bytes ? sheet->pixels[at] : view.bg_color;
    }
  }
}

}  // namespace

bool survey_overlay_shown() {
  const plrtyp& p = view_player();
  const typunits* sel = OnMapRecord(p.selection.empty() ? -1 : p.selection[0]);
  return sel && sel->owner == pgame->current_player && TestUnitProp(*sel, flag_surveyor);
}

// With res_overlay empty, its size no longer matches a map that has cells, so the next
// calc_res_overlay starts from scratch.
void clear_cell_tables() {
  cell_tile_ofs.clear();
  res_overlay.clear();
  last_inputs = {};
}

// Remakes the markers of changed rows, or of all rows when the setting differs. With a map 100
// cells wide, a new deposit at (5, 7) costs row 7's hundred cells; the other rows are compared and
// left. It does not set utinfo_dirty, so the canvas keeps its old picture until that flag is set
// and Draw_Ut runs.
void calc_res_overlay() {
  const int32_t mw = pgame->map_width, mh = pgame->map_height;
  const size_t cells = static_cast<size_t>(std::max(mw, 0)) * static_cast<size_t>(std::max(mh, 0));
  bool all = false;
  const survey_maps& maps = allied_surveys(all);
  const bool remake = res_overlay.size() != cells || !same_setting(last_inputs, maps, all);
  if (remake) {
    res_overlay.assign(cells, 0);
    last_inputs = inputs_now(maps, all);
  }
  const marker_inputs in = marker_inputs_now();
  static std::vector<uint8_t> seen;
  int32_t* out = res_overlay.data();
  for (int32_t y = 0; y < mh; ++y) {
    // A remake has just copied all inputs, so row_changed, which also updates the copies, runs
    // only on the other path.
    if (!remake && !row_changed(last_inputs, maps, y)) continue;
    surveyed_row(y, maps, all, seen);
    const size_t first = static_cast<size_t>(y) * static_cast<size_t>(mw);
    for (size_t x = 0; x < static_cast<size_t>(mw); ++x) out[first + x] = cell_marker(in, first + x, seen[x] != 0);
  }
}

// Whether the side leaving corner (x, y) in direction dir (0 up, 1 right, 2 down, 3 left) belongs
// to the outline: the cell on its left hand must lie out of range and the one on its right within
// it, which makes the walk clockwise. With centre (10, 10), radius 2 and size 1, going right from
// corner (8, 10) passes: cell (8, 9) has a squared distance of 5, above 4, and cell (8, 10) has 4.
bool range_edge_test(int32_t cx, int32_t cy, int32_t x, int32_t y, int32_t radius, int32_t dir, int32_t size) {
  // Corners beyond the centre are measured from the unit's far cell, which stretches the circle by
  // size - 1. With cx 10 and size 2, corner 13 uses 11; at corner 11 the directions up and left
  // still use 10.
  if (cx < x && !(x == cx + 1 && (dir == 0 || dir == 3))) cx += size - 1;
  if (cy < y && !(y == cy + 1 && (dir == 0 || dir == 1))) cy += size - 1;
  const int64_t r2 = static_cast<int64_t>(radius) * radius;
  auto inside = [&](int32_t a, int32_t b) {
    return static_cast<int64_t>(a - cx) * (a - cx) + static_cast<int64_t>(b - cy) * (b - cy) <= r2;
  };
  switch (dir) {
    case 0: return !inside(x - 1, y - 1) && inside(x, y - 1);
    case 1: return !inside(x, y - 1) && inside(x, y);
    case 2: return !inside(x, y) && inside(x - 1, y);
    case 3: return !inside(x - 1, y) && inside(x - 1, y - 1);
    default: return false;
  }
}

// Walks the cell corners clockwise round the range and draws a dashed line per side, returning how
// many it drew. Radius 1 and size 1 give 12 sides round a cross of five cells.
int32_t draw_range_outline(const map_window_rec& view, double zoom, int32_t cx, int32_t cy, int32_t radius,
                           int32_t shift, int32_t size, int32_t pattern, uint8_t color) {
  static constexpr int32_t step_x[4] = {0, 1, 0, -1}, step_y[4] = {-1, 0, 1, 0};
  const int32_t t = round_even32(tile_size / zoom);
  auto sx = [&](int32_t X) { return gamefield_x + round_even32(tile_size * X / zoom - view.left) + shift; };
  auto sy = [&](int32_t Y) { return gamefield_y + round_even32(tile_size * Y / zoom - view.top) + shift; };
  const int32_t start_x = cx - radius, start_y = cy;
  int32_t X = start_x, Y = start_y, prev_x = X, prev_y = Y;
  bool went_left = false;
  int32_t steps = 0;
  while (steps < range_outline_max_steps) {
    int32_t dir = 0;
    for (; dir < 4; ++dir) {
      const int32_t nx = X + step_x[dir], ny = Y + step_y[dir];
      // Excluding the corner just left keeps the walk from turning back; on the first step prev is
      // the start itself and rules out nothing.
      if ((nx != prev_x || ny != prev_y) && range_edge_test(cx, cy, X, Y, radius, dir, size)) break;
    }
    if (dir == 4) break;
    const int32_t x0 = sx(X), y0 = sy(Y);
    DrawDashedLine(&screen_spr, x0, y0, x0 + t * step_x[dir], y0 + t * step_y[dir], pattern, color);
    ++steps;
    prev_x = X, prev_y = Y;
    X += step_x[dir], Y += step_y[dir];
    if (dir == 3) went_left = true;
    // Besides closing at the start, the walk ends at a rightward step that follows a leftward one,
    // since it has then come round to the upper half again; this and range_outline_max_steps stop
    // a walk that misses its start corner.
    if ((X == start_x && Y == start_y) || (dir == 1 && went_left)) break;
  }
  return steps;
}

void ut_unit_a(map_window_rec& view, int32_t unit, double zoom, bool speed, bool scan, bool attack) {
  fe_guard_void("VKEDraws", "ut_unit_a", [&] {
    const typunits* u = OnMapRecord(unit);
    if (!u || (!ut_circle && !ut_square)) return;
    const int32_t bob = u->movement_class == air_class ? 4 : 1;
    const int32_t s = unit_big(*u) + u->size;
    const map_point at = unit_anchor_at(*u, u->x, u->y, true, bob);
    const int32_t X = field_x(view, at.x, zoom), Y = field_y(view, at.y, zoom);
    const bool goes_on = u->step_index + 1 < u->step_count;
    // While steps remain, the player's own unit can have its scan and attack ranges shown round
    // its destination; the speed range stays round the unit.
    const bool offset = goes_on && ut_offset && u->owner == pgame->current_player;
    const int32_t tcx = offset ? u->destination_x : u->x, tcy = offset ? u->destination_y : u->y;
    const int32_t pattern = offset ? 5 : 10;
    const map_point target = offset ? unit_anchor_at(*u, tcx, tcy, false, bob) : at;
    const int32_t Tx = field_x(view, target.x, zoom), Ty = field_y(view, target.y, zoom);
    const bool own_cell = tcx == u->x && tcy == u->y;
    auto target_circle = [&](int32_t r, uint8_t colour) {
      if (!ut_circle) return;
      if (own_cell) DrawCircle(&screen_spr, Tx, Ty, r, colour);
      else DrawDashedCircle(&screen_spr, Tx, Ty, r, pattern, colour);
    };
    auto staircase = [&](int32_t x, int32_t y, int32_t r, int32_t shift, int32_t size, int32_t pat, uint8_t colour) {
      if (ut_square) draw_range_outline(view, zoom, x, y, r, shift, size, pat, colour);
    };
    const bool central = pgame->rules.central_scan;
    const int32_t v = u->current_values.speed;
    if (speed && v > 0) {
      // Speed is in tenths of a cell: 35 at a tile_size of 64 and zoom 1 gives a circle of 224 - 2
      // = 222 pixels and a staircase of radius 3.
      if (ut_circle) DrawCircle(&screen_spr, X, Y, round_even32(tile_size * v / 10.0 / zoom) - 2, ut_col_speed);
      // The shifts -2, 0 and 2 for speed, scan and attack keep staircases of equal radius from
      // covering one another.
      staircase(u->x, u->y, v / 10, -2, 1, 10, ut_col_speed);
    }
    const int32_t n = u->maximum_values.scan;
    if (scan && n > 0) {
      const uint8_t colour =
          TestUnitProp(*u, flag_stealth_detector) || TestUnitProp(*u, flag_underwater_detector) ? ut_col_scan2 : ut_col_scan;
      // A two-cell unit's circle gets 0.65 of a cell more unless scans are central: with a
      // tile_size of 64 and zoom 1, scan 4 gives 64 * 4.65, rounded to 298, plus 2.
      const bool wide = !central && s == 2;
      target_circle(round_even32(tile_size * (wide ? n + 0.65 : n) / zoom) + 2, colour);
      staircase(tcx, tcy, n, 0, s, pattern, colour);
      if (TestUnitProp(*u, flag_mine_detector)) {
        target_circle(round_even32((wide ? 2.15 : 1.5) * tile_size / zoom) + 2, ut_col_scan2);
        staircase(tcx, tcy, 1, 0, s, pattern, ut_col_scan2);
      }
    }
    const int32_t range = u->maximum_values.range;
    if (attack && range > 0) {
      const typunitsdb* type = UnitTypeOf(*u);
      const int32_t kind = type ? type->weapon_kind : 0;
      const uint8_t colour = kind == 1 ? ut_col_attack1 : kind == 2 ? ut_col_attack2 : kind == 3 ? ut_col_attack3 : ut_col_attack0;
      target_circle(round_even32(tile_size * range / zoom), colour);
      staircase(tcx, tcy, range, 2, 1, pattern, colour);
    }
  });
}

namespace {

// A bar of value of maximum between two map rows of the unit's box.
void draw_bar(const map_window_rec& view, double zoom, double left, double right, double top, double bottom,
              double q, bool has_value, uint8_t high) {
  const int32_t x1 = field_x(view, left, zoom), x2 = field_x(view, right, zoom);
  const int32_t y1 = field_y(view, top, zoom);
  int32_t y2 = field_y(view, bottom, zoom);
  // Two pixels at least, so the fill between the top and bottom edges keeps one row.
  if (y2 < y1 + 2) y2 = y1 + 2;
  FillBox(&screen_spr, x1, y1, x2, y2, 0);
  // At zero the fill would end left of where it starts, so the empty box is left as it is.
  if (!has_value) return;
  const uint8_t colour = q <= 0.25 ? 1 : q <= 0.5 ? 4 : high;
  // The fill lies inside the box drawn above: 41 pixels of width at q 0.5 fill x1 + 1 to x1 + 20
  // in colour 4.
  FillBox(&screen_spr, x1 + 1, y1 + 1, x1 + round_even32((x2 - x1 - 1) * q), y2 - 1, colour);
}

// Where a unit's marks sit: its cell corner and its displacement, map pixels.
struct unit_box {
  double x0, y0, bx, by;
  int32_t s;  // cells across, a big site builder's site included
};

unit_box box_of(const typunits& u) {
  return {static_cast<double>(tile_size) * u.x, static_cast<double>(tile_size) * u.y,
          static_cast<double>(bob_dx(u) + u.pixel_offset_x), static_cast<double>(bob_dy(u) + u.pixel_offset_y),
          unit_big(u) + u.size};
}

bool runs_on_fuel(const typunits& u) {
  return pgame->rules.fuel && is_allied(pgame->current_player, u.owner) && u.maximum_values.fuel > 0;
}

void draw_status_icons(const map_window_rec& view, const typunits& u, const unit_box& b, double zoom) {
  const double mid = b.x0 + tile_half + b.bx, bottom = b.y0 + tile_size + b.by;
  if (u.disabled_turns != 0) {
    const double c = tile_half * (b.s - 1.0);
    const int32_t x1 = field_x(view, b.x0 + c + tile_half + b.bx - 12, zoom);
    const int32_t y1 = field_y(view, b.y0 + c + tile_half + b.by - 12, zoom);
    // The -12 in map pixels and k cancel out, leaving the box's centre, while the sprite keeps its
    // size and is set back 12 screen pixels.
    const int32_t k = round_even32(12 / zoom);
    if (ptypspr f = cursor_sprite(cursor_disabled)) PutSpriteTransparent(&screen_spr, f, x1 - 12 + k, y1 - 12 + k, 0);
    DrawCircle(&screen_spr, x1 + k, y1 + k, round_even32(16 / zoom), 1);
    return;
  }
  const parstyp& now = u.current_values;
  // Speed and fuel count in tenths, so above 9 means at least one whole unit is left.
  if (now.speed > 9 && (now.fuel > 9 || !runs_on_fuel(u)))
    put_icon(&screen_spr, view, strip_unit_icons, icon_move, mid - 4, -4, bottom, -10, zoom);
  if (now.fuel < 10 && runs_on_fuel(u))
    put_icon(&screen_spr, view, strip_icons, icon_no_fuel, mid - 10, -6, bottom, -14, zoom);
  // A foreign unit's current ammunition is not read; its maximum caps the shots instead.
  const int32_t ammo = is_allied(pgame->current_player, u.owner) ? now.ammo : u.maximum_values.ammo;
  if (now.shots <= 0 || ammo <= 0) return;
  for (int32_t i = 0; i < std::min<int32_t>(now.shots, ammo); ++i)
    put_icon(&screen_spr, view, strip_unit_icons, icon_shot, mid + 4 + 8 * i, 0, bottom, -10, zoom);
}

// The owner has a newer mark of the unit's type, shown while a research
// centre or an upgrading building is selected.
bool owner_has_newer_mark(const typunits& u) {
  const plrtyp* owner = u.owner >= 0 && u.owner < max_players ? &pgame->players[static_cast<size_t>(u.owner)] : nullptr;
  if (!owner || u.type_index < 0 || static_cast<size_t>(u.type_index) >= owner->upgrades.size()) return false;
  return owner->upgrades[static_cast<size_t>(u.type_index)].version != u.version;
}

bool upgrade_due(const typunits& u) {
  if (!owner_has_newer_mark(u) || !is_allied(pgame->current_player, u.owner) || TestUnitProp(u, code_ground_cover))
    return false;
  const plrtyp& me = view_player();
  const typunits* sel = OnMapRecord(me.selection.empty() ? -1 : me.selection[0]);
  return sel && (TestUnitProp(*sel, flag_research) || TestUnitProp(*sel, flag_upgrader));
}

// Whether the switches and the unit's own values leave any mark to draw; the
// core's visibility and property tests are asked only then.
bool may_have_marks(const typunits& u, const plrtyp& p) {
  // Each mark of ut_unit_b needs a condition here, or it stays unseen while the three switches are
  // off. The bar switches are left out because a full value has no bar whichever way they stand.
  const auto& on = p.display_options;
  if (on[option_owner_frames] == 1 || on[option_status_icons] == 1 || on[option_unit_names] == 1) return true;
  const parstyp &now = u.current_values, &most = u.maximum_values;
  return (most.hits != 0 && now.hits != most.hits) || (most.ammo != 0 && now.ammo != most.ammo) ||
         (most.fuel != 0 && now.fuel != 10 * most.fuel) || owner_has_newer_mark(u);
}

}  // namespace

// Draws one unit's frame, icons, name and bars. The early returns set what is held back: ground
// cover ends after the icons, and foreign or shielded units end before ammunition and fuel.
void ut_unit_b(map_window_rec& view, int32_t unit, double zoom) {
  fe_guard_void("VKEDraws", "ut_unit_b", [&] {
    const typunits* u = OnMapRecord(unit);
    const plrtyp& p = view_player();
    if (!u || zoom >= view.grid_zoom || !may_have_marks(*u, p) ||
        !core_is_visible(u->x, u->y, pgame->current_player, u->id))
      return;
    const unit_box b = box_of(*u);
    const double x0 = b.x0, y0 = b.y0, bx = b.bx, by = b.by;
    const double span = static_cast<double>(tile_size) * u->size;
    if (p.display_options[option_owner_frames] == 1 &&
        ((!TestUnitProp(*u, flag_shielded) && !TestUnitProp(*u, code_ground_cover)) || TestUnitProp(*u, flag_explosive))) {
      const map_point at = unit_anchor(*u);
      const int32_t X = field_x(view, at.x, zoom), Y = field_y(view, at.y, zoom);
      const int32_t h = round_even32(tile_half * b.s / zoom);
      DrawViewBox(&screen_spr, X - h, Y - h, X + h, Y + h, PlayerColorIndex(u->owner));
    }
    if (p.display_options[option_status_icons] == 1) draw_status_icons(view, *u, b, zoom);
    if (upgrade_due(*u))
      put_icon(&screen_spr, view, strip_icons, icon_upgrade, x0 + bx + tile_half * u->size - 14, -8, y0 + by + span, -14,
               zoom);
    if (TestUnitProp(*u, code_ground_cover)) return;
    const double left = x0 + bx + 5, right = x0 + bx + span - 5;
    const int32_t hits = u->current_values.hits, max_hits = u->maximum_values.hits;
    const double q = max_hits ? static_cast<double>(hits) / max_hits : 0;
    // At a quarter or less the bar shows even with its switch off: 6 of 24 hits draws it, 7 does
    // not.
    if (max_hits != 0 && hits != max_hits && (p.display_options[option_hit_bars] == 1 || q <= 0.25))
      draw_bar(view, zoom, left, right, y0 + by + 5, y0 + by + 5 + 5 * u->size, q, hits != 0, 2);
    if (p.display_options[option_unit_names] == 1 && !TestUnitProp(*u, flag_shielded))
      GuiTextBox(&screen_spr, field_x(view, x0 + bx + 5, zoom), field_y(view, y0 + by + 15, zoom),
                 field_x(view, x0 + span + bx - 5, zoom), field_y(view, y0 + span + by - 15, zoom),
                 UnitDisplayName(*u), 14);
    if (!is_allied(pgame->current_player, u->owner) || TestUnitProp(*u, flag_shielded)) return;
    const int32_t ammo = u->current_values.ammo, max_ammo = u->maximum_values.ammo;
    const double qa = max_ammo ? static_cast<double>(ammo) / max_ammo : 0;
    // Placed under the hit bar: for size 1 the hits take map pixels 5 to 10 and ammunition 15 to
    // 20, for size 2 they take 5 to 15 and 20 to 30.
    if (max_ammo != 0 && ammo != max_ammo && (p.display_options[option_ammo_bars] == 1 || qa <= 0.25))
      draw_bar(view, zoom, left, right, y0 + by + 10 + 5 * u->size, y0 + by + 10 + 10 * u->size, qa, ammo != 0, 40);
    const int32_t fuel = u->current_values.fuel, max_fuel = u->maximum_values.fuel;
    // Fuel is kept in tenths of its maximum's unit, so 25 against a maximum of 10 is a quarter.
    const double qf = max_fuel ? fuel / (10.0 * max_fuel) : 0;
    if (max_fuel != 0 && fuel != 10 * max_fuel && (p.display_options[option_fuel_bars] == 1 || qf <= 0.25))
      draw_bar(view, zoom, left, right, y0 + by + span - 5 - 5 * u->size, y0 + by + span - 5, qf, fuel != 0, 32);
  });
}

namespace {

// What the last pass of marks added to pixels_drawn.
int32_t marks_pixels = 0;

void draw_marks(map_window_rec& view, double zoom) {
  const int32_t before = pixels_drawn;
  const plrtyp& p = view_player();
  // Selected units are not held to unit_in_view, so the ranges of one outside the window can still
  // reach into it.
  for (int32_t e : p.selection) {
    const typunits* u = OnMapRecord(e);
    if (u && core_is_visible(u->x, u->y, pgame->current_player, e))
      ut_unit_a(view, e, zoom, p.display_options[option_move_outlines] == 1, p.display_options[option_scan_outlines] == 1,
                p.display_options[option_attack_outlines] == 1);
  }
  const size_t me = static_cast<size_t>(pgame->current_player);
  for (int32_t id = 0; id < pgame->unit_slot_count; ++id) {
    const typunits* u = OnMapRecord(id);
    if (!u || !unit_in_view(id)) continue;
    // Lock mode keeps the outlines of the foreign units the player locked.
    if (p.marking && me < u->marks.size() && u->marks[me] &&
        (core_is_visible(u->x, u->y, pgame->current_player, id) || TestUnitProp(*u, flag_structure)))
      ut_unit_a(view, id, zoom, p.display_options[option_move_outlines] == 1, p.display_options[option_scan_outlines] == 1,
                p.display_options[option_attack_outlines] == 1);
    ut_unit_b(view, id, zoom);
  }
  marks_pixels = pixels_drawn - before;
}

}  // namespace

void Draw_Ut(map_window_rec& view, double zoom) {
  fe_guard_void("VKEDraws", "Draw_Ut", [&] {
    if (utinfo_dirty) {
      // The flag is cleared even when no overlay is wanted, so whatever turns the overlay on has
      // to set it again or the old canvas stays.
      utinfo_dirty = 0;
      if ((view_player().display_options[option_resources] == 1 || survey_overlay_shown()) && overlay_canvas.pixels)
        rebuild_overlay(view);
    }
    draw_marks(view, zoom);
  });
}

// Counts the last pass's marks once more without drawing, so pixels_drawn grows as if draw_marks
// had run again.
void Draw_Ut_repeated() { pixels_drawn += marks_pixels; }
