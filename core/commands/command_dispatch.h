// The numbered command dispatcher: every action a player takes in the menus
// and dialogs of a running game, and several the core takes itself, arrive
// as do_command(code, a, b, c, d). The codes are an interface with the
// front end and the computer player.
// Rules of this module:
// - One table (command_table) is the only route: each entry names the
//   procedure it reaches and calls it directly. A code without an entry (0,
//   25..100, 118..121, above 125, negative) does nothing.
// - Unit ids, list entries, unit types, clan and topic numbers are checked
//   before a handler runs; one out of range makes the command do nothing.
// - Command 107 (direct placement and removal of any unit) runs only while
//   the game's debug rule is set.
// - The dispatcher keeps no state between calls.
#pragma once

#include <cstdint>
#include <span>

struct command_args {
  int32_t code = 0;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  int32_t d = 0;
};

using command_handler = void (*)(const command_args& args);

// One entry of the table: its code, the name of the procedure it reaches,
// and the adapter that checks the arguments and calls it.
struct command_entry {
  int32_t code = 0;
  const char* handler = "";
  command_handler run = nullptr;
};

// Runs one command; nothing for a code without an entry.
void do_command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d);
// The dispatch table, in ascending code order.
std::span<const command_entry> command_table();
