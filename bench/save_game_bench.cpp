// The automatic save of a game of 112 x 112 cells, 4 players and 1,000 units
// as a turn makes it: flushed to the disk, then the rescan of the save folder
// that every save ends with, the folder holding 0, 10 or 50 other saves of its
// size. Beside it the rescan of 50 such saves alone and the rescan of 50
// hostile files. Targets: the autosave in at most 30 ms on one core, the
// rescan in at most 0.3 s, the hostile rescan within twice the good one.
// The load of such a game, as the game loads it, is in load_game_bench.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_table.h"
#include "core/persist/load_game.h"
#include "core/persist/load_seams.h"
#include "core/persist/save_container.h"
#include "core/persist/save_list.h"
#include "core/rules/scan_fog.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr int side = 112;
constexpr int players = 4;
constexpr int units = 1000;
constexpr const char* autosave_path = "data/save/Autosave-bench.kvs";

std::string runtime_dir;

bool bench_map(const std::string&) {
  game.map_width = game.map_height = side;
  game.tiles.assign(side * side, 0);
  game.terrain = {0, 1, 2, 3};
  return true;
}
void nothing() {}
void no_mining(int32_t, bool) {}

void mount_runtime() {
  char pattern[] = "/tmp/ko_save_bench_XXXXXX";
  runtime_dir = std::string(mkdtemp(pattern)) + "/";
  std::filesystem::create_directories(runtime_dir + "data/save");
  vfs_register_device(fs_hostfs, true);
  vfs_register_device(fs_dummyfs, true);
  vfs_mount(".", "/", "dummyfs", true);
  vfs_mount(runtime_dir, "/kvrruntime", "hostfs", true);
}

void build_bench_game() {
  clear_game();
  clear_sysrec();
  sysrec.cell_size = 64;
  kv_assign(sysrec.save_folder, "data/save");
  kv_assign(sysrec.first_game_save_folder, "data/save");
  sysrec.unit_set_list = {kv_str("bench")};
  kv_assign(game.rules.unit_set, "bench");
  kv_assign(game.map_name, "benchmap");
  kv_assign(game.game_name, "bench");
  bench_map("");
  game.resources.assign(side * side, resrec{});
  game.cell_unit_lists.assign(side, std::vector<aunu>(side));
  typunitsdb tank;
  tank.valid = 1;
  tank.built.assign(max_players, 0);
  tank.lost.assign(max_players, 0);
  kv_assign(tank.name, "tank");
  tank.size = 1;
  tank.layer = 3;
  tank.base_values.scan = 3;
  tank.base_values.hits = 10;
  sysrec.unit_type_table.push_back(tank);
  game.unit_type_count = 1;
  game.player_count = players;
  game.game_state = 1;
  for (int p = 0; p < players; ++p) {
    plrtyp& pl = game.players[p];
    pl.present = pl.landed = 1;
    pl.kind = 1;
    pl.selection = {-1};
    pl.upgrades.resize(1);
    pl.seen_colours.resize(players + 1);
    pl.survey_map.assign(side * side, 0);
    for (auto& c : pl.scan_counters) c.assign(side * side, 0);
    AllocRazveds(pl.reconnaissance, side, side);
  }
  for (int i = 0; i < units; ++i) {
    const int32_t id = CreateUnit("tank", i % side, (i * 7) % side, i % players, true);
    AddToCells(id);
  }
  for (int p = 0; p < players; ++p) CalcscanFull(0, 0, side, side, p);
}

void install_hooks() {
  LoadMapProc = bench_map;
  hooks.LoadGameProc = LoadGame;
  hooks.HaltGameProc = nothing;
  hooks.RefreshDomainsProc = nothing;
  hooks.CalcResearchProc = nothing;
  hooks.CalcMiningProc = no_mining;
}

struct bench_setup {
  bench_setup() {
    mount_runtime();
    install_hooks();
    build_bench_game();
  }
  ~bench_setup() {
    vfs_shutdown();
    std::filesystem::remove_all(runtime_dir);
  }
};

// Made on first use, after the records of the core exist.
void ensure_setup() { static bench_setup setup; }

// Makes name the save folder, holding nothing but n files of these bytes.
void fill_save_folder(const std::string& name, const std::string& bytes, int n) {
  const std::string folder = runtime_dir + name + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (int i = 0; i < n; ++i) std::ofstream(folder + "file" + std::to_string(i) + ".kvs", std::ios::binary) << bytes;
  kv_assign(sysrec.save_folder, name);
}

std::string autosave_bytes() {
  kv_assign(sysrec.save_folder, "data/save");
  SaveGame(autosave_path);
  std::ifstream in(runtime_dir + "data/save/autosave-bench.kvs", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The save and the rescan of the save folder, which holds the autosave and
// state.range(0) other saves.
void BM_Autosave(benchmark::State& state) {
  ensure_setup();
  const int others = static_cast<int>(state.range(0));
  fill_save_folder("data/save", autosave_bytes(), others);
  for (auto _ : state) SaveGame(autosave_path);
  if (sysrec.saved_game_count != others + 1) state.SkipWithError("not every save was listed");
  state.counters["saves_listed"] = sysrec.saved_game_count;
}

// The rescan of a save folder holding 50 saves of the autosave's size.
void BM_Rescan(benchmark::State& state) {
  ensure_setup();
  fill_save_folder("good", autosave_bytes(), 50);
  for (auto _ : state) LoadGame("", 0);
  if (sysrec.saved_game_count != 50) state.SkipWithError("not every save was listed");
  kv_assign(sysrec.save_folder, "data/save");
}

// 50 files of 14 KB whose header declares a first block of 64 MiB: the start
// of a real first block's text behind a hostile size.
void BM_RescanHostile(benchmark::State& state) {
  ensure_setup();
  const std::string good = autosave_bytes();
  const size_t text = 8 + (good[5] - '0') + (good[6] - '0');
  const std::string t1 = "14000";
  const std::string hostile = "KVNX38" + std::to_string(t1.size()) + std::to_string(save_container_max) + t1 + "\n" +
                              good.substr(text, 14000);
  fill_save_folder("hostile", hostile, 50);
  for (auto _ : state) LoadGame("", 0);
  if (sysrec.saved_game_count != 0) state.SkipWithError("a hostile file was listed");
  kv_assign(sysrec.save_folder, "data/save");
}

}  // namespace

BENCHMARK(BM_Rescan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanHostile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Autosave)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
