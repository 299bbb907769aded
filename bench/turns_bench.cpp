// One round of four turn ends (each player's end-turn key and the handover)
// in a real game of four players grown to 140, 500, 1,000 and 2,000 units:
// the time of a round should grow with the units, not with their square.
// Target: at most 20 ms per turn end with 2,000 units.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/real_game.h"
#include "core/model/game_records.h"

namespace {

void BM_TurnRound(benchmark::State& state) {
  std::string why;
  if (!start_real_game("turns_bench", why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  const int32_t want = static_cast<int32_t>(state.range(0));
  const int32_t units = fill_real_game(want);
  if (units < want * 9 / 10) state.SkipWithError(("the map holds " + std::to_string(units) + " units, turn " + std::to_string(game.turn) + " state " + std::to_string(game.game_state)).c_str());
  const int32_t turn = game.turn;
  for (int k = 0; k < 4; ++k) end_real_turn();
  if (game.turn != turn + 1) state.SkipWithError("a round does not end four turns");
  for (auto _ : state)
    for (int k = 0; k < 4; ++k) end_real_turn();
  state.counters["units"] = units;
  state.counters["domains"] = game.domain_count;
  state.counters["turn_end_time"] = benchmark::Counter(
      4.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                         benchmark::Counter::kInvert);
  stop_real_game();
}

}  // namespace

BENCHMARK(BM_TurnRound)->Arg(140)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
