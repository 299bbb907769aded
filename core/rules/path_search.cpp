#include "core/rules/path_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/passability.h"
#include "foundation/text/compare.h"

namespace {

// Node kinds: 0 may not be entered, anything else may.
constexpr uint8_t kind_blocked = 0;
constexpr uint8_t kind_water = 2;  // water for a land-and-water unit, or under a bridge
constexpr uint8_t kind_coast = 4;
constexpr uint8_t kind_plain = 5;
constexpr uint8_t kind_road = 6;

// Node states. Cells under the far quarters of a remembered 2x2 building
// keep state 0 and are never entered; a refused cell was turned down by
// TestPas, which would answer the same again during this search.
constexpr uint8_t state_skipped = 0;
constexpr uint8_t state_unvisited = 2;
constexpr uint8_t state_open = 3;
constexpr uint8_t state_closed = 4;
constexpr uint8_t state_goal = 6;
constexpr uint8_t state_refused = 7;

constexpr float price_plain = 2.0f;
constexpr float price_water = 6.0f;
constexpr float price_road = 1.0f;
constexpr float price_occupied = 200000.0f;

constexpr double factor_diagonal = 1.42;
constexpr double factor_straight = 1.0;
constexpr double step_scale = 5.0;
constexpr double line_weight = 0.001;

constexpr int32_t moveclass_air = 5;

// One search node per cell, in two flat arrays: the marks every visit of a
// neighbour reads (four bytes a cell, so the grid a search wanders over stays
// in the cache) and the prices read only where a cell is opened. Instead of
// its whole route a node keeps the neighbour it was reached from; its cost
// stays fixed once it is reached, so following those links gives every step
// and its price back.
struct tile {
  uint8_t kind = kind_blocked;
  uint8_t state = state_skipped;
  uint8_t from = 0;      // index into neighbours of the step that reached it
  uint8_t occupied = 0;  // the cell's unit list is not empty
  uint8_t terrain = 0;   // the cell's terrain class
};
struct price {
  float cost = 0;
  float base_cost = 0;
  float g = 0;
};

struct neighbour {
  int32_t dx, dy;
  double factor;
};
// The visiting order: north, then clockwise.
constexpr neighbour neighbours[8] = {
    {0, -1, factor_straight}, {1, -1, factor_diagonal},  {1, 0, factor_straight},
    {1, 1, factor_diagonal},  {0, 1, factor_straight},   {-1, 1, factor_diagonal},
    {-1, 0, factor_straight}, {-1, -1, factor_diagonal},
};

// The open list in its scan order (slot 0 first). A pop takes the entry of
// least f, of equal f the one in the earliest slot, and the last entry moves
// into the slot it leaves. Entries sit in buckets of nearly equal f: the top
// bits of f's bit pattern (f is never negative, so the patterns order as the
// values do), clamped to the buckets kept, so every entry of a bucket comes
// before every entry of the buckets above it. A bucket links its slots; a pop
// finds the lowest bucket in use and the winner among its few entries.
constexpr int32_t bucket_shift = 8;        // f's pattern without its 8 low bits
constexpr int32_t bucket_count = 1 << 16;  // two octaves of f above the start's
constexpr int32_t no_slot = -1;

struct open_list {
  std::vector<int32_t> cells;  // node per slot
  std::vector<uint32_t> keys;  // bit pattern of f per slot
  std::vector<int32_t> next, prev;  // the bucket's links per slot
  std::vector<int32_t> heads;  // first slot per bucket
  uint32_t base = 0;           // the pattern's top bits of bucket 0
  int32_t lowest = 0;          // no bucket below it holds an entry
  int32_t size = 0;
};

struct search {
  int32_t w = 0;
  int32_t h = 0;
  int32_t sx = 0, sy = 0, tx = 0, ty = 0;
  int32_t near = 0;
  int32_t moveclass = 0;
  int32_t unit = -1;
  bool one_cell = true;                      // the unit covers one cell
  std::array<int8_t, 256> empty_verdicts{};  // TestPas on an empty cell by terrain, -1 unknown
  const razveds* fog = nullptr;              // the current player's memory, null when none
  std::vector<tile> grid;
  std::vector<price> prices;
  open_list open;
};

int32_t index_of(const search& s, int32_t x, int32_t y) { return x + s.w * y; }

double estimate(const search& s, int32_t x, int32_t y) {
  int64_t dx = std::llabs(static_cast<int64_t>(x) - s.tx);
  int64_t dy = std::llabs(static_cast<int64_t>(y) - s.ty);
  int64_t cross = static_cast<int64_t>(x - s.tx) * (s.sy - s.ty) -
                  static_cast<int64_t>(s.sx - s.tx) * (y - s.ty);
  return static_cast<double>(dx > dy ? dx : dy) +
         line_weight * static_cast<double>(std::llabs(cross));
}

int32_t bucket_of(const open_list& o, uint32_t key) {
  int64_t b = static_cast<int64_t>(key >> bucket_shift) - o.base;
  return static_cast<int32_t>(std::clamp<int64_t>(b, 0, bucket_count - 1));
}

// The start's f sets the buckets' range; a little room is kept below it.
void open_start(open_list& o, float f) {
  o.heads.assign(bucket_count, no_slot);
  uint32_t top = std::bit_cast<uint32_t>(f) >> bucket_shift;
  o.base = top > bucket_count / 16 ? top - bucket_count / 16 : 0;
}

void open_push(open_list& o, int32_t node, float f) {
  const int32_t slot = o.size++;
  const uint32_t key = std::bit_cast<uint32_t>(f);
  const int32_t b = bucket_of(o, key);
  if (static_cast<size_t>(slot) == o.cells.size()) {
    o.cells.push_back(node);
    o.keys.push_back(key);
    o.next.push_back(o.heads[b]);
    o.prev.push_back(no_slot);
  } else {
    o.cells[slot] = node;
    o.keys[slot] = key;
    o.next[slot] = o.heads[b];
    o.prev[slot] = no_slot;
  }
  if (o.heads[b] != no_slot) o.prev[o.heads[b]] = slot;
  o.heads[b] = slot;
  o.lowest = std::min(o.lowest, b);
}

void open_unlink(open_list& o, int32_t slot) {
  if (o.prev[slot] != no_slot)
    o.next[o.prev[slot]] = o.next[slot];
  else
    o.heads[bucket_of(o, o.keys[slot])] = o.next[slot];
  if (o.next[slot] != no_slot) o.prev[o.next[slot]] = o.prev[slot];
}

// Moves the entry of slot from into slot to (which is free), links and all.
void open_move(open_list& o, int32_t from, int32_t to) {
  o.cells[to] = o.cells[from];
  o.keys[to] = o.keys[from];
  o.next[to] = o.next[from];
  o.prev[to] = o.prev[from];
  if (o.prev[to] != no_slot)
    o.next[o.prev[to]] = to;
  else
    o.heads[bucket_of(o, o.keys[to])] = to;
  if (o.next[to] != no_slot) o.prev[o.next[to]] = to;
}

// Takes the best entry out; the last entry moves into its slot.
int32_t open_pop(open_list& o) {
  while (o.heads[o.lowest] == no_slot) ++o.lowest;
  int32_t best = o.heads[o.lowest];
  for (int32_t i = o.next[best]; i != no_slot; i = o.next[i])
    if (o.keys[i] < o.keys[best] || (o.keys[i] == o.keys[best] && i < best)) best = i;
  const int32_t node = o.cells[best];
  const int32_t last = --o.size;
  open_unlink(o, best);
  if (best != last) open_move(o, last, best);
  return node;
}

// A cell under a far quarter of a remembered 2x2 building: never entered.
void skip_cell(search& s, int32_t x, int32_t y) {
  if (x >= s.w || y >= s.h) return;
  tile& t = s.grid[index_of(s, x, y)];
  t.kind = kind_blocked;
  t.state = state_skipped;
}

// What the current player remembers of a cell: shown buildings block it (a
// 2x2 one its whole footprint), other shown units price it up. Flag-3 and
// flag-4 types and unknown type indexes count for nothing.
void apply_memory(search& s, int32_t x, int32_t y, const razvedtyp& r) {
  tile& t = s.grid[index_of(s, x, y)];
  price& p = s.prices[index_of(s, x, y)];
  for (const razvunittyp& m : r.memory) {
    const typunitsdb* type = TypeRecord(m.type_index);
    if (!m.shown || !type || TestPropUnb(type, flag_shielded) ||
        TestPropUnb(type, flag_no_build_list))
      continue;
    if (!TestPropUnb(type, flag_structure)) {
      p.cost = price_occupied;
      continue;
    }
    t.kind = kind_blocked;
    if (type->size == 2) {
      skip_cell(s, x + 1, y);
      skip_cell(s, x, y + 1);
      skip_cell(s, x + 1, y + 1);
    }
  }
}

// The fog memory, column by column as it is stored. A cell skipped by a 2x2
// building above or left of it adds nothing; those cells come before it in
// this order as in the order of rows, so the result is the same.
void mark_remembered(search& s) {
  if (!s.fog) return;
  int32_t columns = std::min<int64_t>(s.w, static_cast<int64_t>(s.fog->size()));
  for (int32_t x = 0; x < columns; ++x) {
    const std::vector<razvedtyp>& column = (*s.fog)[x];
    int32_t rows = std::min<int64_t>(s.h, static_cast<int64_t>(column.size()));
    for (int32_t y = 0; y < rows; ++y) {
      const razvedtyp& r = column[y];
      if (r.seen && !r.memory.empty() && s.grid[index_of(s, x, y)].state != state_skipped)
        apply_memory(s, x, y, r);
    }
  }
}

void price_terrain(tile& t, price& p, uint8_t terrain, int32_t moveclass) {
  if (terrain == terrain_water && moveclass < move_water_coast) {
    t.kind = kind_water;
    p.cost = p.base_cost = price_water;
  } else if (terrain == terrain_coast) {
    t.kind = kind_coast;
    p.cost = p.base_cost = price_plain;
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

void build_cell(search& s, int32_t x, int32_t y) {
  tile& t = s.grid[index_of(s, x, y)];
  price& p = s.prices[index_of(s, x, y)];
  t.state = in_goal_area(s, x, y) ? state_goal : state_unvisited;
  t.kind = kind_plain;
  p.cost = p.base_cost = price_plain;
  t.terrain = Terrain(x, y);
  if (s.moveclass != moveclass_air) price_terrain(t, p, t.terrain, s.moveclass);
}

void set_price(tile& t, price& p, uint8_t kind, float value) {
  t.kind = kind;
  p.cost = p.base_cost = value;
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
    price& p = s.prices[index_of(s, u.x, u.y)];
    if (TestPropUnb(type, flag_road)) set_price(t, p, kind_road, price_road);
    if (TestPropUnb(type, code_platform_or_bridge)) set_price(t, p, kind_plain, price_plain);
    if (s.moveclass > move_amphibious && TestPropUnb(type, flag_bridge))
      set_price(t, p, kind_water, price_plain);
  }
}

// Marks the cells that hold units, column by column as the lists are stored.
void mark_occupied(search& s) {
  const unus& lists = game.cell_unit_lists;
  int32_t columns = std::min<int64_t>(s.w, static_cast<int64_t>(lists.size()));
  for (int32_t x = 0; x < columns; ++x) {
    int32_t rows = std::min<int64_t>(s.h, static_cast<int64_t>(lists[x].size()));
    for (int32_t y = 0; y < rows; ++y)
      if (!lists[x][y].empty()) s.grid[index_of(s, x, y)].occupied = 1;
  }
}

// Terrain and goal marks, then (but for aircraft) the fog memory and the
// structures; the start opens and the target is always a goal.
void build_grid(search& s) {
  s.grid.assign(static_cast<size_t>(s.w) * s.h, tile{});
  s.prices.assign(static_cast<size_t>(s.w) * s.h, price{});
  for (int32_t y = 0; y < s.h; ++y)
    for (int32_t x = 0; x < s.w; ++x) build_cell(s, x, y);
  mark_occupied(s);
  if (s.moveclass != moveclass_air) {
    mark_remembered(s);
    price_structures(s);
  }
  s.grid[index_of(s, s.sx, s.sy)].state = state_open;
  s.grid[index_of(s, s.tx, s.ty)].state = state_goal;
  s.prices[index_of(s, s.sx, s.sy)].g = 0;
}

// On a cell without units a one-cell unit meets no obstacle and no mine:
// TestPas gives the same answer in modes 1, 2 and 3, and it depends on the
// cell's terrain class alone, so it is asked once per class and search.
bool holds_nothing(const search& s, const tile& t) { return s.one_cell && !t.occupied; }

bool admits_empty(search& s, int32_t x, int32_t y, const tile& t) {
  int8_t& verdict = s.empty_verdicts[t.terrain];
  if (verdict < 0) verdict = TestPas(x, y, s.unit, false, pas_seen_structures);
  return verdict > 0;
}

// Whether the unit may enter the cell. A cell where a mobile unit that the
// owner sees stands, or a known mine lies, is priced up; such a goal cell is
// never accepted. A refused cell is not asked again.
bool admits(search& s, int32_t x, int32_t y, tile& t, price& p) {
  bool ok;
  if (holds_nothing(s, t)) {
    ok = admits_empty(s, x, y, t);
  } else {
    ok = TestPas(x, y, s.unit, false, pas_seen_structures);
    if (ok && !TestPas(x, y, s.unit, false, pas_seen_units)) {
      p.cost = price_occupied;
      if (t.state == state_goal) ok = false;
    }
    if (ok && !TestPas(x, y, s.unit, false, pas_known_mines)) p.cost = price_occupied;
  }
  if (!ok) t.state = state_refused;
  return ok;
}

// Visits the neighbours of node cur; the goal node reached, or -1.
int32_t expand(search& s, int32_t cur) {
  int32_t cx = cur % s.w, cy = cur / s.w;
  for (uint8_t k = 0; k < 8; ++k) {
    const neighbour& nb = neighbours[k];
    int32_t x = cx + nb.dx, y = cy + nb.dy;
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
    int32_t n = index_of(s, x, y);
    tile& t = s.grid[n];
    if (t.kind == kind_blocked || (t.state != state_unvisited && t.state != state_goal)) continue;
    price& p = s.prices[n];
    if (!admits(s, x, y, t, p)) continue;
    t.from = k;
    if (t.state == state_goal) return n;
    p.g = static_cast<float>(s.prices[cur].g + p.cost * nb.factor);
    float f = static_cast<float>(p.g + estimate(s, x, y));
    t.state = state_open;
    if (s.open.size < open_list_limit) open_push(s.open, n, f);
  }
  return -1;
}

int32_t run_search(search& s) {
  const float f = static_cast<float>(estimate(s, s.sx, s.sy));
  open_start(s.open, f);
  open_push(s.open, index_of(s, s.sx, s.sy), f);
  while (s.open.size > 0) {
    int32_t cur = open_pop(s.open);
    s.grid[cur].state = state_closed;
    int32_t goal = expand(s, cur);
    if (goal >= 0) return goal;
  }
  return -1;
}

int32_t parent_of(const search& s, int32_t node) {
  const neighbour& nb = neighbours[s.grid[node].from];
  return node - nb.dx - s.w * nb.dy;
}

// The route from the start to the goal node, each step's direction pointing
// to the next step; the last step keeps the direction of the one before.
pathtyp route_to(const search& s, int32_t goal) {
  int32_t start = index_of(s, s.sx, s.sy);
  size_t n = 1;
  for (int32_t i = goal; i != start; i = parent_of(s, i)) ++n;
  pathtyp path(n);
  size_t k = n;
  for (int32_t i = goal; i != start; i = parent_of(s, i)) {
    const price& c = s.prices[i];
    double factor = neighbours[s.grid[i].from].factor * step_scale;
    prec& p = path[--k];
    p.x = static_cast<int16_t>(i % s.w);
    p.y = static_cast<int16_t>(i / s.w);
    p.cost = static_cast<float>(c.cost * factor);
    p.base_cost = static_cast<float>(c.base_cost * factor);
  }
  path[0].x = static_cast<int16_t>(s.sx);
  path[0].y = static_cast<int16_t>(s.sy);
  for (size_t i = 0; i + 1 < n; ++i)
    path[i].direction = Direction(path[i + 1].x, path[i].x, path[i + 1].y, path[i].y);
  path[n - 1].direction = path[n - 2].direction;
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
    const typunits* u = UnitRecord(unit);
    s.one_cell = !u || u->size != 2;
    s.fog = current_fog();
    s.empty_verdicts.fill(-1);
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
