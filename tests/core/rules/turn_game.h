// A small two-player game in play for the turn tests: a 24 x 12 land map
// with a pool of water, both players landed with passwords, unit types for
// walkers, aircraft, structures and builders, and recording stand-ins for
// the saved-game, planet-clearing and computer-player hooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/game_records.h"

struct TurnGame : testing::Test {
  // Hook calls in order: "save <path>", "clear_planet", "ai <request> <player>".
  static std::vector<std::string> calls;
  // What the computer-player stand-in does besides recording (may be empty).
  static void (*ai_action)(int32_t request);

  void SetUp() override;
  void TearDown() override;
  // A unit entered into the cells with its scan; domains renumbered.
  int32_t place(const std::string& type, int32_t x, int32_t y, int32_t player = 0);
  typunits& unit(int32_t id);
  plrtyp& player(int32_t p) { return game.players[p]; }
  // next_turn with a copy of the text (the original is left alone).
  bool pass(const std::string& password, bool skip = false);
  // The unit gets a straight path of n steps east from its cell, each of
  // base cost 10 tenths, and stands on step 0; moving and paused as given.
  void give_path(int32_t id, int32_t n, bool paused);
};
