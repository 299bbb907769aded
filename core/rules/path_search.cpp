#include "core/rules/path_search.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/rules/passability.h"
#include "foundation/text/compare.h"

namespace {

// Node kinds: 0 may not be entered, anything else may.
constexpr uint8_t kind_blocked = 0;
constexpr uint8_t kind_water = 2;  // water for a land-and-water unit, or under a bridge
constexpr uint8_t kind_coast = 4;
constexpr uint8_t kind_plain = 5;
constexpr uint8_t kind_road = 6;
constexpr uint8_t kind_unset = 99;

// Node states. A cell blocked by a remembered 2x2 building keeps state 0.
constexpr uint8_t state_unvisited = 2;
constexpr uint8_t state_open = 3;
constexpr uint8_t state_closed = 4;
constexpr uint8_t state_goal = 6;

constexpr float price_plain = 2.0f;
constexpr float price_water = 6.0f;
constexpr float price_road = 1.0f;
constexpr float price_occupied = 200000.0f;

constexpr double factor_diagonal = 1.42;
constexpr double factor_straight = 1.0;
constexpr double step_scale = 5.0;
constexpr double line_weight = 0.001;

constexpr int32_t moveclass_air = 5;

// One search node per cell. A node keeps its parent and the price of its
// last step instead of the whole route; following the parents gives the
// route back.
struct tile {
  uint8_t kind = kind_unset;
  uint8_t state = 0;
  uint8_t refused = 0;  // TestPas turned the cell down (it would again)
  float cost = 0;
  float base_cost = 0;
  float g = 0;
  float f = 0;
  int32_t parent = -1;
  float step_cost = 0;
  float step_base_cost = 0;
};

// The open list in its scan order (slot 0 first) with a tournament tree over
// the slots: every tree node holds the slot of the best entry below it, the
// smallest f and the earlier slot on a tie, which is the entry a scan from
// the front for the smallest f would pick.
struct open_list {
  std::vector<int32_t> cells;  // node index per slot
  std::vector<int32_t> tree;   // [1, 2 * leaves); -1 for none
  int32_t leaves = 1;
  int32_t size = 0;
};

struct search {
  int32_t w = 0;
  int32_t h = 0;
  int32_t sx = 0, sy = 0, tx = 0, ty = 0;
  int32_t near = 0;
  int32_t moveclass = 0;
  int32_t unit = -1;
  const razveds* fog = nullptr;  // the current player's memory, null when none
  std::vector<tile> grid;
  open_list open;
};

int32_t index_of(const search& s, int32_t x, int32_t y) { return x + s.w * y; }

double estimate(const search& s, int32_t x, int32_t y) {
  int64_t dx = std::llabs(static_cast<int64_t>(x) - s.tx);
  int64_t dy = std::llabs(static_cast<int64_t>(y) - s.ty);
  int64_t cross = static_cast<int64_t>(x - s.tx) * (s.sy - s.ty) -
                  static_cast<int64_t>(s.sx - s.tx) * (y - s.ty);
  return static_cast<double>(dx > dy ? dx : dy) + line_weight * static_cast<double>(std::llabs(cross));
}

void open_init(open_list& o, int32_t capacity) {
  while (o.leaves < capacity) o.leaves *= 2;
  o.cells.assign(static_cast<size_t>(capacity), -1);
  o.tree.assign(static_cast<size_t>(2 * o.leaves), -1);
  o.size = 0;
}

// The better of two slots, a being the left (earlier) one.
int32_t open_better(const search& s, int32_t a, int32_t b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return s.grid[s.open.cells[b]].f < s.grid[s.open.cells[a]].f ? b : a;
}

void open_fix(search& s, int32_t slot) {
  open_list& o = s.open;
  int32_t i = o.leaves + slot;
  o.tree[i] = slot < o.size ? slot : -1;
  for (i /= 2; i >= 1; i /= 2) o.tree[i] = open_better(s, o.tree[2 * i], o.tree[2 * i + 1]);
}

void open_push(search& s, int32_t node) {
  s.open.cells[s.open.size] = node;
  ++s.open.size;
  open_fix(s, s.open.size - 1);
}

// Takes the best entry out; the last entry moves into its slot.
int32_t open_pop(search& s) {
  open_list& o = s.open;
  int32_t slot = o.tree[1];
  int32_t node = o.cells[slot];
  int32_t last = o.size - 1;
  o.cells[slot] = o.cells[last];
  --o.size;
  open_fix(s, last);
  if (slot != last) open_fix(s, slot);
  return node;
}

const razvedtyp* fog_cell(const search& s, int32_t x, int32_t y) {
  if (!s.fog || static_cast<size_t>(x) >= s.fog->size()) return nullptr;
  const auto& column = (*s.fog)[x];
  return static_cast<size_t>(y) < column.size() ? &column[y] : nullptr;
}

void block_cell(search& s, int32_t x, int32_t y) {
  if (x < s.w && y < s.h) s.grid[index_of(s, x, y)].kind = kind_blocked;
}

// Remembered buildings block their footprint; other remembered units that
// are shown price the cell up. Only known unit types count.
void mark_remembered(search& s, int32_t x, int32_t y) {
  const razvedtyp* r = fog_cell(s, x, y);
  if (!r || !r->seen) return;
  for (const razvunittyp& m : r->memory) {
    const typunitsdb* type = TypeRecord(m.type_index);
    if (!m.shown || !type || TestPropUnb(type, 3) || TestPropUnb(type, 4)) continue;
    if (!TestPropUnb(type, 0)) {
      s.grid[index_of(s, x, y)].cost = price_occupied;
      continue;
    }
    block_cell(s, x, y);
    if (type->size == 2) {
      block_cell(s, x + 1, y);
      block_cell(s, x, y + 1);
      block_cell(s, x + 1, y + 1);
    }
  }
}

void price_terrain(tile& t, uint8_t terrain, int32_t moveclass) {
  if (terrain == terrain_water && moveclass < move_water_coast) {
    t.kind = kind_water;
    t.cost = t.base_cost = price_water;
  } else if (terrain == terrain_coast) {
    t.kind = kind_coast;
    t.cost = t.base_cost = price_plain;
  } else if (terrain == terrain_blocked) {
    t.kind = kind_blocked;
  }
}

bool in_goal_area(const search& s, int32_t x, int32_t y) {
  if (s.near == near_block3) return in_rect(x, y, s.tx - 1, s.ty - 1, 2, 2);
  if (s.near == near_block4) return in_rect(x, y, s.tx - 1, s.ty - 1, 3, 3);
  if (s.near < 3) return false;
  int64_t dx = x - s.tx, dy = y - s.ty;
  return dx * dx + dy * dy <= static_cast<int64_t>(s.near) * s.near;
}

// One cell of the grid pass; a cell already blocked by a remembered 2x2
// building is left alone (state 0: never entered).
void build_cell(search& s, int32_t x, int32_t y) {
  tile& t = s.grid[index_of(s, x, y)];
  if (t.kind != kind_unset) return;
  t.state = state_unvisited;
  t.kind = kind_plain;
  t.cost = t.base_cost = price_plain;
  if (s.moveclass != moveclass_air) {
    price_terrain(t, Terrain(x, y), s.moveclass);
    mark_remembered(s, x, y);
  }
  if (in_goal_area(s, x, y)) t.state = state_goal;
}

void set_price(tile& t, uint8_t kind, float price) {
  t.kind = kind;
  t.cost = t.base_cost = price;
}

// Roads, bridges and platforms on the map override the cells they stand on;
// the last one in id order wins.
void price_structures(search& s) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    if (!UnitOnMap(id)) continue;
    const typunits& u = *game.units[id];
    if (u.size != 1 || !OnMap(u.x, u.y)) continue;
    const typunitsdb* type = UnitTypeOf(u);
    tile& t = s.grid[index_of(s, u.x, u.y)];
    if (TestPropUnb(type, 12)) set_price(t, kind_road, price_road);
    if (TestPropUnb(type, 1000)) set_price(t, kind_plain, price_plain);
    if (s.moveclass > move_amphibious && TestPropUnb(type, 11)) set_price(t, kind_water, price_plain);
  }
}

void build_grid(search& s) {
  s.grid.assign(static_cast<size_t>(s.w) * s.h, tile{});
  for (int32_t y = 0; y < s.h; ++y)
    for (int32_t x = 0; x < s.w; ++x) build_cell(s, x, y);
  if (s.moveclass != moveclass_air) price_structures(s);
  tile& start = s.grid[index_of(s, s.sx, s.sy)];
  start.state = state_open;
  s.grid[index_of(s, s.tx, s.ty)].state = state_goal;
  start.g = 0;
  start.f = static_cast<float>(estimate(s, s.sx, s.sy));
}

// Whether the unit may enter the cell. A cell where a mobile unit that the
// owner sees stands, or a known mine lies, is priced up; such a goal cell is
// never accepted.
bool admits(search& s, int32_t x, int32_t y, tile& t) {
  if (t.refused) return false;
  bool ok = TestPas(x, y, s.unit, false, pas_seen_structures);
  if (ok && !TestPas(x, y, s.unit, false, pas_seen_units)) {
    t.cost = price_occupied;
    if (t.state == state_goal) ok = false;
  }
  if (ok && !TestPas(x, y, s.unit, false, pas_known_mines)) t.cost = price_occupied;
  if (!ok) t.refused = 1;
  return ok;
}

struct neighbour {
  int32_t dx, dy;
  double factor;
};
constexpr neighbour neighbours[8] = {
    {0, -1, factor_straight}, {1, -1, factor_diagonal}, {1, 0, factor_straight},
    {1, 1, factor_diagonal},  {0, 1, factor_straight},  {-1, 1, factor_diagonal},
    {-1, 0, factor_straight}, {-1, -1, factor_diagonal},
};

// Visits the neighbours of node cur; the goal node generated, or -1.
int32_t expand(search& s, int32_t cur) {
  int32_t cx = cur % s.w, cy = cur / s.w;
  for (const neighbour& nb : neighbours) {
    int32_t x = cx + nb.dx, y = cy + nb.dy;
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
    int32_t n = index_of(s, x, y);
    tile& t = s.grid[n];
    if (t.kind == kind_blocked || (t.state != state_unvisited && t.state != state_goal)) continue;
    if (!admits(s, x, y, t)) continue;
    t.parent = cur;
    t.step_cost = static_cast<float>(t.cost * nb.factor * step_scale);
    t.step_base_cost = static_cast<float>(t.base_cost * nb.factor * step_scale);
    if (t.state == state_goal) return n;
    t.g = static_cast<float>(s.grid[cur].g + t.cost * nb.factor);
    t.f = static_cast<float>(t.g + estimate(s, x, y));
    t.state = state_open;
    if (s.open.size < open_list_limit) open_push(s, n);
  }
  return -1;
}

int32_t run_search(search& s) {
  open_init(s.open, std::min<int64_t>(open_list_limit, static_cast<int64_t>(s.w) * s.h));
  open_push(s, index_of(s, s.sx, s.sy));
  while (s.open.size > 0) {
    int32_t cur = open_pop(s);
    s.grid[cur].state = state_closed;
    int32_t goal = expand(s, cur);
    if (goal >= 0) return goal;
  }
  return -1;
}

// The route from the start to the goal node, each step's direction pointing
// to the next step; the last step keeps the direction of the one before.
pathtyp route_to(const search& s, int32_t goal) {
  size_t n = 0;
  for (int32_t i = goal; i >= 0; i = s.grid[i].parent) ++n;
  pathtyp path(n);
  size_t k = n;
  for (int32_t i = goal; i >= 0; i = s.grid[i].parent) {
    prec& p = path[--k];
    p.x = static_cast<int16_t>(i % s.w);
    p.y = static_cast<int16_t>(i / s.w);
    p.cost = s.grid[i].step_cost;
    p.base_cost = s.grid[i].step_base_cost;
  }
  for (size_t i = 0; i + 1 < n; ++i)
    path[i].direction = Direction(path[i + 1].x, path[i].x, path[i + 1].y, path[i].y);
  if (n >= 2) path[n - 1].direction = path[n - 2].direction;
  return path;
}

const razveds* current_fog() {
  if (!PlayerInGame(game.current_player)) return nullptr;
  return &game.players[game.current_player].reconnaissance;
}

}  // namespace

bool CalcPath(int16_t sx, int16_t sy, int16_t& tx, int16_t& ty, int32_t near, int32_t moveclass,
              int32_t unit, pathtyp& path, int32_t& count) {
  return kv_guard("Units", "CalcPath", false, [&] {
    if (!OnMap(sx, sy) || !OnMap(tx, ty)) return false;
    search s;
    s.w = game.map_width;
    s.h = game.map_height;
    s.sx = sx, s.sy = sy, s.tx = tx, s.ty = ty;
    s.near = near;
    s.moveclass = moveclass;
    s.unit = unit;
    s.fog = current_fog();
    build_grid(s);
    int32_t goal = run_search(s);
    if (goal < 0) return false;
    pathtyp found = route_to(s, goal);
    int32_t steps = static_cast<int32_t>(found.size());
    const prec last = found.back();
    path = std::move(found);
    count = steps;
    if (near != near_target) {
      tx = last.x;
      ty = last.y;
    }
    return true;
  });
}
