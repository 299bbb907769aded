/*
 * Draws track marks, the path ahead of a unit and the sites queued for a builder. The path drawing
 * is a simulation: budgets_of sets up movement, shot and fuel budgets, and draw_unit_path lowers
 * them step by step, choosing marks and icons from what is left. Movement is counted in tenths of
 * a point, so a maximum speed is multiplied by 10 before it is compared with the current one.
 */
#include "frontend/view/units/unit_paths.h"

#include <algorithm>
#include <cmath>

#include "core/model/unit_checks.h"
#include "foundation/text/num_text.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_options.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/units/unit_drawing.h"

namespace {

constexpr int32_t icon_no_fuel = 4, icon_shot = 1, icon_move = 2;
// Added to a direction to get the ordinary mark; the bare direction is the stop mark.
constexpr int32_t path_ordinary = 8;
constexpr float fresh_track = 50.0f;

void put_cell_mark(ptypspr canvas, const map_window_rec& view, int32_t frame, int32_t x, int32_t y, double zoom) {
  put_at_cell(canvas, view, strip_frame(strip_path, frame), x, y, zoom);
}

// Budgets of the path numbers.
struct path_budget {
  // end_number is kept apart from numbers because numbers is switched off during the walk, while
  // the figure on the last step has its own test.
  bool numbers = false, shots = false, fuel = false, end_number = false;
  float per_shot = 1, shot_budget = 0, fuel_budget = 0;
};

path_budget budgets_of(const typunits& u, double zoom) {
  path_budget b;
  const plrtyp& me = view_player();
  b.numbers = me.display_options[option_status_icons] == 1 && zoom < 5.0;
  if (b.numbers) {
    b.shots = u.maximum_values.shots > 0;
    if (b.shots) {
      // The movement one shot costs: speed 6 and 2 shots give 60 / 2 = 30 tenths. The test for
      // shots above keeps the divisor from being 0.
      b.per_shot = static_cast<float>(u.maximum_values.speed * 10) / static_cast<float>(u.maximum_values.shots);
      b.shot_budget = u.current_values.speed;
    }
    b.fuel = pgame->rules.fuel && u.maximum_values.fuel >= 1;
    if (b.fuel) b.fuel_budget = u.current_values.fuel;
  }
  b.end_number = b.numbers;
  return b;
}

int32_t shots_possible(const typunits& u, const path_budget& b) {
  const typunitsdb* type = UnitTypeOf(u);
  int32_t n = u.maximum_values.shots;
  if (type && type->independent_fire_switch) n = u.current_values.shots;
  // Shots that cost no movement leave the maximum.
  else if (b.per_shot > 0)
    n = std::min(static_cast<int32_t>(std::trunc(b.shot_budget / b.per_shot)), n);
  return std::min<int32_t>(n, u.current_values.ammo);
}

bool is_stop(const pathtyp& path, size_t i, size_t last, float room) {
  if (i == last) return true;
  // The turn ends on step i when that step still fits but the next one does not. With room 25 and
  // costs 10 and 20, 25 is below 30, so it is a stop; with room 30 it is not. The test for last
  // comes first because path[i + 1] would lie beyond the walked steps.
  return room >= path[i].cost && room < path[i].cost + path[i + 1].cost;
}

}  // namespace

void draw_unit_tracks(ptypspr canvas, const map_window_rec& view, double zoom) {
  fe_guard_void(tag_draws, "draw_unit_tracks", [&] {
    if (!gui_strips[strip_tracks].loaded) return;
    for (const trktyp& t : pgame->tracks) {
      if (t.life <= 0) continue;
      ptypspr f = strip_frame(strip_tracks, t.frame);
      if (!f) continue;
      const int32_t x =
          round_even32(gamefield_x + (t.jitter_x + tile_size * static_cast<double>(t.x)) / zoom - view.left);
      const int32_t y =
          round_even32(gamefield_y + (t.jitter_y + tile_size * static_cast<double>(t.y)) / zoom - view.top);
      // A mark off the field draws nothing (zooming never enlarges it): no fog test for it.
      if (x >= gamefield_x + gamefield_w || y >= gamefield_y + gamefield_h || x + f->width <= gamefield_x ||
          y + f->height <= gamefield_y)
        continue;
      // The cheap screen test comes first, so visibility is asked only for marks that would be
      // drawn.
      if (!core_is_visible(t.x, t.y, pgame->current_player, -1)) continue;
      if (t.life > fresh_track)
        PutZoomedSprite(canvas, f, x, y);
      else
        PutZoomedMappedShadow(canvas, f, x, y, player_color_maps);
    }
  });
}

void draw_unit_path(ptypspr canvas, const map_window_rec& view, const typunits& u, double zoom) {
  fe_guard_void(tag_draws, "draw_unit_path", [&] {
    const pathtyp& path = u.path;
    const int64_t len = std::min<int64_t>(u.step_count, static_cast<int64_t>(path.size()));
    if (len <= 0) return;
    const size_t last = static_cast<size_t>(len - 1);
    path_budget b = budgets_of(u, zoom);
    const float full = static_cast<float>(u.maximum_values.speed * 10);
    // spent counts within the turn being walked and wraps at full; left starts from the current
    // movement and is not refilled.
    float spent = full - u.current_values.speed, left = u.current_values.speed;
    const bool air_flying = UnitIsAir(u) && u.altitude > 0 && u.maximum_values.speed > 0;
    for (int64_t s = std::max<int64_t>(u.step_index + 1, 0); s < len; ++s) {
      const size_t i = static_cast<size_t>(s);
      const prec& p = path[i];
      put_cell_mark(canvas, view, p.direction + (is_stop(path, i, last, full - spent) ? 0 : path_ordinary), p.x, p.y,
                    zoom);
      spent += p.cost;
      // Movement beyond the turn's end is carried over: full 60, spent 50 and a cost of 20 leave
      // 10 spent in the new turn. The movement icons stop at the first turn's end, and a flying
      // aircraft pays 10 fuel for each turn begun.
      while (full > 0 && spent >= full) {
        spent -= full;
        b.numbers = false;
        if (b.fuel && air_flying) b.fuel_budget -= 10;
      }
      left = static_cast<float>(round_even32(left - p.cost));
      if (b.shots) b.shot_budget -= std::trunc(p.cost);
      if (b.fuel) {
        b.fuel_budget -= std::trunc(p.cost);
        if (b.fuel_budget <= 0) b.numbers = false;
      }
      const double mx = tile_size * static_cast<double>(p.x), bottom = tile_size * (p.y + 1.0);
      // More than 9 tenths means at least one whole point is left.
      if (b.numbers && left > 9 && left >= p.cost)
        put_icon(canvas, view, strip_unit_icons, icon_move, tile_half - 4 + mx, -4, bottom, -10, zoom);
      // A remainder of 37 tenths is shown as 3. Since left is not refilled, a path that uses up
      // the current movement gets no number.
      if (i == last && b.end_number && left > 9) {
        b.end_number = false;
        Font1TextCentered(canvas, gamefield_x + round_even32((tile_half - 4 + mx) / zoom - 8 - view.left),
                          gamefield_y + round_even32((bottom - 4) / zoom - 10 - view.top),
                          int_to_str(static_cast<int32_t>(std::trunc(left / 10))), 3);
      }
      if (b.fuel && b.fuel_budget < 1)
        put_icon(canvas, view, strip_icons, icon_no_fuel, tile_half - 10 + mx, -6, bottom, -14, zoom);
      if (b.shots && b.shot_budget >= 0) {
        const int32_t n = shots_possible(u, b);
        for (int32_t k = 0; k < n; ++k)
          put_icon(canvas, view, strip_unit_icons, icon_shot, 8.0 * k + tile_half + 4 + mx, 0, bottom, -10, zoom);
      }
    }
  });
}

void draw_build_path(ptypspr canvas, const map_window_rec& view, const typunits& u, double zoom) {
  fe_guard_void(tag_draws, "draw_build_path", [&] {
    const int32_t count = std::min<int32_t>(u.queue_length, static_cast<int32_t>(u.build_queue.size()));
    // Entry 0 is skipped, as it is the job in hand.
    for (int32_t k = 1; k < count; ++k) {
      const bldqtyp& q = u.build_queue[static_cast<size_t>(k)];
      // The column decides first, the row only when the columns match: from (5, 5) a site at (8,
      // 2) gives 2, east. A site in the builder's own cell gives 0, like one to the north.
      const int32_t dir = u.x < q.site_x ? 2 : q.site_x < u.x ? 6 : u.y < q.site_y ? 4 : 0;
      put_cell_mark(canvas, view, dir, q.site_x, q.site_y, zoom);
    }
  });
}
