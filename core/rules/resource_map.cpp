#include "core/rules/resource_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/stop_request.h"
#include "foundation/text/random.h"
#include "foundation/text/rounding.h"

namespace {

constexpr const char* tag = "Resman";

// Uses of an amount: the landing block, a cluster's centre, its ring.
constexpr int use_landing = 0;
constexpr int use_centre = 1;
constexpr int use_ring = 2;

struct amount_range {
  int32_t lowest;
  int32_t highest;
};

// [type 1..3][richness 0..2][use 0..2]; type 0 holds nothing.
constexpr amount_range ranges[4][3][3] = {
    {{{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
    {{{10, 10}, {8, 12}, {0, 3}}, {{12, 12}, {13, 16}, {1, 5}}, {{14, 14}, {16, 16}, {1, 5}}},
    {{{7, 7}, {8, 12}, {1, 2}}, {{8, 8}, {12, 16}, {2, 3}}, {{9, 9}, {16, 16}, {2, 4}}},
    {{{0, 0}, {5, 9}, {0, 0}}, {{0, 0}, {8, 12}, {0, 0}}, {{1, 1}, {12, 16}, {0, 1}}},
};
// Spacing between deposits of one type, [type][richness].
constexpr int32_t spacings[4][3] = {{0, 0, 0}, {8, 6, 4}, {8, 6, 4}, {12, 10, 8}};

constexpr int32_t spot_tries = 60;
// Cells of the 12544 = 112 x 112 map for which the deposit count is given.
constexpr double reference_area = 12544.0;
// Candidates drawn per deposit, as a multiple of the spots of a kind. Even
// with one usable spot the 61 acceptable draws take 61 times the spots on
// average; missing them within 200 times has odds below 1e-30. Maps with no
// usable spot at all are found before the search.
constexpr int64_t candidate_factor = 200;

int32_t richness(int32_t type) {
  return std::clamp(game.rules.deposit_richness[type], 0, 2);
}

int32_t random_amount(int32_t type, int use) {
  const amount_range& r = ranges[type][richness(type)][use];
  return r.lowest + random_below(r.highest - r.lowest + 1);
}

resrec& cell(int32_t x, int32_t y) {
  return game.resources.at(static_cast<size_t>(x) + static_cast<size_t>(y) * game.map_width);
}

void set_cell(int32_t x, int32_t y, int use) {
  if (!OnMap(x, y)) return;
  resrec& c = cell(x, y);
  int32_t old = c.resource_type;
  int32_t type = res_type_at(x, y);
  c.resource_type = static_cast<uint8_t>(type);
  int32_t v = random_amount(type, use);
  if (use != use_landing && old != 0) v = round_even32((v + c.amount_minus_one + 1) / 2.0);
  if (v < 1)
    c.resource_type = 0;
  else
    c.amount_minus_one = static_cast<uint8_t>(v - 1);
}

void place_cluster(int32_t x, int32_t y) {
  if (!OnMap(x, y)) return;
  set_cell(x, y, use_centre);
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) set_cell(x + dx, y + dy, use_ring);
}

void place_landing_block(int32_t x, int32_t y) {
  if (!OnMap(x, y)) return;
  for (int32_t i = 0; i <= 1; ++i)
    for (int32_t j = 0; j <= 1; ++j)
      if (res_type_at(x + i, y + j) == res_materials) {
        place_cluster(x + i, y + j);
        break;
      }
  for (int32_t i = 0; i <= 1; ++i)
    for (int32_t j = 0; j <= 1; ++j) set_cell(x + i, y + j, use_landing);
}

// The cell offset of a type's pattern within a 2 x 2 block.
int32_t pattern_dx(int32_t type) { return type == res_materials ? 1 : 0; }
int32_t pattern_dy(int32_t type) { return type == res_fuel ? 0 : 1; }

// A spot on the map with no blocked cell in the 3 x 3 square around it.
bool spot_clear(int32_t x, int32_t y) {
  if (!OnMap(x, y)) return false;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if (OnMap(x + dx, y + dy) && Terrain(x + dx, y + dy) == terrain_blocked) return false;
  return true;
}

// A deposit of 8 or more of the same pattern within r steps of two cells.
bool deposit_near(int32_t x, int32_t y, int32_t r) {
  for (int32_t dx = -r; dx <= r; ++dx)
    for (int32_t dy = -r; dy <= r; ++dy) {
      int32_t cx = x + 2 * dx, cy = y + 2 * dy;
      if (OnMap(cx, cy) && cell(cx, cy).amount_minus_one > 6) return true;
    }
  return false;
}

// Whether some spot a type can be drawn at passes the terrain test; without
// one a search for that type could never end.
bool any_clear_spot(int32_t type) {
  for (int32_t i = 0; i < game.map_width / 2; ++i)
    for (int32_t j = 0; j < game.map_height / 2; ++j)
      if (spot_clear(2 * i + pattern_dx(type), 2 * j + pattern_dy(type))) return true;
  return false;
}

// Draws spots until one passes the terrain test and, while tries last, the
// spacing test. False when max_candidates draws found none.
bool find_spot(int32_t type, int64_t max_candidates, int32_t& x, int32_t& y) {
  int32_t tries = spot_tries;
  for (int64_t n = 0; n < max_candidates && !core_stop_requested(); ++n) {
    x = random_below(game.map_width / 2) * 2 + pattern_dx(type);
    y = random_below(game.map_height / 2) * 2 + pattern_dy(type);
    if (!spot_clear(x, y)) continue;
    int32_t r = spacings[type][richness(type)];
    if (tries < 20) r /= 2;
    if (tries < 10) r /= 2;
    if (r == 0) r = 1;
    bool refused = tries > 0 && deposit_near(x, y, r);
    --tries;
    if (!refused) return true;
  }
  return false;
}

void lay_all_deposits() {
  clear_resources();
  int64_t n = round_even(static_cast<double>(game.map_width) * game.map_height / reference_area *
                         game.rules.deposit_amount);
  std::array<int64_t, 4> left{};
  left[res_fuel] = round_even(n * 0.4);
  left[res_gold] = round_even(n * 0.15);
  left[res_materials] = n - left[res_fuel] - left[res_gold];
  for (int32_t k = 1; k <= 3; ++k)
    if (!any_clear_spot(k)) left[k] = 0;
  int64_t max_candidates =
      candidate_factor * (static_cast<int64_t>(game.map_width / 2) * (game.map_height / 2)) +
      spot_tries + 1;
  // A large map takes long: a stop request ends the laying where it stands.
  for (int64_t pass = 1; pass <= n && !core_stop_requested(); ++pass) {
    if (left[1] <= 0 && left[2] <= 0 && left[3] <= 0) break;
    for (int32_t k = 1; k <= 3; ++k) {
      if (left[k] <= 0) continue;
      int32_t x = 0, y = 0;
      if (!find_spot(k, max_candidates, x, y)) {
        left[k] = 0;
        continue;
      }
      --left[k];
      place_cluster(x, y);
    }
  }
}

}  // namespace

void clear_resources() {
  kv_guard_void(tag, "clear_resources", [] {
    int64_t cells = std::max<int64_t>(0, static_cast<int64_t>(game.map_width)) *
                    std::max<int64_t>(0, static_cast<int64_t>(game.map_height));
    game.resources.assign(static_cast<size_t>(cells), resrec{});
  });
}

void set_initial_resources() { kv_guard_void(tag, "set_initial_resources", lay_all_deposits); }

void place_deposit(int32_t x, int32_t y, bool landing) {
  kv_guard_void(tag, "place_deposit", [&] {
    if (landing)
      place_landing_block(x, y);
    else
      place_cluster(x, y);
  });
}

int32_t res_type_at(int32_t x, int32_t y) {
  return kv_guard(tag, "res_type_at", 0, [&] {
    bool odd_x = (x & 1) != 0, odd_y = (y & 1) != 0;
    if (!odd_x) return odd_y ? res_gold : res_fuel;
    return odd_y ? res_materials : 0;
  });
}

int32_t res_amount_byte_at(int32_t x, int32_t y) {
  return kv_guard(tag, "res_amount_byte_at", 0, [&] {
    return OnMap(x, y) ? static_cast<int32_t>(cell(x, y).amount_minus_one) : 0;
  });
}

void survey_around(int32_t player, int32_t x, int32_t y) {
  kv_guard_void(tag, "survey_around", [&] {
    if (player < 0 || player >= game.player_count || player >= max_players) return;
    std::vector<uint8_t>& map = game.players[player].survey_map;
    for (int32_t dx = -1; dx <= 1; ++dx)
      for (int32_t dy = -1; dy <= 1; ++dy) {
        int32_t cx = x + dx, cy = y + dy;
        if (!OnMap(cx, cy)) continue;
        size_t i = static_cast<size_t>(cx) + static_cast<size_t>(cy) * game.map_width;
        if (i < map.size()) map[i] = 1;
      }
  });
}
