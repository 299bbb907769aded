/*
 * Draws a unit in layers and supplies the anchor, rounding and picture helpers for doing so.
 * draw_one_unit checks the record, its graphics entry and its visibility, then hands over to
 * draw_body_parts and, for a doomed unit, to draw_explosion on top. draw_body_parts chooses one
 * body frame and paints from the ground up: connector shadows, shadow, body, connector bodies,
 * turret, animation and the owner's marks. Later calls cover earlier ones, so their order is part
 * of the picture.
 */
#include "frontend/view/units/unit_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/num_text.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_options.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/units/unit_animation.h"
#include "frontend/view/units/unit_connectors.h"

namespace {

// unit_anchor_at with big already known.
map_point anchor_of(const typunits& u, int32_t big, int32_t x, int32_t y, bool with_move, int32_t bob) {
  // s is the width in cells of the square being centred on: with s = 1 the anchor is the middle of
  // the cell, with s = 2 the corner shared by the four cells. A size 1 builder with big = 1
  // therefore gets s = 2, and the factor (1 - big) removes its movement and bobbing.
  const int32_t s = big + u.size;
  const double mx = with_move ? u.pixel_offset_x : 0, my = with_move ? u.pixel_offset_y : 0;
  return {static_cast<double>(tile_size) * x + tile_half * s + (1 - big) * (mx + bob * bob_dx(u)),
          static_cast<double>(tile_size) * y + tile_half * s + (1 - big) * (my + bob * bob_dy(u))};
}

constexpr uint8_t terrain_water = 1;
constexpr uint8_t no_body = 16;
constexpr uint8_t colour_pulse = 31, colour_rubble_fill = 6, colour_rubble_edge = 3;

bool unit_visible(const typunits& u, int32_t id, int32_t big) {
  const int32_t me = pgame->current_player;
  // Only a size 1 unit off a big site is tested by its one cell; otherwise one visible cell of the
  // 2x2 block is enough to show the whole unit.
  if (u.size == 1 && big == 0) return core_is_visible(u.x, u.y, me, id);
  for (int32_t dy = 0; dy < 2; ++dy)
    for (int32_t dx = 0; dx < 2; ++dx)
      if (core_is_visible(u.x + dx, u.y + dy, me, id)) return true;
  return false;
}

// Frame first + offset of a range, rounded.
int32_t range_frame(const frame_range& r, double offset) {
  return round_even32(r.first) + static_cast<int32_t>(offset);
}

// The work loop runs through its frames twice a second.
int32_t work_frame(const frame_range& r, uint8_t direction) {
  // The fraction of 2 * frame_time is the position in the loop. With frames 100 to 108, time 3.2
  // and direction 2, the fraction is 0.4, which gives 100 + 3 + 2 = 105. Adding the direction can
  // run past the range, so the result is held at the last frame.
  double whole = 0;
  const double frac = std::modf(2 * frame_time, &whole);
  const int32_t n = round_even32(r.first) + round_even32(frac * (r.last - r.first)) + direction;
  return n > r.last ? round_even32(r.last) : n;
}

// Clamped into the map frames.
int32_t body_frame(const typunits& u, const typeunitsdb& g, bool water, bool water_free, bool structure) {
  const uint8_t dir = u.body_direction;
  // The tests run from weakest to strongest and each match replaces the frame chosen so far: base,
  // base on water, firing, working. The 8 added for a seen unit that can hide is thus lost once a
  // fire or work range applies.
  int32_t n = range_frame(g.frames_base, dir);
  if (water_free && g.frames_base_water.first != -1) n = range_frame(g.frames_base_water, dir);
  if (water_free && TestUnitProp(u, code_can_hide) && unit_seen(u)) n += 8;
  if (u.firing && g.frames_fire.first != -1) n = range_frame(g.frames_fire, dir);
  const bool working = (u.working && structure) || u.clearing || (u.building && !structure && !water);
  if (working && g.frames_work.first != -1) n = work_frame(g.frames_work, dir);
  if (!working && u.building && water && g.frames_work_water.first != -1) n = work_frame(g.frames_work_water, dir);
  // Only the upper end is clamped. A negative number, or any number with an empty set, passes
  // through and is turned into null by exact_frame.
  const int32_t count = static_cast<int32_t>(g.sprites.frames.size());
  return count > 0 ? std::min(n, count - 1) : n;
}

const plrtyp* player_of(int32_t p) {
  return p >= 0 && p < max_players ? &pgame->players[static_cast<size_t>(p)] : nullptr;
}

bool numbers_on() { return view_player().display_options[option_unit_numbers] == 1; }

void draw_shadow(ptypspr canvas, const map_window_rec& view, typunits& u, typeunitsdb& g, int32_t big, int32_t n,
                 bool structure, double zoom) {
  if (!g.shadows.loaded || g.shadows.frames.empty() || zoom >= view.grid_zoom) return;
  int32_t k = n;
  // A structure with a gun has its shadow frame moved on by the turret direction plus one, so the
  // shadow follows the turret.
  if (structure && g.frames_gun.first != -1) k += u.turret_direction + 1;
  const int32_t count = static_cast<int32_t>(g.shadows.frames.size());
  // The remainder keeps the sign of k, so a negative one is lifted back into the set: with 8
  // frames, -3 becomes 5.
  k %= count;
  if (k < 0) k += count;
  const map_point at = anchor_of(u, big, u.x, u.y, true, UnitIsAir(u) ? 4 : 1);
  ptypspr f = &g.shadows.frames[static_cast<size_t>(k)];
  // The altitude is added to both coordinates, so the shadow moves further down and right of the
  // unit the higher it flies.
  PutZoomedShadow(canvas, f, field_x(view, u.altitude + at.x - f->hot_x, zoom),
                  field_y(view, u.altitude + at.y - f->hot_y, zoom));
}

void put_frame(ptypspr canvas, const map_window_rec& view, const typunits& u, typuspr& set, int32_t n, map_point at,
               double zoom) {
  put_by_picture_rule(canvas, view, unit_frame(set, n), at, u.layer, u.owner, zoom);
}

void draw_turret(ptypspr canvas, const map_window_rec& view, const typunits& u, typeunitsdb& g, map_point at,
                 double zoom) {
  if (g.frames_gun.first == -1 || g.sprites.frames.empty()) return;
  int32_t t = range_frame(g.frames_gun, u.turret_direction);
  if (u.firing && g.frames_gun_fire.first != -1) t = range_frame(g.frames_gun_fire, u.turret_direction);
  put_frame(canvas, view, u, g.sprites, t, at, zoom);
}

void draw_animation(ptypspr canvas, const map_window_rec& view, const typunits& u, typeunitsdb& g, map_point at,
                    double zoom) {
  const frame_range& r = g.frames_anim;
  if (r.first == -1 || g.sprites.frames.empty()) return;
  const double span = r.last - r.first;
  int32_t k = 0;
  // An untouchable unit plays its range once from view_time and the min below holds it on the last
  // frame. Others loop: with frames 20 to 30, rate 0.5 and time 3, the fraction of 1.5 is 0.5 and
  // frame 25 shows. A disabled unit stays on the first frame.
  if (TestUnitProp(u, flag_untouchable)) {
    k = round_even32((frame_time - u.view_time) * span * r.rate);
  } else if (!TestUnitProp(u, code_disabled)) {
    double whole = 0;
    k = round_even32(std::modf(frame_time * r.rate, &whole) * span);
  }
  put_frame(canvas, view, u, g.sprites, std::min(round_even32(r.first) + k, round_even32(r.last)), at, zoom);
}

// Turns left and "OK" over a unit of the current player at work.
void draw_work_marks(ptypspr canvas, const typunits& u, bool structure, int32_t s, int32_t cx, int32_t cy,
                     const map_window_rec& view, double zoom) {
  const double limit = s == 2 ? view.unit2_zoom : view.unit1_zoom;
  // An empty queue must return here, before build_queue[0] is read.
  if (u.owner != pgame->current_player || u.queue_length == 0) return;
  // A structure also has to be working for its turns to show, while a mobile builder only has to
  // be building. A finished job shows its "OK" even with the unit numbers switched off.
  if (zoom <= limit && (u.job_done || (u.building && (!structure || u.working)))) {
    const int32_t turns = u.build_queue[0].turns_left;
    if (numbers_on() && turns >= 1) Font1TextCentered(canvas, cx, cy - 8, int_to_str(turns), 3);
    if (u.job_done) Font1TextCentered(canvas, cx, cy - 8, "OK", 8);
  }
}

void draw_rubble_box(ptypspr canvas, const typunits& u, int32_t s, int32_t cx, int32_t cy, const map_window_rec& view,
                     double zoom) {
  const double limit = s == 2 ? view.unit2_zoom : view.unit1_zoom;
  if (!numbers_on() || zoom >= limit || !TestUnitProp(u, flag_bulldozer) || !u.clearing ||
      u.owner != pgame->current_player)
    return;
  // Fill, edge and number are drawn in this order so that each stays visible over the one before.
  FillBox(canvas, cx - 17, cy - 12, cx + 14, cy + 9, colour_rubble_fill);
  DrawBox(canvas, cx - 17, cy - 12, cx + 14, cy + 9, colour_rubble_edge);
  Font1TextCentered(canvas, cx, cy - 8, int_to_str(u.clearing_turns), 2);
}

void draw_explosion(ptypspr canvas, const map_window_rec& view, const typunits& u, int32_t big, bool water,
                    double zoom) {
  const typunitsdb* type = UnitTypeOf(u);
  const double duration = type ? type->blast_time : 0;
  // A type without a blast time shows the first picture rather than dividing by 0.
  const double ratio = duration > 0 ? std::clamp(u.blast_timer / duration, 0.01, 0.99) : 0.01;
  int32_t strip = strip_blast_land, frame = static_cast<int32_t>(14 * ratio);
  if (big == 1 || u.size == 2)
    strip = strip_blast_building, frame = static_cast<int32_t>(28 * ratio);
  else if (UnitIsAir(u))
    strip = strip_blast_air;
  else if (u.movement_class == move_amphibious || (u.movement_class < move_water_coast && water))
    strip = strip_blast_sea;
  ptypspr f = strip_frame(strip, frame);
  if (!f) return;
  // Unlike anchor_of, this starts from the middle of the unit's first cell whatever its size, and
  // leaves the bobbing out.
  const double ax = tile_half + tile_size * u.x + (1 - big) * u.pixel_offset_x;
  const double ay = tile_half + tile_size * u.y + (1 - big) * u.pixel_offset_y;
  PutZoomedSprite(canvas, f, field_x(view, ax - f->hot_x, zoom), field_y(view, ay - f->hot_y, zoom));
}

void draw_body_parts(ptypspr canvas, const map_window_rec& view, typunits& u, typeunitsdb& g, int32_t big, bool water,
                     double zoom) {
  const bool structure = TestUnitProp(u, flag_structure);
  const bool water_free = water && !core_test_x(u.x, u.y, 1);
  int32_t n = body_frame(u, g, water, water_free, structure);
  if (structure) proc_con(canvas, view, u, g, zoom, true);
  draw_shadow(canvas, view, u, g, big, n, structure, zoom);
  const map_point at = anchor_of(u, big, u.x, u.y, true, 1);
  const int32_t s = big + u.size;
  // The clan's picture is chosen only after the shadow has been drawn, so the shadow keeps the
  // unshifted frame. Clan 3 adds 6; a result outside the set gives a null body, which is skipped.
  if (kv_view(u.type_name) == "mining") {
    const plrtyp* owner = player_of(u.owner);
    if (owner) n += 2 * owner->clan;
  }
  ptypspr body = exact_frame(g.sprites, n);
  // The marks over the body centre on the anchor's screen point; only the
  // player's own units at work have any.
  const bool marked = u.owner == pgame->current_player && (u.queue_length != 0 || u.clearing);
  const int32_t cx = marked ? field_x(view, at.x, zoom) : 0, cy = marked ? field_y(view, at.y, zoom) : 0;
  if (!TestUnitProp(u, flag_untouchable) && body) {
    put_by_picture_rule(canvas, view, body, at, u.layer, u.owner, zoom);
    const double limit = s == 2 ? view.unit2_zoom : view.unit1_zoom;
    // From the limit on, a finished job is shown by a filled square over the body instead of
    // relying on text. r is half the footprint's width in screen pixels, so the square covers s by
    // s cells at every zoom.
    if (zoom >= limit && u.job_done && marked && u.queue_length != 0) {
      const int32_t r = round_even32(tile_half * s / zoom);
      FillBox(canvas, cx - r, cy - r, cx + r, cy + r, colour_pulse);
    }
  }
  if (structure) proc_con(canvas, view, u, g, zoom, false);
  draw_turret(canvas, view, u, g, at, zoom);
  draw_animation(canvas, view, u, g, at, zoom);
  if (g.sprites.frames.empty() || !marked) return;
  draw_work_marks(canvas, u, structure, s, cx, cy, view, zoom);
  draw_rubble_box(canvas, u, s, cx, cy, view, zoom);
}

}  // namespace

int32_t unit_big(const typunits& u) { return TestUnitProp(u, code_big_site) ? 1 : 0; }

map_point unit_anchor_at(const typunits& u, int32_t x, int32_t y, bool with_move, int32_t bob) {
  return anchor_of(u, unit_big(u), x, y, with_move, bob);
}

map_point unit_anchor(const typunits& u) { return unit_anchor_at(u, u.x, u.y, true, 1); }

ptypspr exact_frame(typuspr& set, int32_t n) {
  // The null result is part of the contract: put_by_picture_rule accepts it, so callers can pass
  // computed frame numbers without testing them first.
  if (!set.loaded || n < 0 || n >= static_cast<int32_t>(set.frames.size())) return nullptr;
  return &set.frames[static_cast<size_t>(n)];
}

int32_t field_x(const map_window_rec& view, double px, double zoom) {
  // view.left is subtracted after the division, so it is in screen pixels, not map pixels. With px
  // 640, zoom 2 and left 100 the result is gamefield_x + 220.
  return gamefield_x + round_even32(px / zoom - view.left);
}
int32_t field_y(const map_window_rec& view, double py, double zoom) {
  return gamefield_y + round_even32(py / zoom - view.top);
}

void put_at_cell(ptypspr canvas, const map_window_rec& view, ptypspr f, int32_t x, int32_t y, double zoom) {
  if (f)
    PutZoomedSprite(canvas, f, field_x(view, tile_size * static_cast<double>(x), zoom),
                    field_y(view, tile_size * static_cast<double>(y), zoom));
}

void put_by_picture_rule(ptypspr canvas, const map_window_rec& view, ptypspr f, map_point at, int32_t layer,
                         int32_t owner, double zoom) {
  if (!f) return;
  // The hot spot is subtracted in map pixels, before zooming, so it shrinks together with the
  // sprite.
  const int32_t x = field_x(view, at.x - f->hot_x, zoom), y = field_y(view, at.y - f->hot_y, zoom);
  if (zoom < view.grid_zoom)
    PutZoomedMapped(canvas, f, x, y, PlayerColorTable(owner));
  else if (layer >= 3)
    PutZoomedSilhouette(canvas, f, x, y, PlayerColorIndex(owner));
}

void put_icon(ptypspr canvas, const map_window_rec& view, int32_t strip, int32_t frame, double mx, double sx, double my,
              double sy, double zoom) {
  ptypspr f = strip_frame(strip, frame);
  if (!f) return;
  // Only the map point is divided by the zoom. The shift sx, sy stays the same number of screen
  // pixels at every zoom, which suits an icon that is not scaled itself.
  PutSpriteTransparent(canvas, f, gamefield_x + round_even32(mx / zoom + sx - view.left),
                       gamefield_y + round_even32(my / zoom + sy - view.top), 0);
}

void draw_one_unit(ptypspr canvas, const map_window_rec& view, int32_t id, double zoom) {
  fe_guard_void(tag_draws, "draw_one_unit", [&] {
    typunits* u = OnMapRecord(id);
    if (!u || u->graphics_index < 0 || u->graphics_index >= static_cast<int32_t>(eunitsdb.size())) return;
    typeunitsdb* g = eunitsdb[static_cast<size_t>(u->graphics_index)];
    const int32_t big = unit_big(*u);
    if (!g || !unit_visible(*u, id, big)) return;
    const bool water = VKE_Terrain(u->x, u->y) == terrain_water;
    // A unit without a body direction skips all body parts but can still show its explosion.
    if (u->body_direction != no_body) draw_body_parts(canvas, view, *u, *g, big, water, zoom);
    if (u->doomed) draw_explosion(canvas, view, *u, big, water, zoom);
  });
}
