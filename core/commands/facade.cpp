/*
 * Gives the front end plain functions over the game core. Calls wrap their work in kv_guard or
 * kv_guard_void, which turns an error into the neutral result named in the call. Lifecycle calls
 * pass straight to the installed hooks, rule queries go to the rules modules, and the getters
 * return addresses inside game and sysrec, not copies. The save list is the one getter that may
 * first bring its data up to date.
 */
#include "core/commands/facade.h"

#include <string_view>

#include "core/commands/computer_player.h"
#include "core/commands/map_mouse.h"
#include "core/model/command_codes.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/save_list_filter.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/landing.h"
#include "core/rules/passability.h"
#include "core/rules/scan_fog.h"
#include "core/rules/turns.h"
#include "core/rules/unit_deletion.h"
#include "foundation/text/cp1251.h"

namespace {

constexpr const char* tag = "KVR";
constexpr size_t stringkv_max = 64;

// The null test is needed because a string_view may not be built from a null pointer.
std::string_view text_of(const char* s) { return s != nullptr ? std::string_view(s) : std::string_view(); }

// The block of that name (cut as a stored name is), or null.
grcfgrec* graphics_block(std::string_view name) {
  // Without this cut a name of 70 characters would never equal its stored form of 64, and each
  // KV_SetGraphicsBlock with it would append another block. Names alike in their first 64
  // characters therefore share one block.
  name = name.substr(0, stringkv_max);
  for (grcfgrec& b : sysrec.graphics_blocks)
    if (kv_view(b.name) == name) return &b;
  return nullptr;
}

// The four text columns of the map list.
const std::vector<std::string>* map_column(int32_t column) {
  switch (column) {
    case 0: return &sysrec.map_name_texts;
    case 1: return &sysrec.map_folder_texts;
    case 2: return &sysrec.map_description_texts;
    case 3: return &sysrec.map_text_texts;
    default: return nullptr;
  }
}

}  // namespace

void KV_Init(gametyp*& game_out, menusrec*& menus_out, kv_sysrec*& sysrec_out) {
  game_out = nullptr;
  menus_out = nullptr;
  sysrec_out = nullptr;
  kv_guard_void(tag, "KV_Init", [&] { hooks.InitCoreProc(game_out, menus_out, sysrec_out); });
}

void KV_Shutdown() {
  // The order matters: the game is halted first, and the settings and rules are written before
  // ClearSysdataProc releases the data. One guard covers the whole sequence, so an error in one
  // step skips the steps after it.
  kv_guard_void(tag, "KV_Shutdown", [] {
    hooks.HaltGameProc();
    WriteLog(tag, "------------- Завершение -------------"_cp);
    hooks.SaveSetupProc();
    hooks.SaveRulesProc();
    hooks.ClearSysdataProc();
    WriteLog(tag, "------------- Ок -------------"_cp);
  });
}

void KV_HaltGame() { kv_guard_void(tag, "KV_HaltGame", [] { hooks.HaltGameProc(); }); }

void KV_InitGame() { kv_guard_void(tag, "KV_InitGame", [] { hooks.InitGameProc(); }); }

bool KV_LoadGame(const std::string& file) {
  return kv_guard(tag, "KV_LoadGame", false, [&] { return hooks.NewGameLoadProc(file); });
}

void KV_SetCellSize(int32_t size) {
  kv_guard_void(tag, "KV_SetCellSize", [&] { hooks.SetCellSizeProc(size); });
}

bool KV_SaveGame(const char* name) {
  return kv_guard(tag, "KV_SaveGame", false, [&] {
    const std::string_view n = text_of(name);
    // The name is pasted between the folder and the extension, so a separator in it could lead to
    // another folder. With the folder "saves", the name "turn5" becomes "saves/turn5.kvs".
    if (n.find_first_of("/\\") != std::string_view::npos) {
      LogErrorText(tag, "KV_SaveGame", "a save name may not name a folder");
      return false;
    }
    return hooks.SaveGameProc(kv_text(sysrec.save_folder) + "/" + std::string(n) + ".kvs");
  });
}

bool KV_NextTurn(const char* password) {
  return kv_guard(tag, "KV_NextTurn", false, [&] {
    std::string typed(text_of(password));
    return next_turn(typed, false);
  });
}

void KV_MouseEvent(int32_t x, int32_t y, int32_t px, int32_t py, uint8_t flags) {
  kv_guard_void(tag, "KV_MouseEvent", [&] {
    // PlayerInGame comes first, so the player's record is not read for a current_player who is not
    // in the game. Kind 1 is the human player at this device.
    if (PlayerInGame(game.current_player) && game.players[game.current_player].kind == 1)
      KV_DoMouseEvent(x, y, px, py, flags);
  });
}

// Makes no test of who is to move; a caller that must ignore clicks during a computer's move goes
// through KV_MouseEvent.
void KV_DoMouseEvent(int32_t x, int32_t y, int32_t px, int32_t py, uint8_t flags) {
  kv_guard_void(tag, "KV_DoMouseEvent", [&] { mouse_event(x, y, px, py, flags); });
}

void KV_DeleteUnit(int32_t unit, bool cascade, bool unscan) {
  kv_guard_void(tag, "KV_DeleteUnit", [&] { DeleteUnit(unit, cascade, unscan, true, false); });
}

void KV_SetLanguage(const char* name) {
  kv_guard_void(tag, "KV_SetLanguage", [&] {
    // Stored before the reload, since LoadLangProc takes no argument and the name reaches it
    // through sysrec.
    kv_assign(sysrec.language, text_of(name));
    hooks.LoadLangProc();
  });
}

void KV_StatusMessage(const char* text, uint8_t kind) {
  kv_guard_void(tag, "KV_StatusMessage", [&] { StatusMessage(text_of(text), kind, 1); });
}

void KV_Log(const char* log_tag, const char* text) {
  kv_guard_void(tag, "KV_Log", [&] { WriteLog(text_of(log_tag), text_of(text)); });
}

bool KV_IsVisible(int32_t x, int32_t y, int32_t player, int32_t unit) {
  return kv_guard(tag, "KV_IsVisible", false, [&] { return IsVisible(x, y, player, unit); });
}

// The meaning of a depends on mode: a unit index in mode 0, a type index in mode 1, unused in mode
// 2. For cell (10, 7) mode 2 tests columns 9 to 11 and rows 6 to 8. The landing reason is dropped
// here, and an unknown mode gives false.
bool KV_TestPas(int32_t x, int32_t y, int32_t a, int32_t b, int32_t mode) {
  return kv_guard("Units", "KV_TestPas", false, [&] {
    int32_t reason = landing_fits;
    switch (mode) {
      case 0: return TestPas(x, y, a, false, pas_all_units);
      case 1: return TestPasUnb(x, y, a, b);
      case 2: return TestLanding(x - 1, y - 1, x + 1, y + 1, -1, reason, false);
      default: return false;
    }
  });
}

bool KV_TestProp(int32_t kind, int32_t index, int32_t n) {
  return kv_guard(tag, "KV_TestProp", false, [&] {
    // The existence test stands before UnitRecord, so the state test runs only for a unit that
    // exists; the type branch does the same.
    if (kind == 0) return UnitExists(index) && TestProp(UnitRecord(index), n);
    return TypeExists(index) && TestPropUnb(TypeRecord(index), n);
  });
}

int32_t KV_NextPlayer(int32_t a) {
  return kv_guard(tag, "KV_NextPlayer", 0, [&] { return a == 0 ? NextPlayer() : 0; });
}

const char* KV_GetMapText(int32_t index, int32_t column) {
  return kv_guard(tag, "KV_GetMapText", static_cast<const char*>(nullptr),
                  [&]() -> const char* {
                    const std::vector<std::string>* texts = map_column(column);
                    // The columns are separate lists, so the index is held against the size of the
                    // chosen one as well as map_count.
                    if (texts == nullptr || index < 0 || index >= sysrec.map_count ||
                        index >= static_cast<int32_t>(texts->size()))
                      return nullptr;
                    return (*texts)[index].c_str();
                  });
}

resrec* KV_GetResCell(int32_t x, int32_t y) {
  return kv_guard(tag, "KV_GetResCell", static_cast<resrec*>(nullptr), [&]() -> resrec* {
    if (!OnMap(x, y)) return nullptr;
    // Cells are stored row by row: on a map 100 wide, cell (3, 2) is entry 2 * 100 + 3 = 203. The
    // size test after it covers a resource list shorter than the map.
    const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * game.map_width;
    return i < game.resources.size() ? &game.resources[i] : nullptr;
  });
}

savetyp* KV_GetSave(int32_t i) {
  return kv_guard(tag, "KV_GetSave", static_cast<savetyp*>(nullptr), [&]() -> savetyp* {
    // The rescan must precede GetSaveIndex, which would otherwise pick from the old list. The flag
    // is cleared after the command, so an error that escapes it leaves the list stale and the next
    // call tries again.
    if (sysrec.save_list_stale) {
      hooks.DoCommandProc(cmd_rescan_saves, 0, 0, 0, 0);
      sysrec.save_list_stale = 0;
    }
    const int32_t k = GetSaveIndex(i);
    if (k < 0 || k >= static_cast<int32_t>(sysrec.saved_game_list.size())) return nullptr;
    return &sysrec.saved_game_list[k];
  });
}

int32_t KV_GetGraphicsBlock(const char* name, const char*& data) {
  // Cleared outside the guarded part, so a missing block or an error leaves null and not the
  // caller's old address. A returned length of 0 can also mean a block that exists but is empty.
  data = nullptr;
  return kv_guard(tag, "KV_GetGraphicsBlock", 0, [&] {
    const grcfgrec* b = graphics_block(text_of(name));
    if (b == nullptr) return 0;
    data = b->data.data();
    return static_cast<int32_t>(b->data.size());
  });
}

void KV_SetGraphicsBlock(const char* name, const char* data, int32_t length) {
  kv_guard_void(tag, "KV_SetGraphicsBlock", [&] {
    if (name == nullptr || data == nullptr || length < 0) {
      LogErrorText(tag, "KV_SetGraphicsBlock", "a block needs a name, data and a length of 0 or more");
      return;
    }
    grcfgrec* b = graphics_block(name);
    if (b == nullptr) {
      b = &sysrec.graphics_blocks.emplace_back();
      kv_assign(b->name, name);
    }
    // The bytes are copied, so the caller may free its buffer afterwards. An address handed out
    // earlier for this block must be fetched again, as the assignment may move the data.
    b->data.assign(data, static_cast<size_t>(length));
    b->length = length;
  });
}
