// The codes of do_command(code, a, b, c, d), named once for the dispatcher,
// the core's own senders, the front end and the computer player. The numbers
// are an interface between the halves and with stored scripts: never
// renumber them. Arguments a..d are in the comment where a code takes any.
#pragma once

#include <cstdint>

constexpr int32_t cmd_purchase_list = 1;      // a: the purchase-list operation
constexpr int32_t cmd_enter_build_menu = 2;
constexpr int32_t cmd_transfer_figures = 3;   // recompute the transfer dialog
constexpr int32_t cmd_stored_units = 4;       // list the selected carrier's stored units
constexpr int32_t cmd_unit_menu = 5;          // a: unit
constexpr int32_t cmd_menu_entry = 6;         // a: entry 1..16 of the open command menu
constexpr int32_t cmd_unload_stored = 7;      // a: unit
constexpr int32_t cmd_transfer = 8;
constexpr int32_t cmd_end_turn = 9;
constexpr int32_t cmd_cargo = 10;             // a: amount
constexpr int32_t cmd_buy = 11;               // a: unit type, b: full cargo
constexpr int32_t cmd_drop = 12;              // a: purchase entry
constexpr int32_t cmd_build_here = 13;        // a: builder, b: unit type, c: speed
constexpr int32_t cmd_line_build = 14;        // a: builder, b: unit type, c: speed
constexpr int32_t cmd_queue_add = 15;
constexpr int32_t cmd_queue_remove = 16;
constexpr int32_t cmd_build_start = 17;       // a: unit
constexpr int32_t cmd_shop_step = 18;         // a: step, b: row
constexpr int32_t cmd_queue_replan = 19;      // a: speed, b: queue entry
constexpr int32_t cmd_queue_choose = 20;      // a: queue entry
constexpr int32_t cmd_build_speed = 21;       // a: speed 1, 2 or 4, b: apply
constexpr int32_t cmd_build_choose = 22;      // a: build-menu item
constexpr int32_t cmd_build_confirm = 23;
constexpr int32_t cmd_build_menu_update = 24;
constexpr int32_t cmd_clan = 101;             // a: clan
constexpr int32_t cmd_screen = 102;           // a: dialog id
constexpr int32_t cmd_stop = 103;             // a: unit
constexpr int32_t cmd_switch_off = 104;       // a: unit, b: flag
constexpr int32_t cmd_choose_bought = 105;    // a: purchase entry
constexpr int32_t cmd_allocation = 106;
constexpr int32_t cmd_place_unit = 107;       // a, b: cell, c: unit type or -1, d: full cargo
constexpr int32_t cmd_cursor_cell = 108;      // a, b: cell, c: Shift
constexpr int32_t cmd_shop_commit = 109;
constexpr int32_t cmd_shop_cancel = 110;
constexpr int32_t cmd_select = 111;           // a: unit or -1, c: status line
constexpr int32_t cmd_release_paused = 112;   // a: unit
constexpr int32_t cmd_upgrade = 113;          // a: paying unit, b: unit
constexpr int32_t cmd_reload = 114;           // a: supplier, b: unit
constexpr int32_t cmd_repair = 115;           // a: supplier, b: unit
constexpr int32_t cmd_refuel = 116;           // a: supplier, b: unit
constexpr int32_t cmd_research = 117;         // a: topic 0..7, b: +1 or -1
// Sent by the saved-games buttons; the core gives them no meaning.
constexpr int32_t cmd_save_fetch = 118;       // a: save
constexpr int32_t cmd_save_upload = 119;      // a: save
constexpr int32_t cmd_save_fetch_remote = 120;  // a: save without a local copy
constexpr int32_t cmd_save_filter = 121;
constexpr int32_t cmd_rescan_saves = 122;
constexpr int32_t cmd_research_recount = 123;
constexpr int32_t cmd_surrender = 124;
constexpr int32_t cmd_unload_all = 125;       // a: carrier

// The operations of cmd_purchase_list (its a).
constexpr int32_t purchases_refresh = 0;
constexpr int32_t purchases_filter = 1;
constexpr int32_t purchases_offer_all = 97;
constexpr int32_t purchases_reset = 98;
constexpr int32_t purchases_reset_selection = 99;

// The steps of cmd_shop_step (its a).
constexpr int32_t shop_begin = 0;
constexpr int32_t shop_lower = 1;
constexpr int32_t shop_raise = 2;
constexpr int32_t shop_prices = 4;
constexpr int32_t shop_commit = 10;  // as cmd_shop_commit
constexpr int32_t shop_cancel = 11;  // as cmd_shop_cancel
