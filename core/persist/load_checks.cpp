/*
 * Walks a game record and collects a text line for each impossible value instead of stopping at
 * the first, so one refused load logs them together. save_value_faults tests the game-wide fields,
 * then the players, then the occupied unit slots, and hands the same list down to each check. The
 * record is only read. logged_faults then writes the list and reduces it to a yes or no for the
 * caller.
 */
#include "core/persist/load_checks.h"

#include <cmath>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"

namespace {

using faults = std::vector<std::string>;

// Both ends are allowed. When high is below low every value is a fault: with a map width of 0, x
// is tested against 0..-1.
void check_range(faults& out, const std::string& what, int32_t value, int32_t low, int32_t high) {
  if (value < low || value > high)
    out.push_back(what + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
                  std::to_string(high));
}

// Infinity would pass the comparison alone, so isfinite is needed; zero is accepted.
bool zoom_fits(double zoom) { return std::isfinite(zoom) && zoom >= 0; }

void check_player(faults& out, const gametyp& g, int32_t p) {
  const plrtyp& pl = g.players[p];
  const std::string name = "player " + std::to_string(p) + ": ";
  if (!zoom_fits(pl.zoom)) out.push_back(name + "a zoom no view can take");
  for (const bookmarktyp& b : pl.bookmarks)
    if (!zoom_fits(b.zoom)) out.push_back(name + "a bookmark zoom no view can take");
  // -1 is an entry without a unit. The bounds are tested before units[id] is read, and the sign
  // before the cast to size_t.
  for (int32_t id : pl.selection)
    if (id != -1 && (id < 0 || static_cast<size_t>(id) >= g.units.size() || !g.units[id]))
      out.push_back(name + "selection names the empty slot " + std::to_string(id));
}

// The slot must hold a unit, as it is dereferenced untested; save_value_faults skips the empty
// ones.
void check_unit(faults& out, const gametyp& g, int32_t id) {
  const typunits& u = *g.units[id];
  const std::string name = "unit " + std::to_string(id) + ": ";
  check_range(out, name + "owner", u.owner, -1, g.player_count - 1);
  check_range(out, name + "x", u.x, 0, g.map_width - 1);
  check_range(out, name + "y", u.y, 0, g.map_height - 1);
  check_range(out, name + "hits", u.current_values.hits, 0, u.maximum_values.hits);
  check_range(out, name + "ammo", u.current_values.ammo, 0, u.maximum_values.ammo);
  // A maximum of 60 allows 0..600 here.
  check_range(out, name + "fuel", u.current_values.fuel, 0, u.maximum_values.fuel * 10);
  if (!std::isfinite(u.pixel_speed)) out.push_back(name + "a pixel speed that is no number");
}

}  // namespace

std::vector<std::string> save_value_faults(const gametyp& g) {
  faults out;
  check_range(out, "game state", g.game_state, gs_play, gs_setup);
  check_range(out, "turn", g.turn, 0, INT32_MAX);
  for (int32_t p = 0; p < g.player_count; ++p) check_player(out, g, p);
  for (int32_t id = 0; id < static_cast<int32_t>(g.units.size()); ++id)
    if (g.units[id]) check_unit(out, g, id);
  return out;
}

bool logged_faults(const std::vector<std::string>& faults) {
  for (const std::string& f : faults) WriteLog("LoadSav", f);
  return !faults.empty();
}
