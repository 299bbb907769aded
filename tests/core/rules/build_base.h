// A small planet for the construction tests: land with a coast column and
// water on the right, two players, a constructor, a bulldozer, a factory
// with a store, the buildings they make, the scaffolding, plates and rubble
// types, and the real start, stop and resource hooks. The do_command and
// SetScreen hooks record their calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/game_records.h"

struct BuildBase : testing::Test {
  static constexpr int32_t coast_x = 11;  // columns 12.. are water
  // SetScreen ids seen by the stand-in of SetScreenProc.
  static std::vector<int32_t> screens;
  void SetUp() override;
  void TearDown() override;
  // A unit of the named type entered into the cells, with its scan added and
  // the domains renumbered.
  int32_t place(const std::string& type, int32_t x, int32_t y, int32_t player = 0);
  typunits& unit(int32_t id);
  int32_t type_of(const std::string& name);
  // The ids of the live units of a type standing at (x, y).
  std::vector<int32_t> units_at(const std::string& type, int32_t x, int32_t y);
  // What the turn sequence does when a job is finished.
  void finish_job(int32_t builder);
  // The line a ReselectUnit of id records.
  static std::string selects(int32_t id);
};
