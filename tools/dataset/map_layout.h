// The shape of a generated map: a level for every cell corner (0 deep
// water, 1 shallow water, 2 land), the rock cells, and the landing sites the
// generator guarantees.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr uint8_t level_deep = 0;
constexpr uint8_t level_shallow = 1;
constexpr uint8_t level_land = 2;

// Landing sites every map must offer: 20 players, centres 20 cells apart,
// and one at the built-in computer player's cell.
constexpr int landing_sites_needed = 20;
constexpr double landing_distance = 20.0;
constexpr int computer_landing_x = 100;
constexpr int computer_landing_y = 100;

struct map_shape {
  int32_t width = 0;
  int32_t height = 0;
  uint32_t seed = 0;
  std::string shape;  // "continent", "strait" or "islands"
};

struct map_layout {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> corners;  // (width + 1) x (height + 1) levels, row by row
  std::vector<uint8_t> rock;     // width x height, 1 = rock
  uint8_t corner(int32_t x, int32_t y) const { return corners[x + y * (width + 1)]; }
  bool is_rock(int32_t x, int32_t y) const { return rock[x + y * width] != 0; }
  // Every corner of the cell is land and it is no rock.
  bool plain_land(int32_t x, int32_t y) const;
};

// Builds the layout of a map. Throws std::runtime_error for an unknown shape
// or when the landing sites cannot be placed.
map_layout make_layout(const map_shape& s);

// Cells (x, y) whose 3 x 3 block is plain land, picked row by row with each
// centre at least landing_distance from the ones before, the computer
// player's cell first when it qualifies.
std::vector<std::pair<int32_t, int32_t>> landing_sites(const map_layout& m);
