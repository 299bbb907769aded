// The load of a saved game as the game loads it: a real four-player game on
// the 112 x 112 map "verdane" grown to 1,000 units, saved by name and loaded
// back through the core facade, with the real map loader (the map made again
// from its description), domains, research and mining.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/real_game.h"
#include "core/commands/facade.h"
#include "core/model/game_records.h"

namespace {

constexpr int32_t units = 1000;
constexpr const char* save_name = "loadbench";

void BM_LoadGame(benchmark::State& state) {
  std::string why;
  if (!start_real_game("load_bench", why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const int32_t held = fill_real_game(units);
  const int32_t turn = game.turn;
  if (!KV_SaveGame(save_name)) state.SkipWithError("the game does not save");
  // The map is made afresh by every load: a loaded game that finds it again
  // holds the same cells and every unit.
  const std::vector<uint16_t> tiles = game.tiles;
  game.tiles.clear();
  KV_LoadGame(std::string(save_name) + ".kvs");
  if (game.game_state == 0 || game.turn != turn || units_on_map() != held || game.tiles != tiles)
    state.SkipWithError("the save does not load back as it was saved");
  for (auto _ : state) KV_LoadGame(std::string(save_name) + ".kvs");
  state.counters["units"] = units_on_map();
  state.counters["map_cells"] = static_cast<double>(game.map_width) * game.map_height;
  stop_real_game();
}

}  // namespace

BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->UseRealTime();
