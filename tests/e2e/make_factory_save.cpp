// Writes the saved game of the factory case: the default data set's first
// base played through the core's commands (as the data set's test plays it)
// up to red's turn in which the light vehicle works is at work on a scout
// with one turn left. Red's view stays on the landing cell at zoom 1, so the
// case finds the works and the cell beside it from the landing cell and the
// map's size. With FIGHT_FILE it also writes the fight case's save: the same
// game a turn later with a tank of red's beside an infantry of blue's.
// Usage: make_factory_save OUT_FILE [FIGHT_FILE]
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/cell_lists.h"
#include "core/model/unit_checks.h"
#include "core/rules/deployment.h"
#include "dataset/dataset_support.h"
#include "dataset/first_base_play.h"

namespace {

constexpr int32_t turns_allowed = 12;

// The works builds its scout and the next turn ends the job.
bool about_to_deliver() {
  const int32_t works = first_base_unit("lightplant", true);
  if (works < 0) return false;
  const typunits& u = *UnitRecord(works);
  return u.building && u.queue_length > 0 && u.build_queue[0].turns_left == 1;
}

bool play_to_factory(first_base& b) {
  if (!first_base_start(b)) return false;
  for (int32_t turn = 1; turn <= turns_allowed; ++turn) {
    first_base_play_turn(b);
    if (about_to_deliver()) return true;
    first_base_end_turn();
  }
  return false;
}

// A fight left of the base: a tank of red's and, on the cell up and left of
// it, an infantry of blue's, seen by red in the turn after.
struct fight {
  int32_t tank_x, tank_y, target_x, target_y;
};

bool stage_fight(const fight& f) {
  for (auto [type, owner, x, y] : {std::tuple{"tank", 0, f.tank_x, f.tank_y},
                                   std::tuple{"infantry", 1, f.target_x, f.target_y}}) {
    const int32_t id = DeployUnit(type, owner, x, y, 0);
    if (id < 0) return false;
    AddToCells(id);
  }
  first_base_end_turn();
  return KV_SaveGame("fight");
}

bool copy_save(const std::string& from, const char* to) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_factory_save OUT_FILE [FIGHT_FILE]\n");
    return 2;
  }
  core_on_copy core;
  core.start();
  first_base b;
  bool ok = play_to_factory(b) && KV_SaveGame("factory") && copy_save(core.dir.path + "data/save/factory.kvs", argv[1]);
  if (ok)
    std::printf("landing %d %d works %d exit %d %d map %d %d turn %d\n", b.landing_x, b.landing_y,
                first_base_unit("lightplant"), first_base_exit_x(b), first_base_exit_y(b), game.map_width,
                game.map_height, game.turn);
  const fight f{b.landing_x - 5, b.landing_y, b.landing_x - 6, b.landing_y - 1};
  if (ok && argc == 3) {
    ok = stage_fight(f) && copy_save(core.dir.path + "data/save/fight.kvs", argv[2]);
    if (ok) std::printf("fight tank %d %d target %d %d\n", f.tank_x, f.tank_y, f.target_x, f.target_y);
  }
  if (!ok) std::fprintf(stderr, "the first base did not reach a working factory and its fight\n");
  core.stop();
  return ok ? 0 : 1;
}
