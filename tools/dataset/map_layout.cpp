/*
 * Generates terrain from seeded noise: heights at the cell corners are cut into deep, shallow and
 * land, and rock is set per cell. Landing spots are then gathered, the ground round them is
 * raised, and landing_sites recounts on the changed terrain, throwing if too few remain. Corners
 * have one more row and column than cells, so the two arrays use different strides.
 */
#include "tools/dataset/map_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/dataset/noise.h"

namespace {

constexpr double deep_level = 0.40;
constexpr double sea_level = 0.49;
constexpr double rock_level = 0.66;

// Terrain height in [0, 1] at a corner; the shape decides where the land is.
double height_at(const map_shape& s, double x, double y) {
  const double n = fractal_noise(x, y, 24.0, 5, s.seed, 0);
  const double w = s.width, h = s.height;
  // The constants add up to 0.50, so noise of 0.5 lies just above sea_level and about half the
  // range becomes land.
  if (s.shape == "islands") return 0.18 + 0.95 * (fractal_noise(x, y, 12.0, 4, s.seed, 0) - 0.5) + 0.32;
  if (s.shape == "continent") {
    // The rim term is 1 in the middle and negative in the map's corners. With noise 0.5 a map
    // corner gets about 0.31, deep water, and the lake's centre about 0.398, just under
    // deep_level.
    const double dx = (x - 0.5 * w) / (0.55 * w), dy = (y - 0.5 * h) / (0.55 * h);
    const double rim = 1.0 - std::sqrt(dx * dx + dy * dy);
    const double lx = (x - 0.42 * w) / (0.16 * w), ly = (y - 0.55 * h) / (0.13 * h);
    const double lake = std::exp(-(lx * lx + ly * ly));
    return 0.62 * n + 0.42 * rim + 0.12 - 0.38 * lake;
  }
  if (s.shape == "strait") {
    // The channel swings 0.12 of the width to either side. With noise 0.5 its middle gets 0.355,
    // deep, and from 0.16 of the width away 0.675, land.
    const double centre = 0.5 * w + 0.12 * w * std::sin(y * 6.2831853 / h * 1.5 + 0.7);
    const double side = std::min(1.0, std::fabs(x - centre) / (0.16 * w));
    return 0.75 * n + 0.32 * side - 0.02;
  }
  throw std::runtime_error("unknown map shape " + s.shape);
}

// Ridges for the rocks: high where the noise folds over.
double ridge_at(const map_shape& s, double x, double y) {
  // Noise of 0.5 gives 1, while 0.45 or 0.55 gives 0.9, so the rock test in make_layout keeps only
  // thin bands.
  return 1.0 - 2.0 * std::fabs(fractal_noise(x, y, 16.0, 3, s.seed ^ 0x5EEDu, 0) - 0.5);
}

// Limits belong to the upper level: exactly 0.40 is shallow, exactly 0.49 is land.
uint8_t level_of(double h) { return h < deep_level ? level_deep : h < sea_level ? level_shallow : level_land; }

double distance(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  return std::sqrt(double(ax - bx) * (ax - bx) + double(ay - by) * (ay - by));
}

// An empty list passes, and so does a site at exactly distance d.
bool far_from_all(const std::vector<std::pair<int32_t, int32_t>>& sites, int32_t x, int32_t y, double d) {
  for (const auto& [sx, sy] : sites)
    if (distance(sx, sy, x, y) < d) return false;
  return true;
}

// Tests a square of 2r + 1 cells a side; a square reaching over the map's edge fails.
bool block_is_land(const map_layout& m, int32_t x, int32_t y, int32_t r) {
  for (int32_t dy = -r; dy <= r; ++dy)
    for (int32_t dx = -r; dx <= r; ++dx) {
      const int32_t cx = x + dx, cy = y + dy;
      if (cx < 0 || cy < 0 || cx >= m.width || cy >= m.height || !m.plain_land(cx, cy)) return false;
    }
  return true;
}

// Raises land round a site: a land disk, a shallow rim, no rock.
void force_site(map_layout& m, int32_t x, int32_t y) {
  for (int32_t cy = std::max(0, y - 6); cy <= std::min(m.height, y + 7); ++cy)
    for (int32_t cx = std::max(0, x - 6); cx <= std::min(m.width, x + 7); ++cx) {
      const double d = distance(cx, cy, x, y);
      uint8_t& c = m.corners[cx + cy * (m.width + 1)];
      // A 3 by 3 block of cells reaches corners up to (2, 2) away, distance 2.83, so this disk
      // covers the block landing_sites looks for. The rim takes the maximum and never lowers a
      // corner, so a later site cannot spoil an earlier one.
      if (d <= 3.6) c = level_land;
      else if (d <= 5.2) c = std::max(c, level_shallow);
    }
  for (int32_t cy = std::max(0, y - 3); cy <= std::min(m.height - 1, y + 3); ++cy)
    for (int32_t cx = std::max(0, x - 3); cx <= std::min(m.width - 1, x + 3); ++cx)
      m.rock[cx + cy * m.width] = 0;
}

// Lattice spots spread over the map, used where the terrain itself offers no
// landing.
std::vector<std::pair<int32_t, int32_t>> spare_spots(const map_layout& m) {
  std::vector<std::pair<int32_t, int32_t>> spots;
  const int32_t step = 22;
  for (int32_t y = 12; y + 6 < m.height; y += step)
    for (int32_t x = 12; x + 6 < m.width; x += step) spots.emplace_back(x, y);
  return spots;
}

}  // namespace

bool map_layout::plain_land(int32_t x, int32_t y) const {
  return corner(x, y) == level_land && corner(x + 1, y) == level_land && corner(x, y + 1) == level_land &&
         corner(x + 1, y + 1) == level_land && !is_rock(x, y);
}

// Greedy scan row by row, so the order decides which sites are kept. The computer's landing goes
// first and the others keep their distance from it.
std::vector<std::pair<int32_t, int32_t>> landing_sites(const map_layout& m) {
  std::vector<std::pair<int32_t, int32_t>> sites;
  if (block_is_land(m, computer_landing_x, computer_landing_y, 1))
    sites.emplace_back(computer_landing_x, computer_landing_y);
  for (int32_t y = 1; y + 1 < m.height; ++y)
    for (int32_t x = 1; x + 1 < m.width; ++x)
      if (block_is_land(m, x, y, 1) && far_from_all(sites, x, y, landing_distance)) sites.emplace_back(x, y);
  return sites;
}

map_layout make_layout(const map_shape& s) {
  map_layout m;
  m.width = s.width;
  m.height = s.height;
  m.corners.resize(static_cast<size_t>(s.width + 1) * (s.height + 1));
  m.rock.assign(static_cast<size_t>(s.width) * s.height, 0);
  for (int32_t y = 0; y <= s.height; ++y)
    for (int32_t x = 0; x <= s.width; ++x) m.corners[x + y * (s.width + 1)] = level_of(height_at(s, x, y));
  // A ridge above 0.9 puts the height limit between 0.54 and 0.552, still over sea_level at the
  // cell's centre.
  for (int32_t y = 0; y < s.height; ++y)
    for (int32_t x = 0; x < s.width; ++x)
      m.rock[x + y * s.width] = height_at(s, x + 0.5, y + 0.5) > rock_level - 0.12 * ridge_at(s, x + 0.5, y + 0.5) &&
                                ridge_at(s, x + 0.5, y + 0.5) > 0.9;
  // Sites on the terrain as it came, with room round them; the lattice
  // fills up what is missing.
  std::vector<std::pair<int32_t, int32_t>> chosen = {{computer_landing_x, computer_landing_y}};
  // Stricter than landing_sites: 5 by 5 cells and one more cell of distance.
  for (int32_t y = 3; y + 3 < s.height; ++y)
    for (int32_t x = 3; x + 3 < s.width; ++x)
      if (block_is_land(m, x, y, 2) && far_from_all(chosen, x, y, landing_distance + 1)) chosen.emplace_back(x, y);
  // Spares stop at two over the need. The recount may settle on other cells than the chosen ones,
  // so the totals can differ.
  for (const auto& [x, y] : spare_spots(m))
    if (chosen.size() < landing_sites_needed + 2 && far_from_all(chosen, x, y, landing_distance + 1))
      chosen.emplace_back(x, y);
  for (const auto& [x, y] : chosen) force_site(m, x, y);
  if (landing_sites(m).size() < landing_sites_needed || !block_is_land(m, computer_landing_x, computer_landing_y, 1))
    throw std::runtime_error("map of shape " + s.shape + " has too few landing sites");
  return m;
}
