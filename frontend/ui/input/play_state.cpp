/*
 * Turns the raw indices held in the game and system records into checked pointers. unit_slot does
 * the range tests, and the unit look-ups above it each add one condition, so a caller has a single
 * pointer to test.
 */
#include "frontend/ui/input/play_state.h"

#include "core/model/game_records.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/ui/pages/screen_helpers.h"

plrtyp* player_to_move() {
  gametyp* g = pgame;
  if (!g || g->current_player < 0 || g->current_player >= max_players) return nullptr;
  return &g->players[static_cast<size_t>(g->current_player)];
}

int32_t first_selected() {
  const plrtyp* p = player_to_move();
  return p && !p->selection.empty() ? p->selection[0] : -1;
}

namespace {

// The unit's record in the game the input handlers act on, checked against
// that same game's lists.
typunits* unit_slot(int32_t id) {
  gametyp* g = pgame;
  // The slot count and the vector's size are separate values, so the id must be below both. The
  // slot itself may still be null.
  if (!g || id < 0 || id >= g->unit_slot_count || static_cast<size_t>(id) >= g->units.size()) return nullptr;
  return g->units[static_cast<size_t>(id)].get();
}

}  // namespace

typunits* live_unit(int32_t id) {
  typunits* u = unit_slot(id);
  return u && u->alive ? u : nullptr;
}

typunits* unit_on_map(int32_t id) {
  typunits* u = unit_slot(id);
  return u && u->alive && !u->stored ? u : nullptr;
}

typunits* own_selected_unit() {
  typunits* u = live_unit(first_selected());
  // A non-null u was found through pgame, so pgame needs no test here.
  return u && u->owner == pgame->current_player ? u : nullptr;
}

typunitsdb* unit_type(int32_t index) {
  return unit_type_valid(index) ? &psysrec->unit_type_table[static_cast<size_t>(index)] : nullptr;
}

int32_t filtered_save_count() {
  core_get_save(0);
  return psysrec ? psysrec->shown_saved_game_count : 0;
}
