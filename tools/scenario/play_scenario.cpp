// Plays games without a screen, entirely through the core facade and
// do_command, after the real core start-up in a program folder of its own
// ("scenario/<run>/" beside the tool) that holds a copy of the default data
// set:
//   play_scenario [-v]
//   play_scenario --random TURNS SEED
// The first form plays the scripted two-player game (scripted_game.h); with
// -v every turn is described. The second plays TURNS turns of three players
// (random_game.h) from SEED and checks at the end that no unit of the player
// to move is frozen. Exit code 0 when every check held; 1 with the failed
// checks listed otherwise. The core log "kvr.log" is in the run's folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/model/game_records.h"
#include "foundation/text/random.h"
#include "tools/scenario/random_game.h"
#include "tools/scenario/scenario_play.h"
#include "tools/scenario/scenario_start.h"
#include "tools/scenario/scripted_game.h"

namespace {

void play_random_game(int32_t turns, uint32_t seed) {
  if (!start_random_game(3)) {
    failures.push_back("the random game does not start");
    return;
  }
  random_seed(seed);
  play_random_turns(turns);
  check_nothing_frozen("the end");
  std::printf("%d turns of %d players, %d unit slots\n", game.turn - 1, game.player_count, game.unit_slot_count);
}

}  // namespace

int main(int argc, char** argv) {
  const bool random_game = argc > 3 && std::strcmp(argv[1], "--random") == 0;
  verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
  const std::string run = random_game ? std::string("random-") + argv[3] : "play";
  if (!start_core_in(run_folder(run))) {
    std::printf("failed: the core does not start in %s\n", run_folder(run).c_str());
    return 1;
  }
  if (random_game)
    play_random_game(std::atoi(argv[2]), static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
  else
    play_scripted_game();
  stop_core();
  for (const std::string& f : failures) std::printf("failed: %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}
