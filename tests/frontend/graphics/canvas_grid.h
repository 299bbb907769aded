// Small pictures written as text grids: '.' is index 0, '1'..'9' are 1..9
// and 'A'..'Z' are 10..35; other indices print as '?'. Rows are joined by
// '\n' without a final one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/graphics/sprites.h"

// A heap sprite holding the grid's pixels (rows of equal length).
ptypspr grid_sprite(const std::vector<std::string>& rows);
// The sprite's pixels as a grid.
std::string grid_text(const typspr& spr);
// The rows joined as grid_text writes them.
std::string grid_join(const std::vector<std::string>& rows);
// An owning canvas for a test: freed when the object goes.
struct test_canvas {
  ptypspr spr;
  test_canvas(int32_t w, int32_t h, uint8_t fill = 0);
  explicit test_canvas(const std::vector<std::string>& rows);
  ~test_canvas();
  test_canvas(const test_canvas&) = delete;
  test_canvas& operator=(const test_canvas&) = delete;
  uint8_t at(int32_t x, int32_t y) const { return spr->pixels[y * spr->width + x]; }
  std::string text() const { return grid_text(*spr); }
  operator ptypspr() const { return spr; }
};
