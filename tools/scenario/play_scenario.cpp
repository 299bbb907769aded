// Plays games without a screen, entirely through the core facade and
// do_command, after the real core start-up in a program folder of its own
// ("scenario/<run>/" beside the tool, named after the mode, its numbers and
// the process, so that no two runs share one) that holds a copy of the
// default data set:
//   play_scenario [-v]
//   play_scenario --random TURNS SEED
//   play_scenario --soak TURNS SEED PLAYERS
// The first form plays the scripted two-player game (scripted_game.h); with
// -v every turn is described. The second plays TURNS turns of three players
// (random_game.h) from SEED, the state checked after every command. The
// third is the soak (soak.h) of PLAYERS players (3 to 6; another count is
// brought into that range, and the tool says so). Exit code 0 when every
// check held, and the run's folder is removed; 1 with the failed checks
// listed otherwise, the folder kept with the core log "kvr.log" in it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/model/game_records.h"
#include "foundation/text/random.h"
#include "tools/scenario/random_game.h"
#include "tools/scenario/scenario_play.h"
#include "tools/scenario/scenario_start.h"
#include "tools/scenario/scripted_game.h"
#include "tools/scenario/soak.h"

namespace {

void play_random_game(int32_t turns) {
  if (!start_random_game(3)) {
    failures.push_back("the random game does not start");
    return;
  }
  play_random_turns(turns, true);
  check_nothing_frozen("the end");
  std::printf("%d turns of %d players, %d unit slots, %d checks with an ally aboard\n", game.turn - 1,
              game.player_count, game.unit_slot_count, allied_carry_checks);
}

// The soak's player count in its range, said when it differs from the one asked.
int32_t soak_players(const char* asked) {
  const int32_t n = std::atoi(asked);
  const int32_t players = std::clamp(n, 3, 6);
  if (players != n) std::printf("the soak plays 3 to 6 players: %d asked, %d played\n", n, players);
  return players;
}

}  // namespace

int main(int argc, char** argv) {
  const bool random_game = argc > 3 && std::strcmp(argv[1], "--random") == 0;
  const bool soak = argc > 4 && std::strcmp(argv[1], "--soak") == 0;
  verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
  const int32_t turns = random_game || soak ? std::atoi(argv[2]) : 0;
  const uint32_t seed = random_game || soak ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 0;
  const int32_t players = soak ? soak_players(argv[4]) : 0;
  std::string run = random_game || soak ? std::string(argv[1] + 2) + "-" + argv[2] + "-" + argv[3] : "play";
  if (soak) run += "-" + std::to_string(players);
  const std::string folder = run_folder(run + "-" + std::to_string(getpid()));
  if (!start_core_in(folder)) {
    std::printf("failed: the core does not start in %s\n", folder.c_str());
    return 1;
  }
  // The new game draws the players' clans: one seed makes the whole run.
  random_seed(random_game || soak ? seed : 1);
  if (soak)
    play_soak(turns, seed, players);
  else if (random_game)
    play_random_game(turns);
  else
    play_scripted_game();
  stop_core();
  for (const std::string& f : failures) std::printf("failed: %s\n", f.c_str());
  std::error_code ec;
  if (failures.empty())
    std::filesystem::remove_all(folder, ec);
  else
    std::printf("the core log: %skvr.log\n", folder.c_str());
  return failures.empty() ? 0 : 1;
}
