// Path search on a 256x256 land map that player 0 sees whole: one search for
// an unreachable target (a walled cell, so the whole reachable area floods),
// beside a plain Dijkstra (binary heap, flat arrays) flooding the same grid at
// the same prices (its time and the ratio are counters of the search's row,
// and it has a row of its own), and one tick's CalcMoves with 20 fresh move
// orders across the map beside the plain Dijkstra searching the same routes. The counters give the resident memory before and after the
// searches.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_table.h"
#include "core/rules/movement.h"
#include "core/rules/path_search.h"
#include "foundation/text/random.h"

namespace {

constexpr int32_t side = 256;
constexpr int32_t walled_x = 250, walled_y = 250;
constexpr int order_count = 20;

double rss_kb() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss);
}

// Land everywhere except a ring of blocked cells two cells around the walled
// target.
void make_map() {
  clear_game();
  clear_menus();
  clear_sysrec();
  random_seed(1);
  sysrec.cell_size = 64;
  game.map_width = game.map_height = side;
  game.terrain = {0, 1, 2, 3};
  game.tiles.assign(static_cast<size_t>(side) * side, 0);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x)
      if (std::max(std::abs(x - walled_x), std::abs(y - walled_y)) == 2)
        game.tiles[x + side * y] = 3;
  game.cell_unit_lists.assign(side, std::vector<aunu>(side));
  game.player_count = 2;
  for (int p = 0; p < 2; ++p) {
    plrtyp& pl = game.players[p];
    pl.present = 1;
    pl.kind = 1;
    for (auto& c : pl.scan_counters) c.assign(static_cast<size_t>(side) * side, 0);
    pl.scan_counters[0].assign(static_cast<size_t>(side) * side, 1);
    pl.reconnaissance.assign(side, std::vector<razvedtyp>(side));
  }
  typunitsdb t;
  t.valid = 1;
  t.built.assign(max_players, 0);
  t.lost.assign(max_players, 0);
  kv_assign(t.name, "tank");
  t.layer = 3;
  t.size = 1;
  t.base_values.speed = 10;
  sysrec.unit_type_table.push_back(t);
  game.unit_type_count = 1;
}

int32_t add_tank(int32_t x, int32_t y) {
  int32_t id = CreateUnit("tank", x, y, 0, true);
  AddToCells(id);
  return id;
}

bool flood_once(int32_t u) {
  int16_t tx = walled_x, ty = walled_y;
  pathtyp path;
  int32_t count = 0;
  return CalcPath(5, 5, tx, ty, near_target, 0, u, path, count);
}

// The reference: Dijkstra over the map's cells, eight neighbours, the path
// search's prices (2.0 a plain cell, times 1.42 diagonally), walls closed,
// until it settles the cell stop (or every cell it reaches); the number of
// cells it settles.
int32_t plain_dijkstra(int32_t sx, int32_t sy, std::vector<float>& dist, int32_t stop = -1) {
  dist.assign(static_cast<size_t>(side) * side, std::numeric_limits<float>::infinity());
  using item = std::pair<float, int32_t>;
  std::priority_queue<item, std::vector<item>, std::greater<item>> open;
  dist[sx + side * sy] = 0;
  open.push({0.0f, sx + side * sy});
  int32_t settled = 0;
  while (!open.empty()) {
    const auto [d, c] = open.top();
    open.pop();
    if (d > dist[c]) continue;
    ++settled;
    if (c == stop) break;
    const int32_t cx = c % side, cy = c / side;
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const int32_t x = cx + dx, y = cy + dy;
        if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= side || y >= side) continue;
        const int32_t n = x + side * y;
        if (game.tiles[n] == 3) continue;
        const float nd = d + 2.0f * (dx != 0 && dy != 0 ? 1.42f : 1.0f);
        if (nd < dist[n]) {
          dist[n] = nd;
          open.push({nd, n});
        }
      }
  }
  return settled;
}

// Thread CPU time in milliseconds.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The path search's flood beside the plain Dijkstra on the same grid, timed
// in the same run: the median of a few reference floods before the loop, and
// the loop's mean.
void BM_CalcPath_flood(benchmark::State& state) {
  make_map();
  int32_t u = add_tank(5, 5);
  if (flood_once(u)) state.SkipWithError("the walled target is reached: nothing floods");
  std::vector<float> dist;
  std::vector<double> reference;
  for (int k = 0; k < 7; ++k) {
    const double t0 = cpu_ms();
    benchmark::DoNotOptimize(plain_dijkstra(5, 5, dist));
    reference.push_back(cpu_ms() - t0);
  }
  std::nth_element(reference.begin(), reference.begin() + 3, reference.end());
  double before = rss_kb();
  const double t0 = cpu_ms();
  for (auto _ : state) benchmark::DoNotOptimize(flood_once(u));
  const double own = (cpu_ms() - t0) / static_cast<double>(state.iterations());
  state.counters["plain_dijkstra_ms"] = reference[3];
  state.counters["x_plain_dijkstra"] = own / reference[3];
  state.counters["rss_before_kb"] = before;
  state.counters["rss_peak_kb"] = rss_kb();
  clear_game();
}

void BM_PlainDijkstra_flood(benchmark::State& state) {
  make_map();
  std::vector<float> dist;
  const int32_t settled = plain_dijkstra(5, 5, dist);
  if (settled < side * side - 50) state.SkipWithError("the reference does not flood the map");
  for (auto _ : state) benchmark::DoNotOptimize(plain_dijkstra(5, 5, dist));
  state.counters["cells_settled"] = settled;
  clear_game();
}

int16_t order_x(int k) { return static_cast<int16_t>(side - 1 - 11 * k); }
int16_t order_y(int k) { return static_cast<int16_t>(side - 20 + (k % 4) * 3); }

// The median of a few rounds of the plain Dijkstra from every tank until it
// settles the tank's destination.
double plain_orders_ms(const std::vector<int32_t>& tanks) {
  std::vector<float> dist;
  std::vector<double> rounds;
  for (int r = 0; r < 5; ++r) {
    const double t0 = cpu_ms();
    for (int k = 0; k < order_count; ++k) {
      const typunits& t = *game.units[tanks[k]];
      benchmark::DoNotOptimize(plain_dijkstra(t.x, t.y, dist, order_x(k) + side * order_y(k)));
    }
    rounds.push_back(cpu_ms() - t0);
  }
  std::nth_element(rounds.begin(), rounds.begin() + 2, rounds.end());
  return rounds[2];
}

// Beside it, as the reference, the plain Dijkstra searching the same 20
// routes (its time for them and the ratio).
void BM_CalcMoves_20_orders(benchmark::State& state) {
  make_map();
  std::vector<int32_t> tanks;
  for (int k = 0; k < order_count; ++k) tanks.push_back(add_tank(10 + 11 * k, 10 + (k % 4) * 5));
  const double reference = plain_orders_ms(tanks);
  double before = rss_kb();
  double own = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int k = 0; k < order_count; ++k) {
      StopMoving(tanks[k], true);
      typunits& t = *game.units[tanks[k]];
      t.destination_x = order_x(k);
      t.destination_y = order_y(k);
      t.moving = 1;
    }
    state.ResumeTiming();
    const double t0 = cpu_ms();
    CalcMoves();
    own += cpu_ms() - t0;
  }
  state.counters["plain_dijkstra_ms"] = reference;
  state.counters["x_plain_dijkstra"] = own / static_cast<double>(state.iterations()) / reference;
  int found = 0;
  for (int32_t id : tanks) found += game.units[id]->step_count > 0;
  state.counters["routes_found"] = found;
  state.counters["rss_before_kb"] = before;
  state.counters["rss_peak_kb"] = rss_kb();
  state.counters["searches"] = benchmark::Counter(
      static_cast<double>(order_count) * state.iterations(), benchmark::Counter::kIsRate);
  clear_game();
}

}  // namespace

BENCHMARK(BM_CalcPath_flood)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDijkstra_flood)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcMoves_20_orders)->Unit(benchmark::kMillisecond);
