#include "frontend/view/units/unit_animation.h"

#include <array>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"

namespace {

struct bob_offset {
  int32_t dx, dy;
};

// A circle of radius 1 with a rest at the centre after every move.
// clang-format off
constexpr std::array<bob_offset, 16> slow_bob = {{
    {0, -1}, {0, 0}, {1, -1}, {0, 0}, {1, 0},  {0, 0}, {1, 1},   {0, 0},
    {0, 1},  {0, 0}, {-1, 1}, {0, 0}, {-1, 0}, {0, 0}, {-1, -1}, {0, 0}}};
// Eight directions from up clockwise, each out two pixels and back.
constexpr std::array<bob_offset, 32> fast_bob = {{
    {0, -1},  {0, -2},  {0, -1},  {0, 0}, {1, -1},  {2, -2},  {1, -1},  {0, 0},
    {1, 0},   {2, 0},   {1, 0},   {0, 0}, {1, 1},   {2, 2},   {1, 1},   {0, 0},
    {0, 1},   {0, 2},   {0, 1},   {0, 0}, {-1, 1},  {-2, 2},  {-1, 1},  {0, 0},
    {-1, 0},  {-2, 0},  {-1, 0},  {0, 0}, {-1, -1}, {-2, -2}, {-1, -1}, {0, 0}}};
// clang-format on

constexpr uint8_t terrain_water = 1, terrain_coast = 2;
constexpr uint8_t no_body = 16;

bool bobs(const typunits& u) {
  const uint8_t cls = u.movement_class;
  const uint8_t terrain = VKE_Terrain(u.x, u.y);
  const bool afloat =
      (cls >= move_water_coast && cls <= move_air) || (cls == move_amphibious && terrain == terrain_water);
  if (!afloat) return false;
  if (cls == move_air && u.altitude == 0) return false;
  if (TestUnitProp(u, code_can_hide) && !unit_seen(u)) return false;
  return cls == move_air || terrain != terrain_coast;
}

double bob_period(const typunits& u) {
  double period = u.movement_class == move_air ? 0.1 : 1.0;
  if (TestUnitProp(u, flag_structure) && !TestUnitProp(u, flag_explosive)) period = 3.0;
  if (core_test_x(u.x, u.y, 1)) period = 2.0;
  return period;
}

void bob_step(typunits& u) {
  u.view_offset += frame_delta;
  const double period = bob_period(u);
  if (u.view_offset < period) return;
  u.view_offset = 0;
  const bool slow = period >= 0.9;
  const size_t steps = slow ? slow_bob.size() : fast_bob.size();
  // A step read from a save may lie past either table.
  if (++u.animation_phase >= steps) u.animation_phase = 0;
  const bob_offset o = slow ? slow_bob[u.animation_phase] : fast_bob[u.animation_phase];
  u.drawing_values = {o.dx, o.dy};
}

// Deletes an effect unit whose animation has played through; true then.
bool effect_over(int32_t id, typunits& u, typeunitsdb& g) {
  if (g.frames_anim.first == -1 || !g.sprites.loaded || g.sprites.frames.empty() || !TestUnitProp(u, flag_untouchable))
    return false;
  if (u.view_time == -1) u.view_time = frame_time;
  const double span = g.frames_anim.last - g.frames_anim.first;
  const int32_t n = round_even32((frame_time - u.view_time) * span * g.frames_anim.rate);
  if (n <= span) return false;
  core_delete_unit(id, false, false);
  return true;
}

}  // namespace

bool unit_seen(const typunits& u) {
  const int32_t me = pgame->current_player;
  if (u.owner == me) {
    for (int32_t p = 0; p < pgame->player_count && p < max_players; ++p)
      if (u.detected[static_cast<size_t>(p)] >= 1) return true;
    return false;
  }
  return me >= 0 && me < max_players && u.detected[static_cast<size_t>(me)] > 0;
}

void anim_one_unit(const map_window_rec& view, int32_t id, double zoom) {
  (void)view, (void)zoom;
  fe_guard_void(tag_draws, "anim_one_unit", [id] {
    typunits* u = OnMapRecord(id);
    if (!u || u->graphics_index < 0 || u->graphics_index >= static_cast<int32_t>(eunitsdb.size())) return;
    typeunitsdb* g = eunitsdb[static_cast<size_t>(u->graphics_index)];
    if (!g || u->body_direction == no_body) return;
    if (bobs(*u)) bob_step(*u);
    effect_over(id, *u, *g);
  });
}
