// A stage for the pages and screen helpers on the core's own records: a
// small map with players (support/core_fixture.h), the spine's record
// addresses pointed at them, every key its own translation, a screen size the test sets, recorders for
// sounds, numbered commands and page preparations, and plain pictures for
// every strip frame (10 x 8, input box ends 10 wide) and frame picture
// (100 x 6; knobs 4 x 4) so that widgets have their hit boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"

// "snd N", "cmd code a b c d", "prep mode page step", in order.
extern std::vector<std::string> screen_calls;

struct ScreenTest : ::testing::Test {
  void SetUp() override;
  void TearDown() override;
  void screen(int32_t w, int32_t h);
  plrtyp& player(int32_t i) { return game.players[static_cast<size_t>(i)]; }
  // What a left press at the screen point (x, y) reaches on the page in
  // force, released elsewhere so that no button fires: "button U" for a
  // button whose callback is ButtonAction's adapter with action U ("own U"
  // for another callback), "check U" for a check box that toggled ("check U
  // action" when it calls ButtonAction's adapter), "input U" for the input
  // box that took the focus, "arrow U -" / "arrow U +" for a scroll-box
  // arrow, "slider" for a scroll bar that moved; several joined by ", ".
  std::string reached(int32_t x, int32_t y);
};
