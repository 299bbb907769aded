/*
 * Switches the open dialog and fills the shared menus record with what the new one shows.
 * SetScreen checks and stores the id, then prepare runs the commands that dialog needs, so the
 * data is ready when the front end hears of the change. Those commands go through
 * hooks.DoCommandProc, not by direct calls to their handlers.
 */
#include "core/commands/dialogs.h"

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/unit_checks.h"

namespace {

constexpr const char* tag = "Input";

void command(int32_t code, int32_t a = 0, int32_t b = 0) { hooks.DoCommandProc(code, a, b, 0, 0); }

// The transfer dialog starts from no amounts and the two units' own
// materials; the recomputation (command 3) then sets every row.
void open_transfer() {
  menus.gm3_amount.fill(0);
  menus.gm3_own_stock_a.fill(0);
  menus.gm3_own_stock_b.fill(0);
  menus.gm3_own_cap_a.fill(0);
  menus.gm3_own_cap_b.fill(0);
  // A unit without a record leaves its own figures at the zeros set above.
  if (const typunits* a = UnitRecord(menus.gm3_unit_a)) {
    menus.gm3_own_stock_a[0] = a->res.stock[0];
    menus.gm3_own_cap_a[0] = a->res.cap[0];
  }
  if (const typunits* b = UnitRecord(menus.gm3_unit_b)) {
    menus.gm3_own_stock_b[0] = b->res.stock[0];
    menus.gm3_own_cap_b[0] = b->res.cap[0];
  }
  menus.gm3_reset = 1;
  command(cmd_transfer_figures);
  menus.mode_transfer = 0;
}

void prepare(int32_t id) {
  switch (id) {
    case dlg_none:
      // A building waiting for its site keeps the job it was planned with.
      if (!menus.mode_site && !menus.mode_line) menus.bm_job = 0;
      break;
    case dlg_build:
      command(cmd_enter_build_menu);
      break;
    case dlg_transfer:
      open_transfer();
      break;
    case dlg_storage:
      command(cmd_stored_units);
      break;
    case dlg_allocation:
      command(cmd_allocation);
      break;
    case dlg_upgrades:
      command(cmd_shop_step, shop_begin);
      command(cmd_purchase_list, purchases_filter);
      command(cmd_shop_step, shop_prices);
      break;
    default:
      break;
  }
}

}  // namespace

void SetScreen(int32_t id) {
  kv_guard_void(tag, "SetScreen", [&] {
    // Tested before the cast to uint8_t, which would turn 256 into 0 and so close all dialogs.
    if (id < dlg_none || id > dlg_upgrades) return;
    menus.rmnu_open = 0;
    // Stored before prepare, so the commands it runs already find the new dialog id in menus.
    menus.dialog_id = static_cast<uint8_t>(id);
    prepare(id);
    if (menus.OnScreenChange) menus.OnScreenChange(id);
  });
}
