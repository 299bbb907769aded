// The build menu: the unit types that the selected builder can make, with
// the materials and turns of each speed, and the commands that choose an
// item, a speed and a queue entry and add, re-plan or remove queue entries.
// Rules:
// - bm_items holds at most bm_items_max items; further types are not listed.
// - Speeds are 1, 2 and 4 (materials and turns at index speed - 1). An item
//   offers speed s when its materials at s are 1 or more; a speed that takes
//   as many turns as the next slower one is not offered.
// - Item numbers, queue entries and speeds are range-checked; one out of
//   range changes nothing. A queue length outside 0..build_queue_max counts
//   as an empty queue.
#pragma once

#include <cstdint>

// Fills the build menu for the current player's selected builder (on the
// map) and resets its choices: first item, first queue entry, speed and
// reverse flag of the queue's first entry (1 and 0 for an empty queue).
void do_evt_enter_build_menu();
// Recomputes materials and turns of every item at each speed for the
// selected builder, holding job materials back from a mobile builder.
void do_evt_update_och_build_menu(int32_t job);
// The build-menu commands. Except build_menu_start and build_menu_choose_item
// they work on the current player's selected builder and do nothing when it
// is not on the map.
// 15: the selected item's type joins the queue after the selected entry.
void build_menu_add();
// 16: the selected queue entry goes.
void build_menu_remove();
// 17: unit starts its queue (SetBuild), then the dialogs close.
void build_menu_start(int32_t unit);
// 19: queue entry `entry` planned anew at speed; it keeps place and site.
void build_menu_replan(int32_t speed, int32_t entry);
// 20: selects a queue entry (clamped to the queue) and its type in the list.
void build_menu_choose_entry(int32_t entry);
// 21: chooses speed 1, 2 or 4; with apply the selected queue entry follows.
void build_menu_choose_speed(int32_t speed, bool apply);
// 22: selects build-menu item `item`.
void build_menu_choose_item(int32_t item);
// 23: a mobile builder builds the selected type (13), a building queues it (15).
void build_menu_confirm();
