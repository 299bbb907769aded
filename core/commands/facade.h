// The core facade: the calls through which the front end reaches the game
// core (besides do_command and the three records it reads and writes in
// place), and the computer-player dispatcher.
// Rules of this module:
// - Texts from the front end are zero-terminated CP1251 strings; a null
//   pointer counts as an empty text. Addresses handed out point into the
//   records and stay valid until the record changes.
// - Every index, cell and length from the front end is range-checked; a bad
//   one gives the neutral result (false, 0, null, nothing).
// - Each call runs under the core's guard with its own name ("KVR";
//   KV_TestPas logs under "Units"). The tick (tick.h) and the computer
//   player (computer_player.h) are the facade's too.
// - Start-up and lifecycle work goes through the hooks that the start-up
//   module installs (hooks.h); the facade keeps no state.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/hooks.h"

struct gametyp;
struct menusrec;
struct kv_sysrec;
struct resrec;
struct savetyp;

// Runs the core start-up; the out-parameters are null until it fills them.
void KV_Init(gametyp*& game_out, menusrec*& menus_out, kv_sysrec*& sysrec_out);
// Ends the game, writes the settings and the rules, releases the databases.
void KV_Shutdown();
void KV_HaltGame();
// A new game from the record the menus prepared.
void KV_InitGame();
// Starts the saved game in file; true when it was loaded. A refused file
// leaves the running game as it was.
bool KV_LoadGame(const std::string& file);
void KV_SetCellSize(int32_t size);
// Saves the game as name + ".kvs" in the save folder; a name holding a path
// separator is refused (logged). False when nothing was saved.
bool KV_SaveGame(const char* name);
// Passes the move on; false on a wrong password or an error.
bool KV_NextTurn(const char* password);
// A map click for a human player at this device; ignored for a computer.
void KV_MouseEvent(int32_t x, int32_t y, int32_t px, int32_t py, uint8_t flags);
// The map click itself (mouse_event).
void KV_DoMouseEvent(int32_t x, int32_t y, int32_t px, int32_t py, uint8_t flags);
// Deletes a unit, forced and not quiet.
void KV_DeleteUnit(int32_t unit, bool cascade, bool unscan);
// Sets the language name (first 64 characters) and reloads the language.
void KV_SetLanguage(const char* name);
// Writes the status line (shown).
void KV_StatusMessage(const char* text, uint8_t kind);
void KV_Log(const char* tag, const char* text);
bool KV_IsVisible(int32_t x, int32_t y, int32_t player, int32_t unit);
// Mode 0: unit a may stand on (x, y); 1: type a may be placed there (except
// unit b); 2: the 3x3 block round the cell passes the landing test.
bool KV_TestPas(int32_t x, int32_t y, int32_t a, int32_t b, int32_t mode);
// Kind 0: state test n of unit index; otherwise flag test n of type index.
bool KV_TestProp(int32_t kind, int32_t index, int32_t n);
// NextPlayer() when a is 0; 0 otherwise.
int32_t KV_NextPlayer(int32_t a);
// Column 0..3 (name, folder, description path, text) of map entry index;
// null outside the list.
const char* KV_GetMapText(int32_t index, int32_t column);
// The deposit record of the cell; null off the map.
resrec* KV_GetResCell(int32_t x, int32_t y);
// The i-th saved game that passes the list filter (rescanning a stale list
// first); null when there is none.
savetyp* KV_GetSave(int32_t i);
// The named graphics block: its data address in data and its length; null
// and 0 when there is none.
int32_t KV_GetGraphicsBlock(const char* name, const char*& data);
// Replaces or appends the named block with a copy of length bytes of data;
// a negative length or null data or name is refused (logged).
void KV_SetGraphicsBlock(const char* name, const char* data, int32_t length);

