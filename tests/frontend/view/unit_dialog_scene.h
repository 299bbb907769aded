// Scenes for the transfer, gallery and build dialog painters: the frame
// scene's screen, flat pictures and one-pixel font, plus unit types with
// graphics entries whose pictures are single colours, and colour tables that
// show whose colours a picture took.
#pragma once

#include <cstdint>
#include <string>

#include "frame_fixture.h"

struct typeunitsdb;
struct typunits;

// Colour c of a picture drawn in the neutral colours shows as c + 80, in
// player 0's as c + 40 and in player 1's as c + 60.
constexpr uint8_t neutral_ink(uint8_t c) { return static_cast<uint8_t>(c + 80); }
constexpr uint8_t player_ink(int32_t p, uint8_t c) { return static_cast<uint8_t>(c + 40 + 20 * p); }

struct UnitDialogScene : FrameScene {
  void SetUp() override;
  void TearDown() override;
  // Graphics entry i titled title: its icon a 1 x 1 picture of colour icon
  // with its hot spot on it, its large picture (pic_f) 5 x 5 of colour
  // icon + 1 and its map frame 0 a 4 x 4 picture of colour icon + 2 with
  // the hot spot (hot, hot).
  typeunitsdb& gfx(int32_t i, const std::string& title, uint8_t icon, int32_t hot = 1);
  // A unit type of size 1 or 2 with type flags and base cost; its index.
  int32_t add_type(uint32_t flags, uint8_t size = 1, int16_t cost = 10);
  // A unit of type on the map, owned by player 0, in its own domain.
  int32_t put(int32_t type, int32_t x, int32_t y, int32_t gfx = -1);
  typunits& unit(int32_t id);
};
