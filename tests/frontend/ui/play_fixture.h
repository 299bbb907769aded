// A stage for the key handlers and the button actions: the core's own
// records (game, menus, sysrec) on an 8 x 8 land map with two players and
// two unit types, reached by the handlers through the ui hooks, with the
// commands and sounds recorded by the widget stage (ui_calls).
#pragma once

#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui_fixture.h"

using Calls = std::vector<std::string>;

struct PlayTest : UiTest {
  int32_t tank = 0, depot = 0;  // a vehicle type and a structure type (flag 0)
  temp_dir dir;                 // holds the log
  void SetUp() override;
  void TearDown() override;
  // Game state and dialog (or frame menu outside play).
  void stage(int32_t state, int32_t page);
  void press(int32_t key, uint32_t flags = 0);
  void release(int32_t key, uint32_t flags = 0);
  // The recorded calls since the last take, then forgotten.
  Calls take();
  // The log written so far.
  std::string log_text() const;
  // A unit of the type for the player, selected first when select is set.
  int32_t unit(int32_t type, int32_t x, int32_t y, int32_t player, bool select = false);
};
