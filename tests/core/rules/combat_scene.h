// A small battlefield for the fire, explosion and order tests: a map with
// land, coast and water, two players (player 0 moves) and a set of armed and
// unarmed unit types; scenes are played frame by frame through the core
// tick, with the orders module installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/game_records.h"

struct CombatScene : testing::Test {
  // Frame time of play().
  static constexpr double frame = 0.25;
  void SetUp() override;
  void TearDown() override;
  static typunits& unit(int32_t id);
  static typunitsdb& type_of(const std::string& name);
  // A unit entered into the cells with its scan added for its owner.
  static int32_t place(const std::string& type, int32_t x, int32_t y, int32_t player);
  // A unit stored in carrier.
  static int32_t stow(const std::string& type, int32_t carrier);
  // The unit aims at (x, y) as an attack in range leaves it.
  static void aim(int32_t id, int32_t x, int32_t y);
  // Runs n frames of the core tick.
  static void play(int n);
  // Frames until done() holds or limit frames have run; the frames run.
  template <class F>
  static int play_until(F&& done, int limit = 200) {
    int n = 0;
    while (n < limit && !done()) play(1), ++n;
    return n;
  }
  // Ids of the live units of a type, in id order.
  static std::vector<int32_t> units_of(const std::string& type);
  // Kinds of the messages in a player's log, in order.
  static std::vector<int> message_kinds(int32_t player);
};
