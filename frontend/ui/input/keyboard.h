// The key handlers' own stage: what a press or a release does once the
// error box and the focused input box have not taken it. A press acts by
// game state through one table per page or dialog (menus, play, set-up);
// a release handles Esc, the fog keys, the screenshot, quitting, the end of
// key scrolling and zooming, and the debug keys of games made with the
// debug rule.
#pragma once

#include <cstdint>

// The page stages of kv_keydown and KeyUp.
void keyboard_key_down(int32_t key, uint32_t flags);
void keyboard_key_up(int32_t key, uint32_t flags);

// Main menu letters and the map keys that need a modifier.
void common_keys(int32_t key, uint32_t flags);
// Opens the rename dialog for the first selected unit when it is the
// current player's own.
void open_rename();
// The debug rule of the running game.
bool debug_rule_on();
// Logs that a debug key was used, with the current player's name.
void log_debug_key(const char* keys);
