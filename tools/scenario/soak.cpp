#include "tools/scenario/soak.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_seams.h"
#include "foundation/text/random.h"
#include "tools/scenario/random_game.h"
#include "tools/scenario/scenario_play.h"

namespace {

constexpr int32_t replay_turns = 3;
constexpr const char* save_name = "soak";

int64_t fixed_clock() { return 0; }

// The game as a save holds it, at one fixed save time.
std::vector<uint8_t> game_bytes() {
  std::vector<uint8_t> out;
  size_t size1 = 0;
  const save_clock_proc clock = SaveClockProc;
  SaveClockProc = fixed_clock;
  check(write_save_blocks(out, size1), "the game serialises");
  SaveClockProc = clock;
  return out;
}

// Where two serialised games differ: the first and the last byte, past the
// checksums at the head of the stream when the difference lies behind them.
std::string difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<size_t> at;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) at.push_back(i);
  const size_t first = at.size() > 8 ? at[8] : at.empty() ? 0 : at[0];
  return "in " + std::to_string(at.size()) + " bytes of " + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + ", from byte " + std::to_string(first) + " to " +
         std::to_string(at.empty() ? 0 : at.back());
}

void same_game(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const std::string& what) {
  if (a != b) failures.push_back(what + ": the games differ " + difference(a, b));
}

// Turns played on from the save point with a fixed seed.
std::vector<uint8_t> play_on(uint32_t seed, int32_t turn) {
  random_seed(seed);
  play_random_turns(turn + replay_turns - 1, false);
  return game_bytes();
}

// Saves at the start of a turn, plays on, loads the save back and replays.
void save_load_replay(uint32_t seed) {
  KV_SaveGame(save_name);
  const int32_t turn = game.turn;
  const std::vector<uint8_t> saved = game_bytes();
  const std::vector<uint8_t> played = play_on(seed, turn);
  KV_LoadGame(std::string(save_name) + ".kvs");
  check(game.game_state != gs_none && game.turn == turn, "the save of turn " + std::to_string(turn) + " loads");
  same_game(saved, game_bytes(), "loaded at turn " + std::to_string(turn));
  check_state("loaded at turn " + std::to_string(turn));
  same_game(played, play_on(seed, turn), "replayed from turn " + std::to_string(turn));
}

}  // namespace

void play_soak(int32_t turns, uint32_t seed, int32_t player_count) {
  if (!start_random_game(player_count)) {
    failures.push_back("the soak game does not start");
    return;
  }
  play_random_turns(turns / 2, false);
  if (failures.empty() && game.game_state != gs_none) save_load_replay(seed + 1);
  play_random_turns(turns, false);
  check_nothing_frozen("the end");
  std::printf("soak: %d turns of %d players, %d unit slots, %d checks with an ally aboard\n", game.turn - 1,
              game.player_count, game.unit_slot_count, allied_carry_checks);
}
