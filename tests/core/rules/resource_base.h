// A small base for the resource tests: a land map, two players and unit
// types with chosen resource blocks; buildings are placed and the domains
// renumbered by the helpers.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/shared_records.h"

struct ResourceBase : testing::Test {
  int32_t conn = -1, wall = -1, store = -1, bigstore = -1, mine = -1, plant = -1, factory = -1,
          tank = -1, lab = -1, quarters = -1;
  void SetUp() override;
  void TearDown() override;
  // Places a unit of the named type (entered into the cells) and renumbers
  // the domains.
  int32_t place(const std::string& type, int32_t x, int32_t y, int32_t player = 0);
  typunits& unit(int32_t id);
  // A store holding 20 materials and 10 fuel.
  int32_t supplied_store(int32_t x, int32_t y);
  // Gives clan 0 (player 0's) a bonus entry for the named type.
  void clan_bonus(const std::string& type, int16_t parstyp::*stat, int16_t value);
  resblocktyp& live(int32_t id) { return unit(id).res; }
};

// Resource slot r (1..5) of a group.
inline int16_t& slot(std::array<int16_t, 5>& group, int32_t r) { return group[r - 1]; }
