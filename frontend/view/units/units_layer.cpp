#include "frontend/view/units/units_layer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/model/unit_checks.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/view/units/remembered_units.h"
#include "frontend/view/units/selection_marks.h"
#include "frontend/view/units/unit_animation.h"
#include "frontend/view/units/unit_drawing.h"
#include "frontend/view/units/unit_paths.h"
#include "frontend/platform/shared/play_lookups.h"

namespace {

constexpr size_t layer_count = unit_layer_max + 1;

// Ids of the units in view per drawing layer, refilled every frame; the
// vectors keep their room between frames.
std::array<std::vector<int32_t>, layer_count> layer_buckets;

// One pass over the unit table: each unit on the map takes its animation
// step, then goes into its layer's bucket when it is in view. An effect unit
// that ends deletes only itself, so the units before it keep their buckets.
void animate_and_bucket(const map_window_rec& view, double zoom) {
  for (std::vector<int32_t>& b : layer_buckets) b.clear();
  for (int32_t id = 0; id < pgame->unit_slot_count; ++id) {
    if (!UnitOnMap(id)) continue;
    anim_one_unit(view, id, zoom);
    const typunits* u = OnMapRecord(id);
    if (u && u->layer < layer_count && unit_in_view(id)) layer_buckets[u->layer].push_back(id);
  }
}

bool path_goes_on(const typunits& u) {
  return u.step_index + 1 < std::min<int64_t>(u.step_count, static_cast<int64_t>(u.path.size()));
}

// Paths and build paths of the allied units of the selection, unload marks.
void draw_selection_marks(ptypspr canvas, const map_window_rec& view, double zoom) {
  const plrtyp& me = view_player();
  for (int32_t id : me.selection) {
    const typunits* u = OnMapRecord(id);
    if (!u) continue;
    if (is_allied(pgame->current_player, u->owner)) {
      if (path_goes_on(*u)) draw_unit_path(canvas, view, *u, zoom);
      if (u->building && !UnitIsStructure(*u) && u->queue_length > 0) draw_build_path(canvas, view, *u, zoom);
    }
    if (pmenus->mode_unload && UnitExists(pmenus->unload_unit)) draw_unit_storageutil(canvas, view, *u, zoom);
    draw_unit_buildstuff(canvas, view, id, zoom);
  }
}

void draw_layer(ptypspr canvas, const map_window_rec& view, double zoom) {
  draw_unit_tracks(canvas, view, zoom);
  animate_and_bucket(view, zoom);
  for (const std::vector<int32_t>& bucket : layer_buckets)
    for (int32_t id : bucket)
      if (UnitOnMap(id)) draw_one_unit(canvas, view, id, zoom);
  draw_units_razved(canvas, view, zoom);
  draw_selection_marks(canvas, view, zoom);
}

}  // namespace

void draw_units(ptypspr canvas, const map_window_rec& view, double zoom) {
  fe_guard_void(tag_draws, "draw_units", [&] {
    if (units_dirty || units_redraw) {
      units_dirty = units_redraw = 0;
      draw_layer(canvas, view, zoom);
    }
    draw_units_selection(canvas, view, zoom);
  });
}
