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
// Build-menu commands 15, 16, 17, 19, 20, 21, 22 and 23 (true: the code was
// taken, whether or not it changed anything); false for any other code.
bool build_menu_command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d);
