// Prints what a saved game holds, for the end-to-end cases to compare: the
// game, its players and every unit on the map (whether it is at work and
// has a finished job), one line each. It loads the save through the core as
// the program does, in a folder of its own (the core writes its log and
// settings there), so the program's folder stays as the game left it.
// Usage: save_probe DATA_FOLDER SAVE_FILE SCRATCH_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "foundation/text/prog_dir.h"
#include "core/persist/core_startup.h"

namespace fs = std::filesystem;

namespace {

bool copy_inputs(const fs::path& data, const fs::path& save, const fs::path& scratch) {
  std::error_code ec;
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch, ec);
  if (!ec) fs::copy(data, scratch / "data", fs::copy_options::recursive, ec);
  if (!ec) fs::create_directories(scratch / "data" / "save", ec);
  if (!ec) fs::copy_file(save, scratch / "data" / "save" / save.filename(), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void print_game() {
  std::printf("game %s state %d turn %d current %d players %d\n", kv_text(game.game_name).c_str(), game.game_state,
              game.turn, game.current_player, game.player_count);
  for (int32_t i = 0; i < game.player_count; ++i) {
    const plrtyp& p = game.players[static_cast<size_t>(i)];
    std::printf("player %d %s landed %d at %d %d setup %d clan %d\n", i, kv_text(p.name).c_str(), p.landed,
                p.landing_cell_x, p.landing_cell_y, p.setup_pending, p.clan);
  }
  for (const auto& u : game.units)
    if (u && u->alive && !u->stored)
      std::printf("unit %d owner %d type %s at %d %d working %d done %d\n", u->id, u->owner,
                  kv_text(u->type_name).c_str(), u->x, u->y, u->working, u->job_done);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: save_probe DATA_FOLDER SAVE_FILE SCRATCH_FOLDER\n");
    return 2;
  }
  const fs::path save(argv[2]), scratch(argv[3]);
  if (!copy_inputs(argv[1], save, scratch)) {
    std::fprintf(stderr, "cannot copy the data set and the save into %s\n", argv[3]);
    return 2;
  }
  prog_dir = scratch.string() + "/";
  install_core_hooks();
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  KV_Init(g, m, s);
  KV_LoadGame(save.filename().string());
  const bool loaded = game.game_state != 0;
  if (loaded) print_game();
  KV_Shutdown();
  UnmountFileSystems();
  if (!loaded) std::fprintf(stderr, "%s does not load\n", argv[2]);
  return loaded ? 0 : 1;
}
