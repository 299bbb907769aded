// A small planet in play for the map, cursor, placement and facade tests: a
// 16 x 10 map of land with a coast column, water on the right and one
// blocked cell, two human players who see every cell (player 0 moves), unit
// types for fighting, infiltrating, carrying, flying and building, the real
// rules hooks, and recording stand-ins for the commands (which are still
// carried out), the dialogs and the lifecycle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/game_records.h"

struct MapScene : testing::Test {
  static constexpr int32_t width = 16;
  static constexpr int32_t height = 10;
  static constexpr int32_t coast_x = 12;  // columns 13.. are water
  static constexpr int32_t blocked_x = 6;  // the blocked cell is (6, 9)
  static constexpr int32_t blocked_y = 9;
  // Calls seen, in order: "cmd code a b c d", "screen id", "save path",
  // "load file mode", "halt", "clear_planet".
  static std::vector<std::string> calls;

  void SetUp() override;
  void TearDown() override;
  // A unit entered into the cells with its scan; domains renumbered.
  static int32_t place(const std::string& type, int32_t x, int32_t y, int32_t player = 0);
  static typunits& unit(int32_t id);
  static int32_t type_of(const std::string& name);
  static plrtyp& player(int32_t p) { return game.players[p]; }
  // The current player's selection becomes exactly these ids.
  static void select(std::vector<int32_t> ids);
  static std::vector<int32_t> selection() { return game.players[game.current_player].selection; }
  // The recorded calls that start with prefix.
  static std::vector<std::string> calls_of(const std::string& prefix);
  // Runs n frames of the tick steps (through KV_Tick) of 0.25 s each.
  static void frames(int n);
};
