// A two-player game in play for the command tests: a 32 x 12 land map, both
// players landed with passwords ("red", "blue"), unit types for a tank,
// stores, a factory, research centres, a power plant, a consumer and a mine,
// the real resource, research and command hooks, and recording stand-ins for
// the saved-game, lifecycle and computer-player hooks.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/game_records.h"

struct CommandGame : testing::Test {
  // Hook calls in order: "save <path>", "load <file> <mode>", "halt",
  // "clear_planet", "ai <request>".
  static std::vector<std::string> calls;

  void SetUp() override;
  void TearDown() override;
  // A unit entered into the cells with its scan; domains renumbered.
  int32_t place(const std::string& type, int32_t x, int32_t y, int32_t player = 0);
  typunits& unit(int32_t id);
  plrtyp& player(int32_t p) { return game.players[p]; }
  // do_command with the arguments not given as 0.
  static void command(int32_t code, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0);
  // next_turn with a copy of the text.
  static bool pass(const std::string& password);
  // Adds a type with base values and resource slots {resource, cap, need,
  // prod}; its index.
  static int32_t add_type(const std::string& name, std::vector<int> flags, parstyp v,
                          std::initializer_list<std::array<int16_t, 4>> slots = {},
                          uint8_t size = 1);
  // Base values: speed, hits, cost and rate; the rest fixed.
  static parstyp values(int16_t speed, int16_t hits, int16_t cost, int16_t prod = 0);
};
