#include "core/persist/save_list.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/first_game_import.h"
#include "core/persist/load_game.h"
#include "core/persist/load_seams.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr const char* tag = "LoadSav";

std::string colour_text(const crgb& c) { return "$" + byte_to_hex(c.r) + byte_to_hex(c.g) + byte_to_hex(c.b); }

// The list entry of a game read from a file's first block.
savetyp list_entry(const gametyp& g, const std::string& file_name) {
  savetyp e;
  e.save_time = g.save_time;
  e.map_name = g.map_name;
  kv_assign(e.file_name, file_name);
  e.game_name = g.game_name;
  const int32_t n = g.player_count;
  const int32_t cur = g.current_player;
  if (n > 0 && cur >= 0 && cur < n) {
    const int32_t next = (cur + 1) % n;
    if (g.game_state == gs_play) e.mover_name = g.players[cur].name;
    if (g.game_state == gs_handover) e.mover_name = g.players[next].name;
    e.current_name = g.players[cur].name;
    kv_assign(e.current_colour, colour_text(g.players[cur].colour));
    kv_assign(e.next_colour, colour_text(g.players[next].colour));
  }
  e.rules = g.rules;
  e.turn = g.turn;
  e.opening_turns = g.opening_turns;
  e.list_value = g.list_value;
  e.debug = g.rules.debug;
  e.header_only = g.load_flags[0];
  e.no_local_copy = g.load_flags[1];
  e.map_known = g.load_flags[2];
  e.unitset_known = g.load_flags[3];
  return e;
}

constexpr const char* first_game_extensions[] = {".hot", ".cam", ".sce", ".mps", ".dmo", ".tra"};

struct listed_save {
  std::string path;
  std::string name;
  bool first_game = false;
};

void list_folder(std::vector<listed_save>& found, const std::string& folder, const std::string& mask, bool first_game) {
  for (const vdirtyp& e : vfs_list(folder + mask, vfs_kinds_all)) found.push_back({folder + e.name, e.name, first_game});
}

// Every save of the folders, in the order of the list: the own saves of the
// save folder, its onserver folder and the add-on save folder, the first
// game's saves, then the own saves of the runtime folder.
std::vector<listed_save> listed_saves() {
  const std::string save = kv_text(sysrec.save_folder);
  const std::string first_game = kv_text(sysrec.first_game_save_folder);
  std::vector<listed_save> found;
  for (const std::string& folder : {"/kvrruntime/" + save + "/", "/kvrruntime/" + save + "/onserver/",
                                    "/kvrruntime/korvanormis/" + save + "/"})
    list_folder(found, folder, "*.kvs", false);
  std::vector<std::string> bases = {"/kvrruntime/" + save, "/kvrruntime/" + save + "/onserver"};
  if (first_game != save) bases.push_back("/kvrruntime/" + first_game);
  for (const std::string& base : bases)
    for (const char* ext : first_game_extensions) list_folder(found, base + "/", std::string("*") + ext, true);
  list_folder(found, "/kvrruntime/", "*.kvs", false);
  return found;
}

// The files the rescans of this run have logged as unreadable.
std::set<std::string> unreadable_logged;

void rescan() {
  WriteLog("KVRInit", "Проверка сейвов"_cp);
  sysrec.saved_game_count = 0;
  sysrec.shown_saved_game_count = 0;
  savetypa list;
  for (const listed_save& f : listed_saves()) {
    // A fresh record for every file, so that nothing of one carries over.
    auto scratch = std::make_unique<gametyp>();
    const bool read = f.first_game ? do_load_korvan_savefile(*scratch, f.path, 0) : do_load_savefile(*scratch, f.path, 0);
    if (!read) {
      // Once per file, not at every rescan of a folder that holds it.
      if (unreadable_logged.insert(f.path).second) WriteLog(tag, "Saved game skipped, it cannot be read: " + f.path);
      continue;
    }
    list.push_back(list_entry(*scratch, f.name));
  }
  sysrec.saved_game_list = std::move(list);
  sysrec.saved_game_count = static_cast<int32_t>(sysrec.saved_game_list.size());
  sysrec.shown_saved_game_count = sysrec.saved_game_count;
  sort_saves();
}

// The last of the save folders that holds the file; empty when none does.
std::string find_load_path(const std::string& file) {
  const std::string save = kv_text(sysrec.save_folder);
  std::string found;
  for (const std::string& p : {"/kvrruntime/korvanormis/" + save + "/" + file,
                               "/kvrruntime/" + save + "/onserver/" + file, "/kvrruntime/" + file,
                               "/kvrruntime/" + save + "/" + file})
    if (vfs_exists(p)) found = p;
  return found;
}

}  // namespace

void sort_saves() {
  kv_guard_void(tag, "sort_saves", [] {
    savetypa& list = sysrec.saved_game_list;
    for (size_t i = 0; i + 1 < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j)
        if (list[i].save_time < list[j].save_time) std::swap(list[i], list[j]);
  });
}

bool LoadGame(const std::string& file, int32_t mode) {
  return kv_guard(tag, "LoadGame", false, [&] {
    if (mode == 0) {
      rescan();
      return true;
    }
    if (file.find_first_of("/\\") != std::string::npos) {
      WriteLog(tag, "A saved game's name may not name a folder: " + file);
      return false;
    }
    const std::string path = find_load_path(file);
    if (path.empty()) return false;
    const bool own = vfs_lower(path.substr(path.size() - std::min<size_t>(3, path.size()))) == "kvs";
    // An own save ends the running game itself once the file is known good;
    // the import writes into the game as it reads, so the game ends first.
    if (!own) hooks.HaltGameProc();
    const bool loaded = own ? do_load_savefile(game, path, mode) : do_load_korvan_savefile(game, path, mode);
    if (loaded) kv_assign(game.save_file, file);
    LoadClansProc();
    sysrec.landings_too_close = 0;
    return loaded;
  });
}
