/*
 * Routes a numbered command to the function that carries it out. dialog_command wraps route in one
 * guard, so an error that escapes a handler is caught here under "Input". In route two command
 * families see the code and its four values first, and the switch receives just what both of them
 * declined.
 */
#include "core/commands/dialog_commands.h"

#include "core/commands/build_menu.h"
#include "core/commands/build_shortcuts.h"
#include "core/commands/command_menu.h"
#include "core/commands/dialogs.h"
#include "core/commands/purchase.h"
#include "core/commands/storage.h"
#include "core/commands/transfer.h"
#include "core/commands/upgrade_shop.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"

namespace {

void route(const command_args& c) {
  if (build_menu_command(c.code, c.a, c.b, c.c, c.d) || purchase_command(c.code, c.a, c.b, c.c, c.d))
    return;
  switch (c.code) {
    case 1: purchase_list_op(c.a); break;
    case 2: do_evt_enter_build_menu(); break;
    case 3: Calcgm3(); break;
    case 4: Calcgm4(); break;
    case 5: CalcRmnu(c.a); break;
    case 6: do_rmnu(c.a); break;
    case 7: unload_stored_unit(c.a); break;
    case 8: do_gm3(); break;
    case 13: order_build_here(c.a, c.b, c.c); break;
    case 14: order_line_build(c.a, c.b, c.c); break;
    case 18: shop_step(c.a, c.b); break;
    case 24: do_evt_update_och_build_menu(menus.bm_job); break;
    case 102: SetScreen(c.a); break;
    // Codes 109 and 110 fix the shop step themselves, while code 18 takes it from c.a.
    case 109: shop_step(shop_commit, 0); break;
    case 110: shop_step(shop_cancel, 0); break;
    case 125: unload_all(c.a); break;
    default: break;
  }
}

}  // namespace

void dialog_command(const command_args& args) {
  kv_guard_void("Input", "dialog_command", [&] { route(args); });
}
