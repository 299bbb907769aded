#include "core/rules/deployment.h"

#include <algorithm>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_table.h"
#include "core/rules/landing.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"
#include "core/rules/resource_map.h"
#include "foundation/text/compare.h"

namespace {

constexpr const char* tag = "Units";

// A square spiral walked one cell at a time east, south, west and north, in
// sides of 3, 3, 4, 4, 5, 5, ... cells.
struct spiral {
  int32_t x = 0, y = 0;
  int32_t direction = 0;  // 0 east, 1 south, 2 west, 3 north
  int32_t segment = 2;
  int32_t steps = 0;
};

// Cell offsets of the spiral's four directions.
constexpr int32_t spiral_dx[] = {1, 0, -1, 0};
constexpr int32_t spiral_dy[] = {0, 1, 0, -1};

void advance(spiral& s) {
  s.x += spiral_dx[s.direction];
  s.y += spiral_dy[s.direction];
  if (++s.steps <= s.segment) return;
  s.steps = 0;
  ++s.direction;
  if (s.direction == 2) ++s.segment;
  if (s.direction > 3) {
    s.direction = 0;
    ++s.segment;
  }
}

// Advances after which the spiral round a cell of the map has passed every
// cell of the map: by then it covers a square of side 2 * (width or height)
// + 6 round its start, more than the map seen from any of its cells.
int64_t spiral_bound() {
  int64_t r = std::max(game.map_width, game.map_height);
  return 4 * (r + 3) * (r + 3);
}

bool sea_cell(int32_t x, int32_t y) {
  uint8_t t = Terrain(x, y);
  return t == terrain_water || t == terrain_coast;
}

void place_platforms(int32_t p, int32_t lx, int32_t ly) {
  for (int32_t dx = -3; dx <= 3; ++dx)
    for (int32_t dy = -2; dy <= 3; ++dy)
      if (sea_cell(lx + dx, ly + dy))
        DeployUnit("plat", p, lx + dx, ly + dy, in_rect(dx, dy, -1, 0, 2, 1) ? 1 : 0);
}

void place_base(int32_t p, int32_t lx, int32_t ly) {
  DeployUnit("bigplate", p, lx, ly, 1);
  int32_t m = DeployUnit("mining", p, lx, ly, 0);
  if (m >= 0) {
    game.units[m]->res.resv[res_fuel - 1] = 2;
    std::vector<int32_t>& sel = game.players[p].selection;
    if (sel.empty()) sel.push_back(m);
    sel[0] = m;
    game.players[p].selection_count = static_cast<int32_t>(sel.size());
  }
  DeployUnit("smlplate", p, lx - 1, ly + 1, 1);
  int32_t g = DeployUnit("powergen", p, lx - 1, ly + 1, 0);
  if (g >= 0) game.units[g]->res.resv[res_power - 1] = 1;
  if (game.rules.start_with_radar) {
    DeployUnit("smlplate", p, lx - 1, ly, 1);
    DeployUnit("radar", p, lx - 1, ly, 0);
  }
}

void load_cargo(typunits& u, int16_t cargo) {
  for (int32_t r : {res_materials, res_fuel, res_gold})
    if (u.res.cap[r - 1] != 0) u.res.stock[r - 1] = cargo;
}

// An empty sea cell on the map takes a platform (entered into the cells);
// false when it cannot.
bool platform_for_purchase(int32_t p, int32_t x, int32_t y) {
  const aunu* list = CellList(x, y);
  if (!list || !list->empty() || !sea_cell(x, y)) return false;
  int32_t plat = DeployUnit("plat", p, x, y, 0);
  if (plat < 0) return false;
  AddToCells(plat);
  return true;
}

// Places one purchased unit at the first spiral cell that takes it.
void place_purchase(int32_t p, const buytyp& entry, int32_t type, spiral& s) {
  const spiral start = s;
  const int64_t bound = spiral_bound();
  for (int64_t advances = 0;;) {
    if (TestPasUnb(s.x, s.y, type, -1)) {
      int32_t id = DeployUnit(kv_view(entry.unit_type_name), p, s.x, s.y, 0);
      if (id < 0) return;
      AddToCells(id);
      load_cargo(*game.units[id], entry.cargo);
      return;
    }
    if (platform_for_purchase(p, s.x, s.y)) continue;
    if (++advances > bound) {
      s = start;
      return;
    }
    advance(s);
  }
}

void place_purchases(int32_t p, int32_t lx, int32_t ly) {
  const plrtyp& pl = game.players[p];
  spiral s{lx - 1, ly - 1};
  int32_t count = std::clamp(pl.purchase_count, 0, purchase_max);
  for (int32_t i = 0; i < count; ++i) {
    const buytyp& entry = pl.purchase_list[i];
    int32_t type = FindUnitType(kv_view(entry.unit_type_name));
    if (type >= 0) place_purchase(p, entry, type, s);
  }
}

void deploy(int32_t p, bool test_only) {
  if (!PlayerInGame(p)) return;
  int32_t lx = game.players[p].landing_cell_x, ly = game.players[p].landing_cell_y;
  int32_t reason = landing_fits;
  if (!TestLanding(lx - 1, ly - 1, lx + 1, ly + 1, p, reason, true) || test_only) return;
  place_platforms(p, lx, ly);
  if (!game.rules.build_base) place_base(p, lx, ly);
  RebuildCellLists();
  place_purchases(p, lx, ly);
  place_deposit(lx, ly, true);
  survey_around(p, lx, ly);
  RebuildCellLists();
  refresh_domains();
}

}  // namespace

void DeployPlayer(int32_t player, bool test_only) {
  kv_guard_void(tag, "DeployPlayer", [&] { deploy(player, test_only); });
}

int32_t DeployUnit(std::string_view type_name, int32_t player, int32_t x, int32_t y,
                   uint8_t flag4) {
  return kv_guard(tag, "DeployUnit", -1, [&] {
    const typunitsdb* t = TypeRecord(FindUnitType(type_name));
    if (!t || !footprint_on_map(x, y, t->size)) return -1;
    int32_t id = CreateUnit(type_name, x, y, player, true);
    if (id < 0) return -1;
    game.units[id]->working = 1;
    game.units[id]->flag4_copy = flag4;
    return id;
  });
}
