/*
 * Draws the pieces that join a building to its neighbours. proc_con picks a table of sides by the
 * unit's size, connect_sides goes through the unit lists of the cells along those sides, joins
 * decides which of the units found there qualify, and put_con draws one piece as body or as
 * shadow. Nothing is kept between calls, so the caller sets the drawing order by when it asks for
 * each pass.
 */
#include "frontend/view/units/unit_connectors.h"

#include <array>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/units/unit_drawing.h"

namespace {

// dx and dy lead from the unit's own cell, the upper left one of a block, to the neighbour's cell;
// piece is added to the first connector frame. For a block at (10, 10), a neighbour in cell (12,
// 11) matches {2, 1, 5} and gets piece 5.
struct neighbour_side {
  int32_t dx, dy, piece;
};

// North, east, south, west of one cell.
constexpr std::array<neighbour_side, 4> one_cell_sides = {{{0, -1, 0}, {1, 0, 1}, {0, 1, 2}, {-1, 0, 3}}};
// The same sides of a 2x2 block, first the left or upper halves, then the others.
constexpr std::array<neighbour_side, 8> block_sides = {
    {{0, -1, 0}, {2, 0, 1}, {0, 2, 2}, {-1, 0, 3}, {1, -1, 4}, {2, 1, 5}, {1, 2, 6}, {-1, 1, 7}}};

constexpr uint8_t no_body = 16;

bool joins(const typunits& unit, int32_t n) {
  // Ids in the cell lists come from saved games too.
  const typunits* other = OnMapRecord(n);
  if (!other || !TestUnitProp(*other, flag_structure) || other->owner != unit.owner) return false;
  // Among shielded structures only those of type conn are joined to.
  if (TestUnitProp(*other, flag_shielded) && kv_view(other->type_name) != "conn") return false;
  return !TestUnitProp(*other, code_ground_cover) && other->body_direction != no_body;
}

template <size_t N>
void connect_sides(ptypspr canvas, const map_window_rec& view, const typunits& unit, typeunitsdb& entry, double zoom,
                   bool shadow_pass, const std::array<neighbour_side, N>& sides) {
  for (const neighbour_side& s : sides) {
    const int32_t x = unit.x + s.dx, y = unit.y + s.dy;
    // Both list sizes are tested as well as the map bounds, because the indexing below relies on
    // them.
    if (!IsOnMap(x, y) || static_cast<size_t>(x) >= pgame->cell_unit_lists.size() ||
        static_cast<size_t>(y) >= pgame->cell_unit_lists[static_cast<size_t>(x)].size())
      continue;
    for (const unutyp& e : pgame->cell_unit_lists[static_cast<size_t>(x)][static_cast<size_t>(y)])
      if (joins(unit, e.unit_id)) put_con(canvas, view, unit, entry, zoom, s.piece, shadow_pass);
  }
}

}  // namespace

void proc_con(ptypspr canvas, const map_window_rec& view, const typunits& unit, typeunitsdb& entry, double zoom,
              bool shadow_pass) {
  fe_guard_void(tag_draws, "proc_con", [&] {
    if (entry.frames_conn.first == -1) return;
    if (unit.size == 1)
      connect_sides(canvas, view, unit, entry, zoom, shadow_pass, one_cell_sides);
    else if (unit.size == 2)
      connect_sides(canvas, view, unit, entry, zoom, shadow_pass, block_sides);
  });
}

void put_con(ptypspr canvas, const map_window_rec& view, const typunits& unit, typeunitsdb& entry, double zoom,
             int32_t piece, bool shadow_pass) {
  fe_guard_void(tag_draws, "put_con", [&] {
    const int32_t f = round_even32(entry.frames_conn.first) + piece;
    // This is the anchor the body is drawn at, bobbing included, so pieces and body stay aligned.
    const map_point at = unit_anchor(unit);
    if (!shadow_pass) {
      put_by_picture_rule(canvas, view, exact_frame(entry.sprites, f), at, unit.layer, unit.owner, zoom);
      return;
    }
    ptypspr s = exact_frame(entry.shadows, f);
    if (s && zoom < view.grid_zoom)
      PutZoomedShadow(canvas, s, field_x(view, at.x - s->hot_x, zoom), field_y(view, at.y - s->hot_y, zoom));
  });
}
