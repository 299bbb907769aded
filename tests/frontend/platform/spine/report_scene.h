// Scenes for the handover and reports tests: the core's own records (a small
// land map, players and unit types made by the core fixture, units made by
// the core), every room's procedures as the program installs them, an
// 800 x 600 screen, unit icons of one colour per type, and a font that draws
// each byte as one column of its bits under a marker pixel, so that every
// text drawn can be read back from the canvas.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/sprites.h"

constexpr int32_t scene_w = 800, scene_h = 600;
// Icons are 30 x 30 with their hot spot in the middle, type t in colour
// icon_colour + t.
constexpr uint8_t icon_colour = 120;

struct ReportScene : ::testing::Test {
  typspr screen;
  void SetUp() override;
  void TearDown() override;
  // A fresh screen of colour 0.
  void clear_screen();
  // A unit type with its icons; flags are type-flag numbers.
  int32_t add_type(const std::string& name, int16_t cost, std::vector<int> flags = {}, uint8_t movement_class = 0);
  // A unit made by the core, bound to its type's icons.
  int32_t unit(const std::string& type, int32_t x, int32_t y, int32_t owner);
  plrtyp& player(int32_t p) { return game.players[static_cast<size_t>(p)]; }
  uint8_t at(int32_t x, int32_t y) const { return screen.pixels[static_cast<size_t>(y) * screen.width + x]; }
  // Pixels of colour c in the box (corners included).
  int32_t count(uint8_t c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  // The text a GuiText call at (x, y) drew in ink colour ink; empty when none.
  std::string text_at(int32_t x, int32_t y, uint8_t ink) const;
  // Every text line of ink colour ink in the box, top to bottom, each line's
  // texts left to right.
  std::vector<std::string> texts_in(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t ink) const;
};
