/*
 * Turns a builder's order into either an immediate start or a pending map mode. Both entry points
 * pass the check in usable before anything changes; one-cell builds start at once, while the other
 * cases leave type and speed in menus for the map click.
 */
#include "core/commands/build_shortcuts.h"

#include <string_view>

#include "core/commands/dialogs.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/rules/build_cost.h"
#include "core/rules/construction.h"

namespace {

constexpr const char* tag = "Input";

// The type record when builder, type and speed can be used; else null.
const typunitsdb* usable(int32_t builder, int32_t type, int32_t speed) {
  return UnitOnMap(builder) && valid_build_speed(speed) ? TypeRecord(type) : nullptr;
}

// The status line tells where to click and how to leave the mode.
void wait_for_map(uint8_t& mode, int32_t type, int32_t speed, std::string_view how) {
  // The caller passes the flag by reference, so one helper serves both mode_site and mode_line.
  mode = 1;
  menus.place_type = type;
  menus.place_speed = speed;
  SetScreen(dlg_none);
  StatusMessage(Translate(how), 0, 1);
}

void build_here(int32_t b, int32_t type, int32_t speed) {
  const typunitsdb* t = usable(b, type, speed);
  if (!t) return;
  typunits& u = *UnitRecord(b);
  if (t->size == 2) {
    // Nothing is queued at this point, as the site is still unknown.
    if (can_start_build(b, kv_view(t->name), false, speed, -1, -1))
      wait_for_map(menus.mode_site, type, speed, "msg-site-how");
    return;
  }
  // A refused order leaves the work cell and the dialog untouched; SetBuild needs the queued
  // entry.
  if (!add_build_order(b, kv_view(t->name), false, speed, u.x, u.y)) return;
  u.work_cell_x = u.x;
  u.work_cell_y = u.y;
  SetBuild(b);
  SetScreen(dlg_none);
}

void line_build(int32_t b, int32_t type, int32_t speed) {
  const typunitsdb* t = usable(b, type, speed);
  if (t && t->size != 2) wait_for_map(menus.mode_line, type, speed, "msg-line-how");
}

}  // namespace

void order_build_here(int32_t builder, int32_t type, int32_t speed) {
  kv_guard_void(tag, "order_build_here", [&] { build_here(builder, type, speed); });
}

void order_line_build(int32_t builder, int32_t type, int32_t speed) {
  kv_guard_void(tag, "order_line_build", [&] { line_build(builder, type, speed); });
}
