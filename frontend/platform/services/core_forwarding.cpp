/*
 * Carries the front end's calls into the core, one statement each, and keeps no state of its own.
 * Most go straight to a facade function, while core_do_command goes through the core's hook table.
 * That table is filled by core_install_modules, which therefore comes first, followed by
 * core_init; core_shutdown and then core_release_modules end the sequence.
 */
#include "frontend/platform/services/core_forwarding.h"

#include <string>

#include "core/commands/facade.h"
#include "core/commands/tick.h"
#include "core/model/hooks.h"
#include "core/model/stop_request.h"
#include "core/persist/core_hooks.h"
#include "core/persist/core_startup.h"
#include "core/rules/unit_stats.h"

void core_install_modules() { install_core_hooks(); }
void core_release_modules() { UnmountFileSystems(); }
void core_request_stop() { request_core_stop(); }
bool core_stop_pending() { return core_stop_requested(); }
// The parameters are references to the caller's own pointers, so the core's addresses land
// directly in them.
void core_init(gametyp*& game, menusrec*& menus, kv_sysrec*& sysrec) {
  KV_Init(game, menus, sysrec);
}
void core_set_cell_size(int32_t size) { KV_SetCellSize(size); }
// Building a std::string from a null pointer is undefined, so null is passed on as an empty name.
bool core_load_game(const char* file) { return KV_LoadGame(file != nullptr ? std::string(file) : std::string()); }
void core_init_game() { KV_InitGame(); }
void core_tick(double time, double dt) { KV_Tick(time, dt); }
void core_shutdown() { KV_Shutdown(); }
void core_mouse_event(int32_t x, int32_t y, int32_t press_x, int32_t press_y, uint8_t flags) {
  KV_MouseEvent(x, y, press_x, press_y, flags);
}
bool core_next_turn(const char* password) { return KV_NextTurn(password); }
bool core_save_game(const char* name) { return KV_SaveGame(name); }
void core_get_stats(int32_t index, statstyp& out, int32_t mode) { GetStats(index, out, mode); }
bool core_test_x(int32_t x, int32_t y, int32_t mode) { return TestX(x, y, mode); }
bool core_test_pas(int32_t x, int32_t y, int32_t unit_or_type, int32_t player, int32_t mode) {
  return KV_TestPas(x, y, unit_or_type, player, mode);
}
void core_delete_unit(int32_t unit, bool cascade, bool unscan) { KV_DeleteUnit(unit, cascade, unscan); }
bool core_is_visible(int32_t x, int32_t y, int32_t player, int32_t unit) {
  return KV_IsVisible(x, y, player, unit);
}
// The entry is read from the table at each call, so a replaced DoCommandProc takes effect with the
// next command.
void core_do_command(int32_t code, int32_t a, int32_t b, int32_t c, int32_t d) {
  hooks.DoCommandProc(code, a, b, c, d);
}
void core_set_language(const char* name) { KV_SetLanguage(name); }
void core_status_message(const char* text, uint8_t kind) { KV_StatusMessage(text, kind); }
const char* core_get_map_text(int32_t index, int32_t column) { return KV_GetMapText(index, column); }
resrec* core_get_res_cell(int32_t x, int32_t y) { return KV_GetResCell(x, y); }
savetyp* core_get_save(int32_t index) { return KV_GetSave(index); }
// Two results: the length is returned, and data is redirected to the block without a copy being
// made here.
int32_t core_get_graphics_block(const char* name, const char*& data) {
  return KV_GetGraphicsBlock(name, data);
}
void core_set_graphics_block(const char* name, const char* data, int32_t length) {
  KV_SetGraphicsBlock(name, data, length);
}
int32_t core_next_player(int32_t a) { return KV_NextPlayer(a); }
