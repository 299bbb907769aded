// Resource accounting at the scale of a large base, and the build planner's
// speed mix for a large order.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_table.h"
#include "core/persist/core_hooks.h"
#include "core/rules/build_cost.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/unit_power.h"
#include "foundation/text/random.h"

namespace {

// The map must hold the whole base, whose cells run from 5 to 24 across and from 5 to 14 down.
constexpr int map_side = 40;

// Appends one type to the table and one upgrade record to every player, so the two lists grow in
// the same order. Slot 0 of the resource block takes the material figures and slot 3 the power
// figures. A need goes into need and need_next alike.
void add_type(const std::string& name, uint32_t flags, uint8_t size, int cap_mat, int need_mat,
              int prod_power, int need_power) {
  typunitsdb t;
  t.valid = 1;
  t.built.assign(max_players, 0);
  t.lost.assign(max_players, 0);
  kv_assign(t.name, name);
  kv_assign(t.display_name, name);
  t.size = size;
  t.layer = 1;
  t.flags = flags;
  t.base_values.prod = 2;
  t.resource_block.cap[0] = static_cast<int16_t>(cap_mat);
  t.resource_block.need[0] = static_cast<int16_t>(need_mat);
  t.resource_block.need_next[0] = static_cast<int16_t>(need_mat);
  t.resource_block.prod[3] = static_cast<int16_t>(prod_power);
  t.resource_block.need[3] = static_cast<int16_t>(need_power);
  t.resource_block.need_next[3] = static_cast<int16_t>(need_power);
  sysrec.unit_type_table.push_back(t);
  for (plrtyp& p : game.players) {
    typunupd up;
    kv_assign(up.type_name, name);
    p.upgrades.push_back(up);
  }
}

// A base of 200 connected buildings in a 20 x 10 block: stores, power plants,
// factories and mines among connectors, every consumer started.
void make_base() {
  clear_game();
  clear_menus();
  clear_sysrec();
  random_seed(1);
  sysrec.cell_size = 64;
  game.map_width = game.map_height = map_side;
  game.terrain = {0, 1, 2, 3};
  game.tiles.assign(map_side * map_side, 0);
  game.resources.assign(map_side * map_side, resrec{4, 1});
  game.cell_unit_lists.assign(map_side, std::vector<aunu>(map_side));
  game.player_count = 1;
  game.players[0].present = 1;
  install_core_hooks();
  constexpr uint32_t structure = 1u << 0, network = 1u << 13, mine = 1u << 7, self = 1u << 2;
  add_type("conn", structure | network, 1, 0, 0, 0, 0);
  add_type("store", structure | network, 1, 200, 0, 0, 0);
  add_type("plant", structure | network, 1, 0, 0, 6, 0);
  add_type("factory", structure | network, 1, 0, 2, 0, 2);
  add_type("mine", structure | network | mine | self, 1, 0, 0, 0, 0);
  // Counted once all five types are in the table, and before the first unit is created from a type
  // name.
  game.unit_type_count = static_cast<int32_t>(sysrec.unit_type_table.size());
  const char* kinds[] = {"conn", "store", "plant", "factory", "mine"};
  std::vector<int32_t> ids;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      // The kinds shift by three from row to row: row 0 begins conn, store, plant, and row 1
      // begins factory, mine, conn. As 20 columns are four full cycles, each kind comes 4 times in
      // a row and 40 times in the base.
      int32_t id = CreateUnit(kinds[(x + 3 * y) % 5], 5 + x, 5 + y, 0, false);
      AddToCells(id);
      game.units[id]->res.need_next = game.units[id]->res.need;  // keeps working every turn
      ids.push_back(id);
    }
  refresh_domains();
  // A second pass, so that the domains already cover the finished base when the first unit starts.
  // The test picks units that need materials and make no power, which by the types above means the
  // factories.
  for (int32_t id : ids)
    if (game.units[id]->res.prod[3] == 0 && game.units[id]->res.need[0] > 0) StartUnit(id, false);
}

// The base is built once, outside the timed loop, so each settlement works on whatever the one
// before it left. Argument 0 passes trial as false, 1 as true.
void BM_SettleBase(benchmark::State& state) {
  make_base();
  bool trial = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(res_endturn_all(0, trial));
  state.SetLabel(std::to_string(game.domain_count) + " domains");
}
BENCHMARK(BM_SettleBase)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// No building is added or removed between iterations, so each one regroups the same 200.
void BM_RefreshDomains(benchmark::State& state) {
  make_base();
  for (auto _ : state) refresh_domains();
}
BENCHMARK(BM_RefreshDomains)->Unit(benchmark::kMicrosecond);

// A factory's plan with unlimited materials (budget 10000) at rate 2: the
// full walk of the search would be 417 x 1251 candidates.
void BM_SpeedMixLargeOrder(benchmark::State& state) {
  int32_t work = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(speed_mix(4, work, 10000, 2, false, false));
}
BENCHMARK(BM_SpeedMixLargeOrder)->Arg(200)->Arg(4000);

}  // namespace
