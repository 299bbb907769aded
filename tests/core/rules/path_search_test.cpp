#include "core/rules/path_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/stop_request.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/movement.h"
#include "core/rules/passability.h"
#include "move_fixture.h"
#include "support/core_fixture.h"

namespace {

using cell = map_cell;

std::vector<cell> cells_of(const pathtyp& path) {
  std::vector<cell> r;
  for (const prec& p : path) r.push_back({p.x, p.y});
  return r;
}

struct search_result {
  bool found = false;
  pathtyp path;
  int32_t count = 0;
  int16_t tx = 0, ty = 0;
};

search_result search_for(int32_t unit, int32_t tx, int32_t ty, int32_t near = 0,
                         int32_t moveclass = -1) {
  const typunits& u = *game.units[unit];
  search_result r;
  r.tx = static_cast<int16_t>(tx);
  r.ty = static_cast<int16_t>(ty);
  if (moveclass < 0) moveclass = u.movement_class;
  r.found = CalcPath(u.x, u.y, r.tx, r.ty, near, moveclass, unit, r.path, r.count);
  return r;
}

void remember(int32_t x, int32_t y, int32_t type_index, uint8_t shown = 1) {
  razvedtyp& r = game.players[0].reconnaissance[x][y];
  r.seen = 1;
  r.memory.push_back({shown, type_index, 2, 1});
}

using PathSearch = move_test;

// Two routes of equal price around a blocked centre: the open list's scan
// order picks the one through the cell opened first (east before south).
TEST_F(PathSearch, EqualRoutesGoThroughTheCellOpenedFirst) {
  move_world({"...", ".#.", "..."});
  int32_t t = place(tank, 0, 0);
  search_result r = search_for(t, 2, 2);
  ASSERT_TRUE(r.found);
  EXPECT_EQ(cells_of(r.path), (std::vector<cell>{{0, 0}, {1, 0}, {2, 1}, {2, 2}}));
  ASSERT_EQ(r.count, 4);
  std::vector<float> costs;
  std::vector<int> dirs;
  for (const prec& p : r.path) costs.push_back(p.cost), dirs.push_back(p.direction);
  EXPECT_EQ(costs, (std::vector<float>{0.0f, 10.0f, 14.2f, 10.0f}));
  EXPECT_EQ(dirs, (std::vector<int>{2, 3, 4, 4}));
}

TEST_F(PathSearch, StepCostsFollowTerrainStructuresAndPricingClass) {
  struct step_case {
    const char* name;
    std::string row;
    const char* mover;
    int32_t tx, ty;
    const char* structure;  // placed on the target, or null
    int32_t moveclass;      // -1: the mover's own
    float cost;
  };
  const step_case cases[] = {
      {"straight plain", "...", tank, 1, 0, nullptr, -1, 10.0f},
      {"diagonal plain", "...", tank, 1, 1, nullptr, -1, 14.2f},
      {"onto a road", "...", tank, 1, 0, road, -1, 5.0f},
      {"into water, amphibian", ".~.", amphibian, 1, 0, nullptr, -1, 30.0f},
      {"into water, surveyor", ".~.", surveyor, 1, 0, nullptr, moveclass_surveyor, 10.0f},
      {"onto coast", ".,.", coaster, 1, 0, nullptr, -1, 10.0f},
      {"over a bridge", ".~.", tank, 1, 0, bridge, -1, 10.0f},
      {"air over blocked", ".#.", plane, 1, 0, nullptr, -1, 10.0f},
      {"air ignores roads", "...", plane, 1, 0, road, -1, 10.0f},
  };
  for (const step_case& c : cases) {
    SCOPED_TRACE(c.name);
    move_world({c.row, c.row});
    int32_t u = place(c.mover, 0, 0);
    if (c.structure) place(c.structure, c.tx, c.ty, 1);
    search_result r = search_for(u, c.tx, c.ty, 0, c.moveclass);
    ASSERT_TRUE(r.found);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.path[0].cost, 0.0f);
    EXPECT_EQ(r.path[1].cost, c.cost);
    EXPECT_EQ(r.path[1].base_cost, c.cost);
  }
}

TEST_F(PathSearch, GoalAreasAndTheChosenCell) {
  struct area_case {
    int32_t near;
    bool found;
    cell end;
  };
  // Target (4, 3) holds an enemy tank; the mover comes from the east.
  const area_case cases[] = {
      {0, false, {}},
      {1, true, {5, 4}},  // the 3x3 block
      {2, true, {6, 4}},  // the 4x4 block reaches tx + 2
      {3, true, {7, 3}},  // the disc of radius 3
  };
  for (const area_case& c : cases) {
    SCOPED_TRACE(c.near);
    move_world({"..........", "..........", "..........", "..........", ".........."});
    place(tank, 4, 3, 1);
    int32_t u = place(tank, 9, 3);
    search_result r = search_for(u, 4, 3, c.near);
    ASSERT_EQ(r.found, c.found);
    if (!c.found) {
      EXPECT_EQ(r.tx, 4);
      EXPECT_TRUE(r.path.empty());
      continue;
    }
    EXPECT_EQ(cells_of(r.path).back(), c.end);
    EXPECT_EQ(cell({r.tx, r.ty}), c.end);
  }
}

TEST_F(PathSearch, StartIsNeverItsOwnGoal) {
  move_world({"....", "....", "...."});
  int32_t u = place(tank, 1, 1);
  search_result same = search_for(u, 1, 1);
  EXPECT_FALSE(same.found);
  search_result inside = search_for(u, 2, 1, 1);
  ASSERT_TRUE(inside.found);
  EXPECT_EQ(inside.count, 2);
  EXPECT_EQ(cells_of(inside.path)[0], cell({1, 1}));
}

TEST_F(PathSearch, FailureLeavesEveryOutputAlone) {
  move_world({"..#..", "..#..", "..#.."});
  int32_t u = place(tank, 0, 1);
  pathtyp path(3);
  path[1].x = 7;
  int32_t count = 3;
  for (cell target : {cell{4, 1}, cell{5, 1}, cell{-1, 0}, cell{0, 3}}) {
    SCOPED_TRACE(target.x * 10 + target.y);
    int16_t tx = static_cast<int16_t>(target.x), ty = static_cast<int16_t>(target.y);
    EXPECT_FALSE(CalcPath(0, 1, tx, ty, 1, 0, u, path, count));
    EXPECT_EQ(tx, target.x);
    EXPECT_EQ(ty, target.y);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1].x, 7);
  }
}

// A stop asked of the core (the program is to end) ends a long search with
// no route; the same search without it finds its way round the wall.
TEST_F(PathSearch, AStopRequestEndsALongSearch) {
  std::vector<std::string> rows(160, std::string(160, '.'));
  for (size_t y = 0; y + 1 < rows.size(); ++y) rows[y][80] = '#';
  move_world(rows);
  int32_t u = place(tank, 0, 0);
  EXPECT_TRUE(search_for(u, 159, 0).found);
  request_core_stop();
  const search_result stopped = search_for(u, 159, 0);
  core_stop_request = 0;
  EXPECT_FALSE(stopped.found);
}

// A corridor whose only way leads through a cell with a unit or a mine.
TEST_F(PathSearch, OccupiedAndMinedCellsArePricedUp) {
  struct occupant_case {
    const char* name;
    const char* type;
    bool known;  // seen by the mover's owner, or a detected mine
    float cost;
  };
  const occupant_case cases[] = {
      {"visible tank", tank, true, 1000000.0f},
      {"tank out of sight", tank, false, 10.0f},
      {"detected armed mine", mine, true, 1000000.0f},
      {"undetected mine", mine, false, 10.0f},
  };
  for (const occupant_case& c : cases) {
    SCOPED_TRACE(c.name);
    move_world({"#####", ".....", "#####"});
    int32_t o = place(c.type, 2, 1, 1);
    int32_t u = place(tank, 0, 1);
    if (std::string(c.type) == mine)
      game.units[o]->detected[0] = c.known ? 2 : 0;
    else if (!c.known)
      game.players[0].scan_counters[0][2 + 5 * 1] = 0;
    search_result r = search_for(u, 4, 1);
    ASSERT_TRUE(r.found);
    ASSERT_EQ(cells_of(r.path)[2], cell({2, 1}));
    EXPECT_EQ(r.path[2].cost, c.cost);
    EXPECT_EQ(r.path[2].base_cost, 10.0f);
  }
}

TEST_F(PathSearch, RememberedBuildingsBlockTheirFootprint) {
  // A remembered 2x2 building at (1, 0) closes (1..2, 0..1): the route from
  // (0, 1) to (3, 1) must pass below it.
  move_world({"....", "....", "...."});
  int32_t u = place(tank, 0, 1);
  remember(1, 0, type_of(big_building));
  search_result r = search_for(u, 3, 1);
  ASSERT_TRUE(r.found);
  for (cell c : cells_of(r.path))
    EXPECT_FALSE(c.x >= 1 && c.x <= 2 && c.y <= 1) << c.x << "," << c.y;
  // A cell under the far quarter of one remembered 2x2 building is passed
  // over whole: what it remembers itself blocks nothing.
  move_world({"....", "....", "...."});
  u = place(tank, 3, 2);
  remember(0, 0, type_of(big_building));
  remember(1, 0, type_of(big_building));
  search_result past = search_for(u, 2, 0);
  ASSERT_TRUE(past.found);
  EXPECT_EQ(cells_of(past.path), (std::vector<cell>{{3, 2}, {3, 1}, {2, 0}}));
  // A road under a far quarter lifts the block there, but the quarter stays
  // skipped: a route goes round it, and only as the target is it entered.
  move_world({"....", "....", "...."});
  u = place(tank, 2, 0);
  remember(0, 0, type_of(big_building));
  place(road, 1, 1, 1);
  search_result round = search_for(u, 0, 2);
  ASSERT_TRUE(round.found);
  EXPECT_EQ(cells_of(round.path), (std::vector<cell>{{2, 0}, {2, 1}, {1, 2}, {0, 2}}));
  search_result onto = search_for(u, 1, 1);
  ASSERT_TRUE(onto.found);
  EXPECT_EQ(cells_of(onto.path), (std::vector<cell>{{2, 0}, {1, 1}}));
  EXPECT_EQ(onto.path[1].cost, 7.1f);
  // A remembered mobile unit that is shown prices its cell up; flag-3 types
  // and unknown type indexes are ignored.
  move_world({".....", "#####"});
  u = place(tank, 0, 0);
  remember(1, 0, type_of(tank));
  remember(2, 0, 999);
  remember(3, 0, -5);
  search_result through = search_for(u, 4, 0);
  ASSERT_TRUE(through.found);
  ASSERT_EQ(through.count, 5);
  EXPECT_EQ(through.path[1].cost, 1000000.0f);
  EXPECT_EQ(through.path[2].cost, 10.0f);
  EXPECT_EQ(through.path[3].cost, 10.0f);
}

// A remembered 2x2 building in the last column or row blocks nothing beyond
// the map: the cells past the edge do not wrap onto the next row or column.
TEST_F(PathSearch, RememberedBuildingAtTheEdgeStaysOnTheMap) {
  move_world({"....", "....", "...."});
  int32_t u = place(tank, 0, 2);
  remember(3, 0, type_of(big_building));
  remember(3, 2, type_of(big_building));
  search_result r = search_for(u, 0, 0);
  ASSERT_TRUE(r.found);
  EXPECT_EQ(cells_of(r.path), (std::vector<cell>{{0, 2}, {0, 1}, {0, 0}}));
}

TEST_F(PathSearch, AirUnitsIgnoreMemoryAndTerrainClasses) {
  move_world({".#~.", "...."});
  int32_t u = place(plane, 0, 0);
  remember(1, 0, type_of(building));
  search_result r = search_for(u, 3, 0);
  ASSERT_TRUE(r.found);
  EXPECT_EQ(cells_of(r.path), (std::vector<cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

// The reference search, written plainly: every node holds a copy
// of its whole route and the open list is scanned from the front.
struct plain_node {
  uint8_t kind = 99, state = 0;
  float cost = 0, base_cost = 0, g = 0, f = 0;
  pathtyp path;
};

bool plain_search(int16_t sx, int16_t sy, int16_t& tx, int16_t& ty, int32_t near, int32_t moveclass,
                  int32_t unit, pathtyp& out) {
  int32_t w = game.map_width, h = game.map_height;
  std::vector<plain_node> g(static_cast<size_t>(w) * h);
  auto est = [&](int32_t x, int32_t y) {
    return std::max(std::abs(x - tx), std::abs(y - ty)) +
           0.001 * std::abs((x - tx) * (sy - ty) - (sx - tx) * (y - ty));
  };
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      plain_node& n = g[x + w * y];
      if (n.kind != 99) continue;
      n.state = 2, n.kind = 5, n.cost = n.base_cost = 2.0f;
      uint8_t t = Terrain(x, y);
      if (t == 1 && moveclass < 3) n.kind = 2, n.cost = n.base_cost = 6.0f;
      if (t == 2) n.kind = 4;
      if (t == 3) n.kind = 0;
      const razvedtyp& r = game.players[0].reconnaissance[x][y];
      for (const razvunittyp& m : r.seen ? r.memory : std::vector<razvunittyp>{}) {
        const typunitsdb* type = TypeRecord(m.type_index);
        if (!m.shown || TestPropUnb(type, flag_shielded) || TestPropUnb(type, flag_no_build_list))
          continue;
        if (!TestPropUnb(type, flag_structure)) {
          n.cost = 200000.0f;
          continue;
        }
        n.kind = 0;
        if (type->size == 2)
          for (cell c : {cell{x + 1, y}, cell{x, y + 1}, cell{x + 1, y + 1}})
            if (c.x < w && c.y < h) g[c.x + w * c.y].kind = 0;
      }
      int64_t dx = x - tx, dy = y - ty;
      bool goal = near == 1   ? std::abs(dx) <= 1 && std::abs(dy) <= 1
                  : near == 2 ? dx >= -1 && dx <= 2 && dy >= -1 && dy <= 2
                  : near >= 3 ? dx * dx + dy * dy <= near * near
                              : false;
      if (goal) n.state = 6;
    }
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (u && TestProp(u, flag_road))
      g[u->x + w * u->y].kind = 6, g[u->x + w * u->y].cost = 1.0f,
                   g[u->x + w * u->y].base_cost = 1.0f;
  }
  plain_node& start = g[sx + w * sy];
  start.state = 3;
  g[tx + w * ty].state = 6;
  start.path = {prec{sx, sy, 0, 0, 0}};
  start.f = static_cast<float>(est(sx, sy));
  std::vector<int32_t> open{sx + w * sy};
  const int32_t dxs[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dys[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  while (!open.empty()) {
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i)
      if (g[open[i]].f < g[open[best]].f) best = i;
    int32_t cur = open[best];
    g[cur].state = 4;
    open[best] = open.back();
    open.pop_back();
    for (int k = 0; k < 8; ++k) {
      int32_t x = cur % w + dxs[k], y = cur / w + dys[k];
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      plain_node& n = g[x + w * y];
      bool m1 = TestPas(x, y, unit, false, 1), m2 = TestPas(x, y, unit, false, 2);
      if (m2 && !m1) {
        n.cost = 200000.0f;
        if (n.state == 6) m2 = false;
      }
      if (m2 && !TestPas(x, y, unit, false, 3)) n.cost = 200000.0f;
      if (n.kind == 0 || !m2 || (n.state != 2 && n.state != 6)) continue;
      double factor = (dxs[k] != 0 && dys[k] != 0) ? 1.42 : 1.0;
      n.path = g[cur].path;
      n.path.push_back(prec{static_cast<int16_t>(x), static_cast<int16_t>(y),
                            static_cast<float>(n.cost * factor * 5.0),
                            static_cast<float>(n.base_cost * factor * 5.0), 0});
      if (n.state == 2) {
        n.g = static_cast<float>(g[cur].g + n.cost * factor);
        n.f = static_cast<float>(n.g + est(x, y));
        n.state = 3;
        if (open.size() < 10000) open.push_back(x + w * y);
      }
      if (n.state == 6) {
        out = n.path;
        for (size_t i = 0; i + 1 < out.size(); ++i)
          out[i].direction = Direction(out[i + 1].x, out[i].x, out[i + 1].y, out[i].y);
        out.back().direction = out[out.size() - 2].direction;
        if (near != 0) tx = out.back().x, ty = out.back().y;
        return true;
      }
    }
  }
  return false;
}

cell random_cell_of(std::mt19937& rng, int32_t w, int32_t h) { return {int32_t(rng() % w), int32_t(rng() % h)}; }

// Random terrain; player 1's tanks, roads and detected mines on it, and
// player 0's memory of tanks and buildings, some of them big.
void random_world(std::mt19937& rng, int32_t w, int32_t h) {
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (auto& row : rows)
    for (char& c : row) {
      uint32_t r = rng() % 100;
      c = r < 12 ? '#' : r < 22 ? '~' : r < 26 ? ',' : '.';
    }
  move_world(rows);
  const int32_t crowd = w * h / 40;
  for (int k = 0; k < crowd; ++k) {
    cell c = random_cell_of(rng, w, h);
    if (Terrain(c.x, c.y) == 0) place(k % 3 ? tank : road, c.x, c.y, 1);
  }
  for (int k = 0; k < crowd / 3; ++k) {
    cell c = random_cell_of(rng, w, h);
    int32_t m = place(mine, c.x, c.y, 1);
    game.units[m]->detected[0] = 2;
  }
  for (int k = 0; k < crowd * 5 / 2; ++k) {
    cell c = random_cell_of(rng, w, h);
    remember(c.x, c.y, type_of(k % 3 == 0 ? tank : k % 3 == 1 ? building : big_building));
  }
}

void expect_same_route(const pathtyp& fast, const pathtyp& plain) {
  ASSERT_EQ(fast.size(), plain.size());
  for (size_t i = 0; i < fast.size(); ++i) {
    EXPECT_EQ(fast[i].x, plain[i].x);
    EXPECT_EQ(fast[i].y, plain[i].y);
    EXPECT_EQ(fast[i].cost, plain[i].cost);
    EXPECT_EQ(fast[i].base_cost, plain[i].base_cost);
    EXPECT_EQ(fast[i].direction, plain[i].direction);
  }
}

// Small crowded maps, and larger ones whose long routes and wide goal discs
// spread the open cells over a wide range of f; then narrow maps again, as
// the search keeps its grid from one map to the next (14 columns and the
// frame fill its rows exactly).
TEST_F(PathSearch, RoutesMatchThePlainSearchOnRandomMaps) {
  struct world_set {
    int worlds;
    int32_t w, h;
    int32_t near_kinds;  // near runs over 0 .. near_kinds - 1
    int searches;
  };
  const world_set sets[] = {{30, 24, 20, 4, 8}, {4, 90, 70, 6, 6}, {6, 14, 41, 4, 8}};
  const char* const movers[] = {tank, amphibian, coaster, ship};
  std::mt19937 rng(7);
  for (const world_set& set : sets)
    for (int world = 0; world < set.worlds; ++world) {
      random_world(rng, set.w, set.h);
      auto random_cell = [&] { return cell{int32_t(rng() % set.w), int32_t(rng() % set.h)}; };
      for (int k = 0; k < set.searches; ++k) {
        cell s = random_cell(), t = random_cell();
        const char* type = set.w > 24 ? movers[k % 4] : k % 2 ? amphibian : tank;
        if (!fixture_cell(s.x, s.y).empty()) continue;
        int32_t u = place(type, s.x, s.y);
        int32_t near = k % set.near_kinds;
        SCOPED_TRACE(testing::Message() << set.w << "x" << set.h << " " << world << ":" << k
                                        << " near " << near);
        int16_t tx1 = int16_t(t.x), ty1 = int16_t(t.y), tx2 = tx1, ty2 = ty1;
        pathtyp fast, plain;
        int32_t count = 0;
        int32_t mc = game.units[u]->movement_class;
        bool a = CalcPath(int16_t(s.x), int16_t(s.y), tx1, ty1, near, mc, u, fast, count);
        bool b = plain_search(int16_t(s.x), int16_t(s.y), tx2, ty2, near, mc, u, plain);
        ASSERT_EQ(a, b);
        EXPECT_EQ(tx1, tx2);
        EXPECT_EQ(ty1, ty2);
        expect_same_route(fast, plain);
        if (a) {
          EXPECT_EQ(count, static_cast<int32_t>(fast.size()));
        }
        // Again from a kept grid that a search with another goal area built:
        // none of that search's own marks may reach this one.
        keep_path_grid(true);
        int16_t tx3 = int16_t(t.x), ty3 = int16_t(t.y), tx4 = tx3, ty4 = ty3;
        pathtyp other, again;
        CalcPath(int16_t(s.x), int16_t(s.y), tx3, ty3, (near + 1) % set.near_kinds, mc, u, other, count);
        EXPECT_EQ(CalcPath(int16_t(s.x), int16_t(s.y), tx4, ty4, near, mc, u, again, count), b);
        keep_path_grid(false);
        EXPECT_EQ(tx4, tx2);
        EXPECT_EQ(ty4, ty2);
        expect_same_route(again, plain);
      }
    }
}

// The orders of a tick's pass: each lays roads along a row, or player 1's
// tanks along a column, over the free land cells, drawn from order_rng; the
// searches after it see another map than those before it.
std::mt19937 order_rng;

void order_lays_line(int32_t unit) {
  game.units[unit]->order_pending = 0;
  const int32_t w = game.map_width, h = game.map_height;
  const uint32_t r = order_rng();
  const bool roads = r % 2 == 0;
  const int32_t line = static_cast<int32_t>(r / 2 % static_cast<uint32_t>(roads ? h : w));
  for (int32_t i = 0; i < (roads ? w : h); ++i) {
    const cell c = roads ? cell{i, line} : cell{line, i};
    if (Terrain(c.x, c.y) == 0 && fixture_cell(c.x, c.y).empty()) place(roads ? road : tank, c.x, c.y, 1);
  }
}

// A random world and many move orders of mixed movers in runs of four of a
// kind, the second of each run also carrying an order; the same seed gives
// the same world and orders.
void tick_world(uint32_t seed, int32_t w, int32_t h, int orders) {
  std::mt19937 rng(seed);
  random_world(rng, w, h);
  hooks.DoOrderProc = order_lays_line;
  order_rng.seed(seed);
  const char* const movers[] = {tank, amphibian, coaster, ship, surveyor};
  for (int k = 0; k < orders; ++k) {
    cell s = random_cell_of(rng, w, h), t = random_cell_of(rng, w, h);
    if (!fixture_cell(s.x, s.y).empty()) continue;
    int32_t u = place(movers[k / 4 % 5], s.x, s.y);
    order_move(u, t.x, t.y);
    game.units[u]->order_pending = k % 4 == 1;
  }
}

// The routes a tick gives its move orders, as the plain search finds them in
// the pass's order: an order carried out in the pass is seen by every search
// after it, and by none before it.
std::vector<pathtyp> plain_tick_routes() {
  std::vector<pathtyp> routes(game.unit_slot_count);
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    if (!UnitOnMap(id)) continue;
    if (game.units[id]->order_pending) order_lays_line(id);
    const typunits& u = *game.units[id];
    if (!u.moving || u.step_count != 0) continue;
    int16_t tx = u.destination_x, ty = u.destination_y;
    const int32_t moveclass = TestProp(&u, flag_surveyor) ? moveclass_surveyor : u.movement_class;
    if (TestPas(tx, ty, id, false, pas_seen_units)) plain_search(u.x, u.y, tx, ty, near_target, moveclass, id, routes[id]);
  }
  return routes;
}

TEST_F(PathSearch, RoutesOfATickMatchThePlainSearch) {
  struct world_set {
    int worlds;
    int32_t w, h;
    int orders;
  };
  const world_set sets[] = {{12, 24, 20, 20}, {3, 90, 70, 30}};
  for (const world_set& set : sets)
    for (int world = 0; world < set.worlds; ++world) {
      const uint32_t seed = 11 + static_cast<uint32_t>(world) + 100 * static_cast<uint32_t>(set.w);
      tick_world(seed, set.w, set.h, set.orders);
      const std::vector<pathtyp> plain = plain_tick_routes();
      fixture_clear();
      tick_world(seed, set.w, set.h, set.orders);
      CalcMoves();
      int found = 0;
      for (int32_t id = 0; id < static_cast<int32_t>(plain.size()); ++id) {
        SCOPED_TRACE(testing::Message() << set.w << "x" << set.h << " " << world << ": unit " << id);
        expect_same_route(game.units[id]->path, plain[id]);
        EXPECT_EQ(game.units[id]->step_count, static_cast<int32_t>(plain[id].size()));
        found += !plain[id].empty();
      }
      EXPECT_GT(found, set.orders / 4);
      fixture_clear();
    }
}

}  // namespace
