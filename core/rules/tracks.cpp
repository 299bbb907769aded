/*
 * Records a mark in the shared game.tracks list after testing the unit and the terrain, reusing
 * faded slots so the list grows only when none is free.
 */
#include "core/rules/tracks.h"

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/random.h"

namespace {

bool leaves_tracks(const typunits& u) {
  return u.movement_class <= move_amphibious && !TestProp(&u, flag_small_object);
}

int16_t mark_frame(uint8_t direction, bool entering) {
  if (direction > 7) return 0;
  // Direction 7 gives frame 1 when leaving and 5 when entering; the two are always half a turn
  // apart.
  return static_cast<int16_t>((direction + (entering ? 6 : 2)) % 8);
}

// The reference lasts only until the list grows again, so the caller fills it at once.
trktyp& free_mark() {
  for (trktyp& t : game.tracks)
    if (t.life < 0) return t;
  return game.tracks.emplace_back();
}

int16_t jitter() { return static_cast<int16_t>(random_below(5) - 2); }

}  // namespace

void AddTrack(int32_t x, int32_t y, int32_t unit, uint8_t direction, bool entering) {
  kv_guard_void("Units", "AddTrack", [&] {
    const typunits* u = UnitRecord(unit);
    // Tested before a slot is requested, so a refused mark adds no entry.
    if (!u || !leaves_tracks(*u) || Terrain(x, y) != terrain_land) return;
    trktyp& t = free_mark();
    t.x = static_cast<int16_t>(x);
    t.y = static_cast<int16_t>(y);
    t.frame = mark_frame(direction, entering);
    t.life = track_life;
    t.jitter_x = jitter();
    t.jitter_y = jitter();
  });
}
