/*
 * Fills the storage dialog's fields in menus and takes stored units out of their carrier. The link
 * is kept on the stored unit (its stored flag and carrier id), so a carrier's contents are found
 * by walking the unit table. The entry points at the end run the helpers under kv_guard_void.
 */
#include "core/commands/storage.h"

#include "core/commands/dialogs.h"
#include "core/commands/selection.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/rules/loading.h"
#include "core/rules/resource_domains.h"

namespace {

constexpr const char* tag = "Input";

bool stored_in(int32_t id, int32_t carrier) {
  const typunits* u = UnitRecord(id);
  return u && u->stored && u->carrier == carrier;
}

void list_stored() {
  const int32_t c = selected_on_map();
  if (!UnitOnMap(c)) return;
  // The count is tested before each write, so it never passes gm4_units_max.
  menus.gm4_count = 0;
  for (int32_t id = 0; id < static_cast<int32_t>(game.units.size()); ++id)
    if (stored_in(id, c) && menus.gm4_count < gm4_units_max) menus.gm4_units[menus.gm4_count++] = id;
  menus.gm4_mat = get_rescount(c, res_materials, rc_stock, false);
  menus.gm4_mat_cap = get_rescount(c, res_materials, rc_capacity, false);
  menus.gm4_fuel = get_rescount(c, res_fuel, rc_stock, false);
  menus.gm4_fuel_cap = get_rescount(c, res_fuel, rc_capacity, false);
  menus.gm4_scroll = 0;
}

void unload_one(int32_t id) {
  const typunits* u = UnitRecord(id);
  const typunits* c = u && u->stored ? UnitRecord(u->carrier) : nullptr;
  if (!c) return;
  if (c->movement_class == move_air) {
    Unload(id, c->x, c->y);
  } else {
    // Nothing is unloaded yet: unload_unit keeps the id for the later click, and the get-in mode
    // is switched off.
    menus.mode_unload = 1;
    menus.mode_getin = 0;
    menus.unload_unit = id;
  }
  SetScreen(dlg_none);
}

// The ring round the carrier's footprint, row by row from its top left.
void unload_round(int32_t id, const typunits& c) {
  // For a carrier of size 2 at (5, 5) both loops run from 4 to 7, sixteen cells with its own four
  // among them.
  for (int32_t y = c.y - 1; y <= c.y + c.size; ++y)
    for (int32_t x = c.x - 1; x <= c.x + c.size; ++x)
      if (Unload(id, x, y)) return;
}

void unload_every(int32_t carrier) {
  if (!UnitOnMap(carrier)) return;
  const typunits& c = *UnitRecord(carrier);
  // Returns before SetScreen, so the dialog stays as it is for an air carrier.
  if (c.movement_class == move_air) return;
  for (int32_t id = 0; id < static_cast<int32_t>(game.units.size()); ++id)
    if (stored_in(id, carrier)) unload_round(id, c);
  menus.mode_getin = 0;
  SetScreen(dlg_none);
}

}  // namespace

void Calcgm4() { kv_guard_void(tag, "Calcgm4", list_stored); }

void unload_stored_unit(int32_t unit) {
  kv_guard_void(tag, "unload_stored_unit", [&] { unload_one(unit); });
}

void unload_all(int32_t carrier) {
  kv_guard_void(tag, "unload_all", [&] { unload_every(carrier); });
}
