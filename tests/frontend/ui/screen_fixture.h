// A stage for the pages and screen helpers on the core's own records: a
// small map with players (support/core_fixture.h), the spine's record
// addresses pointed at them, a screen size the test sets, and recorders for
// sounds, numbered commands and page preparations.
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
};
