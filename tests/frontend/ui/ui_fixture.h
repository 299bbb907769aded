// A headless stage for the widget tests: the spine's input handlers
// installed, small solid pictures for every GUI strip frame and frame
// picture, the core's game record, whose state and page the test sets, and
// recording stand-ins for sounds, core commands and the clipboard.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/sprites.h"

// Sounds as "snd N", commands as "cmd code a b c d", in order.
extern std::vector<std::string> ui_calls;
extern std::string clipboard;
extern int32_t page_now;
extern gametyp& stage_game;  // the core's own: its rules read what the stage sets

// The language table holds "<key>" for each of the keys, sorted as a load
// leaves it (every other key shows itself); each test starts with it empty.
void bracket_keys(std::initializer_list<const char*> keys);

// In the asset store's records: strip s, frame f is a 10 x 8 picture of
// colour 10 * s + f + 1 (16 frames a strip); frame picture i is 20 x 6 of
// colour i + 1, except knobs (odd i) 4 x 4.
constexpr int32_t strip_w = 10, strip_h = 8, strip_frames = 16;

struct UiTest : ::testing::Test {
  ptypspr canvas = nullptr;
  void SetUp() override;
  void TearDown() override;
  void event(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags);
  void press(int32_t x, int32_t y, uint32_t flags = 0x200);
  void release(int32_t x, int32_t y, uint32_t flags = 0);
  void click(int32_t x, int32_t y) { press(x, y); release(x, y); }
  void key(int32_t k, uint32_t flags = 0);
  uint8_t pixel(int32_t x, int32_t y) const { return canvas->pixels[y * canvas->width + x]; }
  void clear_canvas();
  // Core commands are recorded from here on (a core fixture's set-up puts
  // the real dispatcher back).
  static void record_commands();
};
