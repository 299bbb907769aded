/*
 * Keeps the per-cell unit lists in step with the unit table and answers terrain and direction
 * questions. AddToCells and the two removal functions reach a cell through CellList, which gives
 * null for a cell without a list, so parts beyond the map edge are skipped. SortCell restores the
 * order after a change. RebuildCellLists makes the whole grid from the unit table, and must run
 * before units can be entered, since AddToCells never creates lists.
 */
#include "core/model/cell_lists.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"

namespace {

// Sort rank of a live unit: mobile units (0..7) before structures (8..15),
// higher layers first; a layer beyond the highest sorts last in its group.
int rank(const typunits& u) {
  // The top layer ranks 0 and the one below it 1; for structures these become 8 and 9.
  int layer_rank = u.layer <= unit_layer_max ? unit_layer_max - u.layer : unit_layer_max + 1;
  return (TestProp(&u, flag_structure) ? 8 : 0) + layer_rank;
}

bool covers_2x2(const typunits& u) {
  // A one-cell unit with a 2x2 footprint covers the site only while it builds, clears or has a
  // finished job there.
  return u.size == 2 || (u.footprint_size == 2 && (u.building || u.job_done || u.clearing));
}

void append(int32_t x, int32_t y, uint8_t part, int32_t id) {
  if (aunu* list = CellList(x, y)) list->push_back(unutyp{part, id});
}

void remove_entry(int32_t x, int32_t y, int32_t id) {
  aunu* list = CellList(x, y);
  if (!list) return;
  auto it =
      std::find_if(list->begin(), list->end(), [&](const unutyp& e) { return e.unit_id == id; });
  // Without a match the list is left alone, not even sorted.
  if (it == list->end()) return;
  list->erase(it);
  SortCell(x, y);
}

// Direction to a cell of the 3x3 block around the start, by the signs.
uint8_t near_direction(int64_t dx, int64_t dy) {
  // Rows go by the sign of dy, columns by the sign of dx: dx = 1, dy = -1 picks row 0, column 2,
  // which is 1, north-east.
  static constexpr std::array<std::array<uint8_t, 3>, 3> table = {{
      {7, 0, 1},  // dy < 0
      {6, 0, 2},  // dy = 0
      {5, 4, 3},  // dy > 0
  }};
  auto sign_index = [](int64_t v) { return v < 0 ? 0 : v == 0 ? 1 : 2; };
  return table[sign_index(dy)][sign_index(dx)];
}

uint8_t terrain_of_cell(std::span<const uint16_t> tiles, std::span<const uint8_t> classes,
                        size_t cell) {
  // Both lookups are bounded: the cell within the tile map, then the tile number within the class
  // list.
  if (cell >= tiles.size()) return terrain_blocked;
  uint16_t tile = tiles[cell];
  if (tile >= classes.size()) return terrain_blocked;
  return classes[tile];
}

}  // namespace

aunu* CellList(int32_t x, int32_t y) {
  if (!OnMap(x, y)) return nullptr;
  auto& grid = game.cell_unit_lists;
  // The grid's own sizes are tested too, because it is empty after FreeCellLists and may not match
  // the map's size until it is rebuilt.
  if (static_cast<size_t>(x) >= grid.size() || static_cast<size_t>(y) >= grid[x].size())
    return nullptr;
  return &grid[x][y];
}

void SortCell(int32_t x, int32_t y) {
  kv_guard_void("Units", "SortCell", [&] {
    aunu* list = CellList(x, y);
    if (!list || list->size() < 2) return;
    // Must come before the sort, since rank dereferences the unit's record.
    std::erase_if(*list, [](const unutyp& e) { return !UnitExists(e.unit_id); });
    std::stable_sort(list->begin(), list->end(), [](const unutyp& a, const unutyp& b) {
      return rank(*game.units[a.unit_id]) < rank(*game.units[b.unit_id]);
    });
  });
}

void AddToCells(int32_t id) {
  kv_guard_void("Units", "AddToCells", [&] {
    if (!UnitOnMap(id)) return;
    const typunits& u = *game.units[id];
    if (!OnMap(u.x, u.y)) return;
    if (covers_2x2(u)) {
      append(u.x, u.y, 1, id);
      append(u.x + 1, u.y, 2, id);
      append(u.x + 1, u.y + 1, 3, id);
      append(u.x, u.y + 1, 4, id);
    } else {
      append(u.x, u.y, 0, id);
    }
    SortCell(u.x, u.y);
  });
}

void RemoveFromCell(int32_t x, int32_t y, int32_t id) {
  kv_guard_void("Units", "RemoveFromCell", [&] { remove_entry(x, y, id); });
}

void RemoveFromCells(int32_t x, int32_t y, int32_t id) {
  kv_guard_void("Units", "RemoveFromCells", [&] {
    if (id < 0) return;
    // Done before the record is looked up, so the entry goes even when the unit's slot is already
    // empty.
    remove_entry(x, y, id);
    const typunits* u =
        static_cast<size_t>(id) < game.units.size() ? game.units[id].get() : nullptr;
    // Tests the footprint alone, unlike covers_2x2, so entries made during a job are still found
    // after its flags have changed.
    if (!u || (u->size != 2 && u->footprint_size != 2)) return;
    static constexpr int32_t around[8][2] = {{1, 0},  {0, 1},   {1, 1},  {-1, 0},
                                             {0, -1}, {-1, -1}, {-1, 1}, {1, -1}};
    // The other parts can lie on any side of (x, y), so all eight neighbours are tried; cells
    // without the unit are unaffected.
    for (const auto& d : around) remove_entry(x + d[0], y + d[1], id);
  });
}

void RebuildCellLists() {
  kv_guard_void("Units", "RebuildCellLists", [] {
    auto& grid = game.cell_unit_lists;
    // A negative size becomes 0; passed to resize it would turn into a huge unsigned number.
    int32_t w = std::max(game.map_width, 0), h = std::max(game.map_height, 0);
    grid.resize(w);
    for (auto& column : grid) {
      column.resize(h);
      for (aunu& list : column) list.clear();
    }
    for (int32_t id = 0; id < game.unit_slot_count; ++id) AddToCells(id);
    // AddToCells sorts only a unit's top-left cell, so this pass orders the other cells of 2x2
    // units.
    for (int32_t x = 0; x < w; ++x)
      for (int32_t y = 0; y < h; ++y) SortCell(x, y);
  });
}

void FreeCellLists() {
  // Swapping with an empty temporary frees the memory, which clear would leave reserved.
  kv_guard_void("Units", "FreeCellLists", [] { unus().swap(game.cell_unit_lists); });
}

uint8_t Terrain(int32_t x, int32_t y) {
  return kv_guard("Units", "Terrain", terrain_off_map, [&]() -> uint8_t {
    if (!OnMap(x, y)) return terrain_off_map;
    // Tiles are stored row by row: on a map 100 wide, cell (3, 2) is index 203.
    return terrain_of_cell(game.tiles, game.terrain,
                           static_cast<size_t>(x) + static_cast<size_t>(y) * game.map_width);
  });
}

// The caller provides room for map_width bytes in classes.
void TerrainRow(int32_t y, uint8_t* classes) {
  const std::span<const uint16_t> tiles = game.tiles;
  const std::span<const uint8_t> kinds = game.terrain;
  const size_t first = static_cast<size_t>(y) * game.map_width;
  const int32_t w = game.map_width;
  for (int32_t x = 0; x < w; ++x) classes[x] = terrain_of_cell(tiles, kinds, first + x);
}

uint8_t Direction(int32_t to_x, int32_t from_x, int32_t to_y, int32_t from_y) {
  // Widened first, so the difference of two extreme coordinates cannot overflow.
  int64_t dx = int64_t{to_x} - from_x, dy = int64_t{to_y} - from_y;
  // Neighbouring cells need the table: for dx = 0, dy = 1 the halving below gives 0 and the result
  // would be 3 instead of 4.
  if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) return near_direction(dx, dy);
  // A straight direction wins when the other distance is less than half of the main one: dx = 1,
  // dy = 4 gives 4 (1 < 2), while dx = 2, dy = 4 gives the diagonal 3. The next lines do the same
  // for the other quadrants.
  if (dx >= 0 && dy >= 0) return dx < dy / 2 ? 4 : dy < dx / 2 ? 2 : 3;
  if (dx < 0 && dy >= 0) return -dx < dy / 2 ? 4 : dy < -dx / 2 ? 6 : 5;
  if (dx < 0) return -dx < -dy / 2 ? 0 : -dy < -dx / 2 ? 6 : 7;
  return dx < -dy / 2 ? 0 : -dy < dx / 2 ? 2 : 1;
}
