// Games to save and a file system to save them in: a scratch folder mounted
// as the runtime folder with its save folder "data/save", stand-ins for the
// map, unit-set and clan loaders, the halt, the error box and the rescan,
// and a fixed save clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"

// The shape of a built game. Per player the units take the slots from
// 7 * player: a tank with an order, a tank in transit, a truck with a tank
// stored in it, a constructor with two queued orders, a depot and a plane;
// then one freed slot and a plane. Every player remembers two units in the
// map's last cell.
struct game_shape {
  int players = 2;
  int width = 12;
  int height = 10;
  bool units = true;  // units of every kind (in transit, stored, building)
};

// Builds the running game: a map named "testmap" of the shape's size (the
// map stand-in loads it back), five unit types, players with every saved
// part filled, deposits, and, with units, a mixed unit table.
void build_game(const game_shape& shape);

// Lines seen by the stand-ins: "halt", "box <title>|<text>", "rescan".
extern std::vector<std::string> save_hook_calls;

// Puts the stand-ins above in the hooks (a fixture map installs the real ones).
void save_recorders();

struct SaveTest : ::testing::Test {
  temp_dir tmp;
  void SetUp() override;
  void TearDown() override;
  // The host path of a save of the save folder.
  std::string host_save(const std::string& name) const;
  // Saves the running game as data/save/<name>.kvs; the file's bytes.
  std::string save_as(const std::string& name);
  // The two blocks of the running game as the writer makes them.
  std::vector<uint8_t> blocks(size_t& size1, int32_t version);
};

// The full path of a save of the save folder.
std::string save_path(const std::string& name);
