// The front end's one seam to the game core. Besides the three records whose
// addresses core_init hands back, the front end reaches the core only through
// these calls; nothing else in frontend/ includes a core rules or commands
// header (the shell's Trace, ResetProg and ExitToMenu and the unit property
// tests of unit_texts call the facade directly, as their contracts say).
// Rules of this module:
// - Every call passes its arguments unchanged and returns the core's result
//   unchanged; texts are zero-terminated CP1251 strings.
// - One thread: the core is not re-entrant and is only called from the main
//   thread (start-up, frame and event callbacks, shutdown).
#pragma once

#include <cstdint>

// The statistics block and its modes are part of the seam: the panel reads them.
#include "core/rules/unit_stats.h"

struct gametyp;
struct menusrec;
struct kv_sysrec;
struct resrec;
struct savetyp;

// The core's own modules into its hook table, once, before core_init.
void core_install_modules();
// Unmounts the core's file systems, last of all, after core_shutdown.
void core_release_modules();
// Asks the core to stop its long work, for the program is to end; safe
// inside a signal handler. The request stands for the rest of the run.
void core_request_stop();
// Whether that was asked.
bool core_stop_pending();
// The whole core start-up; fills the three addresses (null when it failed).
void core_init(gametyp*& game, menusrec*& menus, kv_sysrec*& sysrec);
// The core's cell size in pixels and the values derived from it.
void core_set_cell_size(int32_t size);
// Starts a game from a save file; true when it was loaded. A refused file
// leaves the running game as it was.
bool core_load_game(const char* file);
// Starts a new game from the prepared game record; state 3 means success.
void core_init_game();
// The per-frame core step: time since start and frame time in seconds.
void core_tick(double time, double dt);
// Ends a game, saves the settings (with the graphics blocks) and the rules.
void core_shutdown();
// A map click for a human player at this device (flags as the core's).
void core_mouse_event(int32_t x, int32_t y, int32_t press_x, int32_t press_y, uint8_t flags);
// Passes the move on; false for a wrong password.
bool core_next_turn(const char* password);
// Saves the running game under that name in the save folder; false when
// nothing was saved.
bool core_save_game(const char* name);
// Fills out for a unit or unit type index in the given mode.
void core_get_stats(int32_t index, statstyp& out, int32_t mode);
// The cursor cell test of the given mode.
bool core_test_x(int32_t x, int32_t y, int32_t mode);
// Passability (0 unit, 1 type) and landing (2) tests.
bool core_test_pas(int32_t x, int32_t y, int32_t unit_or_type, int32_t player, int32_t mode);
void core_delete_unit(int32_t unit, bool cascade, bool unscan);
// Whether the player sees the cell, and with unit >= 0 that unit on it.
bool core_is_visible(int32_t x, int32_t y, int32_t player, int32_t unit);
// The numbered game commands, through the core's own entry to its command
// table (the core's dispatcher gives no result).
void core_do_command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d);
// The core's language name and its text table.
void core_set_language(const char* name);
// Adds to or replaces the status line.
void core_status_message(const char* text, uint8_t kind);
// Column 0..3 of map-list entry index; null out of range.
const char* core_get_map_text(int32_t index, int32_t column);
// The cell's deposit record; null off the map.
resrec* core_get_res_cell(int32_t x, int32_t y);
// Entry index of the filtered saved-games list; null when there is none.
savetyp* core_get_save(int32_t index);
// The named block of the main configuration: its length, data null when absent.
int32_t core_get_graphics_block(const char* name, const char*& data);
// Stores a copy of length bytes as the named block.
void core_set_graphics_block(const char* name, const char* data, int32_t length);
// The player who moves next (argument 0).
int32_t core_next_player(int32_t a);
