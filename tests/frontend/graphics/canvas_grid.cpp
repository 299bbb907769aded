/*
 * Turns text grids into heap sprites and back, so that tests can write and compare small pictures
 * as strings. Both directions go through one pair of cell functions, which undo each other for
 * indexes 0 to 35. A test_canvas takes a new sprite when built and deletes it when it goes.
 */
#include "canvas_grid.h"

#include <cstring>

namespace {

uint8_t cell_value(char c) {
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 10);
  // Any other character gives 0, including '0' and '?', so a printed '?' does not read back.
  return 0;
}

char cell_char(uint8_t v) {
  if (v == 0) return '.';
  if (v <= 9) return static_cast<char>('0' + v);
  if (v <= 35) return static_cast<char>('A' + v - 10);
  return '?';
}

}  // namespace

ptypspr grid_sprite(const std::vector<std::string>& rows) {
  int32_t h = static_cast<int32_t>(rows.size());
  // The first row sets the width for all; an empty list never reaches rows[0].
  int32_t w = h ? static_cast<int32_t>(rows[0].size()) : 0;
  ptypspr spr = sprite_new(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) spr->pixels[y * w + x] = cell_value(rows[y][x]);
  return spr;
}

std::string grid_text(const typspr& spr) {
  std::string out;
  for (int32_t y = 0; y < spr.height; ++y) {
    if (y) out += '\n';
    for (int32_t x = 0; x < spr.width; ++x) out += cell_char(spr.pixels[y * spr.width + x]);
  }
  return out;
}

std::string grid_join(const std::vector<std::string>& rows) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) out += '\n';
    out += rows[i];
  }
  return out;
}

test_canvas::test_canvas(int32_t w, int32_t h, uint8_t fill) : spr(sprite_new(w, h)) {
  std::memset(spr->pixels, fill, static_cast<size_t>(w) * h);
}

test_canvas::test_canvas(const std::vector<std::string>& rows) : spr(grid_sprite(rows)) {}

test_canvas::~test_canvas() { sprite_delete(spr); }
