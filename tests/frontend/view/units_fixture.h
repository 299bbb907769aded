// Scenes for the units layer's tests: a map of 4-pixel cells shown whole at
// zoom 1 in a field at the canvas corner, owners whose colour tables add 10
// (player 0) or 20 (player 1) to a pixel, and graphics entries made of flat
// frames so that every picture can be written as a grid of letters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frontend/graphics/sprites.h"
#include "frontend/graphics/unit_graphics.h"
#include "view_fixture.h"

struct flat_frame {
  int32_t w, h, hot_x, hot_y;
  uint8_t value;
};

struct UnitsScene : ViewTest {
  typspr canvas;
  void SetUp() override;
  void TearDown() override;
  // Map w x h cells of tile pixels, a field and canvas of the whole map.
  void make_scene(int32_t w, int32_t h, int32_t tile = 4);
  // A graphics entry at index gfx with these map frames (and shadows).
  typeunitsdb& add_gfx(int32_t gfx, const std::vector<flat_frame>& frames, const std::vector<flat_frame>& shadows = {});
  // A unit type of flags and layer; its index.
  int32_t add_type(uint32_t flags, uint8_t layer, uint8_t size);
  // A unit on the map of that type and graphics entry, facing 0.
  int32_t put_unit(int32_t owner, int32_t x, int32_t y, int32_t type, int32_t gfx, uint8_t layer);
  // The canvas as rows of letters; pixels not in the legend show as '?'.
  std::vector<std::string> picture(const std::map<uint8_t, char>& legend) const;
};
