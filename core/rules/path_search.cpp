#include "core/rules/path_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/stop_request.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/passability.h"
#include "foundation/text/compare.h"

namespace {

// Node states. Only the two lowest may be entered, so a neighbour is told
// by one test. Cells under the far quarters of a remembered 2x2 building are
// skipped and never entered; a refused cell was turned down by TestPas or is
// blocked, and would be turned down the same again during this search.
constexpr uint8_t state_unvisited = 0;
constexpr uint8_t state_goal = 1;
constexpr uint8_t state_open = 2;
constexpr uint8_t state_closed = 3;
constexpr uint8_t state_refused = 4;
constexpr uint8_t state_skipped = 5;

constexpr float price_plain = 2.0f;
constexpr float price_water = 6.0f;
constexpr float price_road = 1.0f;
constexpr float price_occupied = 200000.0f;

constexpr double factor_diagonal = 1.42;
constexpr double factor_straight = 1.0;
constexpr double step_scale = 5.0;
constexpr double line_weight = 0.001;

constexpr int32_t moveclass_air = 5;

// One search node per cell, in a flat grid with a frame of one blocked cell
// around the map, so a neighbour is always a valid index. A node is four bytes
// (the grid a search wanders over stays in the cache): its prices are a code,
// and instead of its whole route it keeps the neighbour it was reached from.
// Its cost stays fixed once it is reached, so following those links gives
// every step and its price back. g lives in the open list. The frame's nodes
// are refused.
struct tile {
  uint8_t state = state_refused;
  uint8_t from = 0;     // index into neighbours of the step that reached it
  uint8_t marks = 0;    // the base price code and the marks below
  uint8_t terrain = 0;  // the cell's terrain class
};

// The base price codes (the low two bits of marks) and the marks.
constexpr uint8_t code_road = 0, code_plain = 1, code_water = 2;
constexpr uint8_t price_raised = 4;   // priced as occupied
constexpr uint8_t mark_blocked = 8;   // may not be entered
constexpr uint8_t mark_units = 16;    // the cell's unit list is not empty
constexpr float base_prices[3] = {price_road, price_plain, price_water};

float cost_of(const tile& t) {
  return (t.marks & price_raised) ? price_occupied : base_prices[t.marks & 3];
}
float base_cost_of(const tile& t) { return base_prices[t.marks & 3]; }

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

// The price of the step to neighbour k onto a cell by the low three bits of
// its marks (the price code and price_raised): cost_of times the factor, in
// double as the sum of g takes it.
using step_prices = std::array<std::array<double, 8>, 8>;

step_prices step_prices_of() {
  step_prices p{};
  for (uint8_t code = 0; code < 8; ++code) {
    if ((code & 3) == 3) continue;  // no such price code
    tile t;
    t.marks = code;
    for (int32_t k = 0; k < 8; ++k) p[k][code] = cost_of(t) * neighbours[k].factor;
  }
  return p;
}

// The open list in its scan order (slot 0 first). A pop takes the entry of
// least f, of equal f the one in the earliest slot, and the last entry moves
// into the slot it leaves. Entries sit in buckets of nearly equal f: the top
// bits of f's bit pattern (f is never negative, so the patterns order as the
// values do) less a base, clamped to the buckets kept, so every entry of a
// bucket comes before every entry of the buckets above it. The last bucket
// takes everything above the range; when only it is left, the base moves up
// to its least entry and its entries are shared out again.
constexpr int32_t bucket_shift = 7;    // f's pattern without its 7 low bits
constexpr int32_t bucket_count = 8192;  // a range of 32 in f from 256 to 512, 64 above
constexpr int32_t bucket_room = 1024;   // kept below the least f of a new base
constexpr int32_t overflow = bucket_count - 1;
constexpr int32_t no_entry = -1;
// Heads read at once when the lowest bucket empties, as one word whose first
// head is its low bits.
constexpr int32_t heads_room = sizeof(uint64_t) / sizeof(int16_t);
static_assert(std::endian::native == std::endian::little && no_entry == -1);

// An open node. It stays at its place in the pool while slots move, and a
// bucket links places; the slots hold the places in their scan order, the
// free places after the last one. Sixteen bytes, so that the open entries
// stay in the cache.
struct entry {
  uint32_t key = 0;  // bit pattern of f
  float g = 0;
  int16_t x = 0, y = 0;     // its cell
  int16_t next = no_entry;  // place of the next entry in the same bucket
  int16_t slot = 0;
};
static_assert(open_list_limit <= INT16_MAX);

// While keep_path_grid is on, per pricing class: the grid as the terrain,
// the units and the fog give it, before any search's own marks, and the map
// size and fog it was built for.
struct kept_common {
  bool valid = false;
  std::vector<tile> grid;
  int32_t w = 0, h = 0;
  const razveds* fog = nullptr;
};

// The grid and the open list's arrays are kept from one search to the next:
// every search writes all it reads of them, and keeping them spares it
// allocating and clearing them.
struct kept_buffers {
  std::vector<tile> grid;
  bool keep_common = false;
  std::array<kept_common, moveclass_surveyor + 1> common;
  std::vector<entry> pool;       // open_list_limit places
  std::vector<int16_t> places;   // per slot, the place of its entry
  std::vector<int16_t> heads;    // first place per bucket, and heads_room empty ones after them
};
kept_buffers kept;

// The open list over the kept arrays, a local record of the search, so that
// the compiler keeps its counters in registers.
struct open_list {
  entry* pool = nullptr;
  int16_t* places = nullptr;
  int16_t* heads = nullptr;
  uint32_t base = 0;   // the pattern's top bits of bucket 0
  int32_t lowest = 0;  // no bucket below it holds an entry
  int32_t size = 0;    // slots in use
};

struct search {
  int32_t w = 0;
  int32_t h = 0;
  int32_t stride = 0;  // w plus the frame's two columns
  int32_t sx = 0, sy = 0, tx = 0, ty = 0;
  int32_t near = 0;
  int32_t moveclass = 0;
  int32_t unit = -1;
  bool one_cell = true;                      // the unit covers one cell
  std::array<int8_t, 256> empty_verdicts{};  // TestPas on an empty cell by terrain, -1 unknown
  std::array<int32_t, 8> offsets{};          // index step to each neighbour
  const razveds* fog = nullptr;              // the current player's memory, null when none
  std::vector<tile>& grid = kept.grid;
};

int32_t node_of(int32_t stride, int32_t x, int32_t y) { return x + 1 + stride * (y + 1); }
int32_t index_of(const search& s, int32_t x, int32_t y) { return node_of(s.stride, x, y); }

// The estimate of a cell: its distance in steps to the target, plus a little
// for its distance from the straight line from the start to the target.
struct estimator {
  int64_t tx = 0, ty = 0;
  int64_t rise = 0, run = 0;  // sy - ty and sx - tx
};

estimator estimator_of(const search& s) { return {s.tx, s.ty, s.sy - s.ty, s.sx - s.tx}; }

// By the cell's offsets from the target and their cross product with the
// start's, whole numbers held exactly in double (so the search converts them
// once per cell, not per neighbour).
double estimate_at(double dx, double dy, double cross) {
  return std::max(std::fabs(dx), std::fabs(dy)) + line_weight * std::fabs(cross);
}

int64_t cross_of(const estimator& e, int64_t dx, int64_t dy) { return dx * e.rise - e.run * dy; }

double estimate(const estimator& e, int32_t x, int32_t y) {
  const int64_t dx = x - e.tx, dy = y - e.ty;
  return estimate_at(static_cast<double>(dx), static_cast<double>(dy),
                     static_cast<double>(cross_of(e, dx, dy)));
}

int32_t bucket_of(const open_list& o, uint32_t key) {
  const uint32_t top = key >> bucket_shift;
  return top <= o.base ? 0 : static_cast<int32_t>(std::min<uint32_t>(top - o.base, overflow));
}

void set_base(open_list& o, uint32_t key) {
  uint32_t top = key >> bucket_shift;
  o.base = top > bucket_room ? top - bucket_room : 0;
}

// An empty open list whose buckets start below f.
open_list open_start(float f) {
  kept.heads.assign(bucket_count + heads_room, no_entry);
  kept.pool.resize(open_list_limit);
  kept.places.resize(open_list_limit);
  std::iota(kept.places.begin(), kept.places.end(), int16_t{0});
  open_list o{kept.pool.data(), kept.places.data(), kept.heads.data()};
  set_base(o, std::bit_cast<uint32_t>(f));
  return o;
}

void link(open_list& o, int32_t place) {
  const int32_t b = bucket_of(o, o.pool[place].key);
  o.pool[place].next = o.heads[b];
  o.heads[b] = static_cast<int16_t>(place);
  // A branch, not a select: an entry seldom goes below the lowest, and the
  // next pop then need not wait for this one's f.
  if (__builtin_expect(b < o.lowest, 0)) o.lowest = b;
}

// Appends e (its links aside) in the next slot; there is room.
void open_push(open_list& o, entry e) {
  const int32_t place = o.places[o.size];
  e.slot = static_cast<int16_t>(o.size++);
  o.pool[place] = e;
  link(o, place);
}

// Only the top bucket holds entries: the base moves up to the least of them,
// whose bucket becomes the lowest.
void rebase(open_list& o) {
  int32_t first = o.heads[overflow];
  uint32_t least = o.pool[first].key;
  for (int32_t i = o.pool[first].next; i != no_entry; i = o.pool[i].next)
    least = std::min(least, o.pool[i].key);
  set_base(o, least);
  o.heads[overflow] = no_entry;
  o.lowest = overflow;
  for (int32_t i = first; i != no_entry;) {
    const int32_t next = o.pool[i].next;
    link(o, i);
    i = next;
  }
}

// The lowest bucket above the lowest that holds entries (there is one). The
// heads are read four at a time: the next filled bucket is mostly a few
// above. Not from the lowest itself, whose head the last pop has just
// written: a wide read of a narrow write waits for the write.
int32_t filled_above(const open_list& o) {
  for (int32_t b = o.lowest + 1;; b += heads_room) {
    uint64_t four;
    std::memcpy(&four, o.heads + b, sizeof four);
    if (four != ~uint64_t{0}) return b + std::countr_zero(~four) / 16;  // the first head not all ones
  }
}

// Takes the best entry out; the last slot's entry moves into its slot.
entry open_pop(open_list& o) {
  // The bucket of the last pop often holds more: its head is looked at first.
  if (o.heads[o.lowest] == no_entry) o.lowest = filled_above(o);
  if (o.lowest == overflow) rebase(o);
  int16_t* at = &o.heads[o.lowest];
  int32_t best = *at;
  for (int16_t* l = &o.pool[best].next; *l != no_entry; l = &o.pool[*l].next) {
    const entry &e = o.pool[*l], &least = o.pool[best];
    if (e.key < least.key || (e.key == least.key && e.slot < least.slot)) best = *l, at = l;
  }
  const entry taken = o.pool[best];
  *at = taken.next;
  const int32_t last = --o.size;
  const int16_t moved = o.places[last];
  o.places[taken.slot] = moved;
  o.pool[moved].slot = taken.slot;
  o.places[last] = static_cast<int16_t>(best);
  return taken;
}

// A cell under a far quarter of a remembered 2x2 building: never entered.
void skip_cell(search& s, int32_t x, int32_t y) {
  if (x >= s.w || y >= s.h) return;
  tile& t = s.grid[index_of(s, x, y)];
  t.marks |= mark_blocked;
  t.state = state_skipped;
}

// What the current player remembers of a cell: shown buildings block it (a
// 2x2 one its whole footprint), other shown units price it up. Flag-3 and
// flag-4 types and unknown type indexes count for nothing.
void apply_memory(search& s, int32_t x, int32_t y, const razvedtyp& r) {
  tile& t = s.grid[index_of(s, x, y)];
  for (const razvunittyp& m : r.memory) {
    const typunitsdb* type = TypeRecord(m.type_index);
    if (!m.shown || !type || TestPropUnb(type, flag_shielded) ||
        TestPropUnb(type, flag_no_build_list))
      continue;
    if (!TestPropUnb(type, flag_structure)) {
      t.marks |= price_raised;
      continue;
    }
    t.marks |= mark_blocked;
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

// Water is dear for the classes that also walk on land; coast costs as plain.
void price_terrain(tile& t, int32_t moveclass) {
  if (t.terrain == terrain_water && moveclass < move_water_coast)
    t.marks = code_water;
  else if (t.terrain == terrain_blocked)
    t.marks |= mark_blocked;
}

bool in_goal_area(const search& s, int32_t x, int32_t y) {
  if (s.near == near_block3) return in_rect(x, y, s.tx - 1, s.ty - 1, 2, 2);
  if (s.near == near_block4) return in_rect(x, y, s.tx - 1, s.ty - 1, 3, 3);
  if (s.near < 3) return false;
  int64_t dx = x - s.tx, dy = y - s.ty;
  return dx * dx + dy * dy <= static_cast<int64_t>(s.near) * s.near;
}

// The unvisited node of a cell of each terrain class.
using tile_kinds = std::array<tile, 256>;

tile_kinds tile_kinds_of(const search& s) {
  tile_kinds kinds;
  for (int32_t c = 0; c < 256; ++c) {
    tile& t = kinds[c];
    t.state = state_unvisited;
    t.marks = code_plain;
    t.terrain = static_cast<uint8_t>(c);
    if (s.moveclass != moveclass_air) price_terrain(t, s.moveclass);
  }
  return kinds;
}

// Terrain and prices of one row, every cell unvisited, between its two
// frame nodes.
void build_row(search& s, int32_t y, const tile_kinds& kinds, std::vector<uint8_t>& classes) {
  TerrainRow(y, classes.data());
  tile* row = &s.grid[index_of(s, 0, y)];
  row[-1] = row[s.w] = tile{};
  for (int32_t x = 0; x < s.w; ++x) row[x] = kinds[classes[x]];
}

// The goal area lies within near cells of the target (the 4x4 block two);
// a cell a remembered building skips stays skipped.
void mark_goal_area(search& s) {
  if (s.near == near_target) return;
  const int64_t reach = std::max(s.near, 2);
  const int32_t x0 = static_cast<int32_t>(std::max<int64_t>(s.tx - reach, 0));
  const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(s.tx + reach, s.w - 1));
  const int32_t y0 = static_cast<int32_t>(std::max<int64_t>(s.ty - reach, 0));
  const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(s.ty + reach, s.h - 1));
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x)
      if (tile& t = s.grid[index_of(s, x, y)]; t.state == state_unvisited && in_goal_area(s, x, y))
        t.state = state_goal;
}

// The cell may be entered at the base price code.
void set_price(tile& t, uint8_t code) { t.marks = (t.marks & mark_units) | code; }

// Roads, bridges and platforms on the map override the cells they stand on;
// the last one in id order wins.
void price_structures(search& s) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    if (!UnitOnMap(id)) continue;
    const typunits& u = *game.units[id];
    if (u.size != 1 || !OnMap(u.x, u.y)) continue;
    const typunitsdb* type = UnitTypeOf(u);
    tile& t = s.grid[index_of(s, u.x, u.y)];
    if (TestPropUnb(type, flag_road)) set_price(t, code_road);
    if (TestPropUnb(type, code_platform_or_bridge)) set_price(t, code_plain);
    if (s.moveclass > move_amphibious && TestPropUnb(type, flag_bridge)) set_price(t, code_plain);
  }
}

// Marks the cells that hold units, column by column as the lists are stored
// (a pass over them costs less than reading each cell's list when reached).
void mark_occupied(search& s) {
  const unus& lists = game.cell_unit_lists;
  int32_t columns = std::min<int64_t>(s.w, static_cast<int64_t>(lists.size()));
  for (int32_t x = 0; x < columns; ++x) {
    int32_t rows = std::min<int64_t>(s.h, static_cast<int64_t>(lists[x].size()));
    for (int32_t y = 0; y < rows; ++y)
      if (!lists[x][y].empty()) s.grid[index_of(s, x, y)].marks |= mark_units;
  }
}

// Terrain and the cells that hold units, then (but for aircraft) the fog
// memory and the structures. The frame is refused.
void build_common(search& s) {
  s.grid.resize(static_cast<size_t>(s.stride) * (s.h + 2));
  std::fill_n(s.grid.begin(), s.stride, tile{});
  std::fill_n(s.grid.end() - s.stride, s.stride, tile{});
  std::vector<uint8_t> classes(s.w);
  const tile_kinds kinds = tile_kinds_of(s);
  for (int32_t y = 0; y < s.h; ++y) build_row(s, y, kinds, classes);
  mark_occupied(s);
  if (s.moveclass != moveclass_air) {
    mark_remembered(s);
    price_structures(s);
  }
}

// Where the common part of this search's pricing class is kept; null when
// nothing is.
kept_common* common_slot(const search& s) {
  if (!kept.keep_common || s.moveclass < 0 || s.moveclass > moveclass_surveyor) return nullptr;
  return &kept.common[s.moveclass];
}

// The common part, built or, while it is kept, copied from the last search
// of the same pricing class.
void lay_common(search& s) {
  kept_common* c = common_slot(s);
  if (c && c->valid && c->w == s.w && c->h == s.h && c->fog == s.fog) {
    s.grid = c->grid;
    return;
  }
  build_common(s);
  if (!c) return;
  c->grid = s.grid;
  c->w = s.w, c->h = s.h;
  c->fog = s.fog;
  c->valid = true;
}

// The common part and the goal marks; the start opens and the target is
// always a goal.
void build_grid(search& s) {
  s.stride = s.w + 2;
  for (int32_t k = 0; k < 8; ++k) s.offsets[k] = neighbours[k].dx + s.stride * neighbours[k].dy;
  lay_common(s);
  mark_goal_area(s);
  s.grid[index_of(s, s.sx, s.sy)].state = state_open;
  s.grid[index_of(s, s.tx, s.ty)].state = state_goal;
}

// On a cell without units a one-cell unit meets no obstacle and no mine:
// TestPas gives the same answer in modes 1, 2 and 3, and it depends on the
// cell's terrain class alone, so it is asked once per class and search.
bool holds_nothing(const search& s, const tile& t) {
  return s.one_cell && !(t.marks & mark_units);
}

// The cell of a node, worked out only for the seldom questions to TestPas.
struct node_cell {
  int32_t x, y;
};

node_cell cell_of(const search& s, const tile& t) {
  const auto i = static_cast<int32_t>(&t - s.grid.data());
  return {i % s.stride - 1, i / s.stride - 1};
}

bool admits_empty(search& s, const tile& t) {
  int8_t& verdict = s.empty_verdicts[t.terrain];
  if (verdict < 0) {
    const node_cell c = cell_of(s, t);
    verdict = TestPas(c.x, c.y, s.unit, false, pas_seen_structures);
  }
  return verdict > 0;
}

// Whether the unit may enter the cell. A cell where a mobile unit that the
// owner sees stands, or a known mine lies, is priced up; such a goal cell is
// never accepted. A blocked or refused cell is not asked again.
bool admits(search& s, tile& t) {
  bool ok;
  if (t.marks & mark_blocked) {
    ok = false;
  } else if (holds_nothing(s, t)) {
    ok = admits_empty(s, t);
  } else {
    const auto [x, y] = cell_of(s, t);
    ok = TestPas(x, y, s.unit, false, pas_seen_structures);
    if (ok && !TestPas(x, y, s.unit, false, pas_seen_units)) {
      t.marks |= price_raised;
      if (t.state == state_goal) ok = false;
    }
    if (ok && !TestPas(x, y, s.unit, false, pas_known_mines)) t.marks |= price_raised;
  }
  if (!ok) t.state = state_refused;
  return ok;
}

// The step to neighbour k: what it adds to a cell's estimate terms, and its
// prices by price code.
struct step {
  double dx, dy, cross;
  std::array<double, 8> prices;
};

// What the loop over the neighbours reads of the search, copied into a local
// record: the stores into the byte grid would otherwise make the compiler
// read it again each time.
struct walk {
  tile* grid;
  int32_t stride;
  std::array<int32_t, 8> offsets;
  estimator line;
  std::array<step, 8> steps;
};

std::array<step, 8> steps_of(const estimator& line) {
  const step_prices prices = step_prices_of();
  std::array<step, 8> steps{};
  for (int32_t k = 0; k < 8; ++k) {
    const neighbour& nb = neighbours[k];
    steps[k] = {static_cast<double>(nb.dx), static_cast<double>(nb.dy),
                static_cast<double>(cross_of(line, nb.dx, nb.dy)), prices[k]};
  }
  return steps;
}

// The entry being expanded: its g and estimate terms in double, as each
// neighbour's sums take them.
struct origin {
  double g;
  double dx, dy, cross;
  int32_t x, y;
};

// Opens neighbour k of the origin with the price code of marks. Out of line:
// inlined, it leaves the visiting loop too few registers for its state, and
// the loop runs slower.
[[gnu::noinline]] void open_neighbour(const walk& w, open_list& open, const origin& o, uint32_t k,
                                      uint8_t marks) {
  const step& st = w.steps[k];
  const float g = static_cast<float>(o.g + st.prices[marks & 7]);
  const double h = estimate_at(o.dx + st.dx, o.dy + st.dy, o.cross + st.cross);
  const float f = static_cast<float>(g + h);
  open_push(open, {std::bit_cast<uint32_t>(f), g, static_cast<int16_t>(o.x + neighbours[k].dx),
                   static_cast<int16_t>(o.y + neighbours[k].dy)});
}

// Bit k set when neighbour k of the node at here may still be entered
// (unvisited or a goal). Without branches: the states round a flood's cells
// follow no pattern that a branch predictor could learn.
uint32_t enterable(const tile* here, int32_t stride) {
  const tile* const up = here - stride;
  const tile* const down = here + stride;
  const tile* const at[8] = {up, up + 1, here + 1, down + 1, down, down - 1, here - 1, up - 1};
  uint32_t m = 0;
#pragma GCC unroll 8
  for (uint32_t k = 0; k < 8; ++k) m |= static_cast<uint32_t>(at[k]->state <= state_goal) << k;
  return m;
}

// Visits the neighbours of the open entry cur at node; the goal node
// reached, or -1. A visit changes only its own neighbour's node, so the
// neighbours to visit are known before the first visit.
int32_t expand(search& s, const walk& w, open_list& open, const entry& cur, int32_t node) {
  // Each neighbour's estimate terms are a fixed step from the cell's.
  tile* const here = w.grid + node;
  const int64_t dx = cur.x - w.line.tx, dy = cur.y - w.line.ty;
  const origin o{cur.g, static_cast<double>(dx), static_cast<double>(dy),
                 static_cast<double>(cross_of(w.line, dx, dy)), cur.x, cur.y};
  for (uint32_t m = enterable(here, w.stride); m != 0; m &= m - 1) {
    const auto k = static_cast<uint8_t>(std::countr_zero(m));
    tile& t = here[w.offsets[k]];
    if (!admits(s, t)) continue;
    const int32_t n = static_cast<int32_t>(&t - w.grid);
    t.from = k;
    if (t.state == state_goal) return n;
    t.state = state_open;
    if (open.size < open_list_limit) open_neighbour(w, open, o, k, t.marks);
  }
  return -1;
}

int32_t run_search(search& s) {
  const estimator line = estimator_of(s);
  const walk w{s.grid.data(), s.stride, s.offsets, line, steps_of(line)};
  const float f = static_cast<float>(estimate(w.line, s.sx, s.sy));
  open_list open = open_start(f);
  open_push(open, {std::bit_cast<uint32_t>(f), 0.0f, static_cast<int16_t>(s.sx),
                   static_cast<int16_t>(s.sy)});
  // A search over a large map takes seconds: a stop request (the program is
  // to end) finds no route, looked at every few thousand cells.
  for (uint32_t pops = 1; open.size > 0; ++pops) {
    if (pops % 4096 == 0 && core_stop_requested()) return -1;
    const entry cur = open_pop(open);
    const int32_t node = node_of(w.stride, cur.x, cur.y);
    w.grid[node].state = state_closed;
    int32_t goal = expand(s, w, open, cur, node);
    if (goal >= 0) return goal;
  }
  return -1;
}

int32_t parent_of(const search& s, int32_t node) {
  return node - s.offsets[s.grid[node].from];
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
    const tile& t = s.grid[i];
    double factor = neighbours[t.from].factor * step_scale;
    prec& p = path[--k];
    const node_cell c = cell_of(s, t);
    p.x = static_cast<int16_t>(c.x);
    p.y = static_cast<int16_t>(c.y);
    p.cost = static_cast<float>(cost_of(t) * factor);
    p.base_cost = static_cast<float>(base_cost_of(t) * factor);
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

void keep_path_grid(bool on) {
  kept.keep_common = on;
  for (kept_common& c : kept.common) c.valid = false;
}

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
