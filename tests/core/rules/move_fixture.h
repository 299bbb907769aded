// A small world for path and movement tests: the map, players who see every
// cell, the unit types the tests use, recording hooks (orders included) and
// the movement constants of a 64-pixel cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Unit type names made by move_world. Mobile units have speed 10 and scan 2
// unless a test changes them.
inline constexpr const char* tank = "tank";                 // land
inline constexpr const char* coaster = "coaster";           // land and coast
inline constexpr const char* amphibian = "amphibian";       // land and water
inline constexpr const char* surveyor = "surveyor";         // land and water, flag 24
inline constexpr const char* ship = "ship";                 // water and coast
inline constexpr const char* plane = "plane";               // air
inline constexpr const char* stealth = "stealth";           // land, hides (flag 5)
inline constexpr const char* road = "road";                 // structure, flag 12
inline constexpr const char* bridge = "bridge";             // structure, flag 11
inline constexpr const char* building = "building";         // structure
inline constexpr const char* big_building = "bigbuilding";  // 2x2 structure
inline constexpr const char* mine = "mine";                 // flag 17
inline constexpr const char* pad = "pad";                   // structure, flag 23

inline constexpr double dt60 = 1.0 / 60;

struct map_cell {
  int32_t x, y;
  bool operator==(const map_cell&) const = default;
};

// The tests of this folder clear the records after each case.
class move_test : public ::testing::Test {
 protected:
  void TearDown() override;
};

// Orders carried out through DoOrderProc since move_world, by unit id.
extern std::vector<int32_t> orders_done;

// Map from text rows (see fixture_map), `players` players (player 0 moves),
// every player's all-units counter set to 1 on every cell, the types above,
// recording hooks, and sysrec's acceleration and pixel speeds for 64 pixels.
void move_world(const std::vector<std::string>& rows, int players = 2);
// Type index of a type made by move_world.
int32_t type_of(const char* name);
// fixture_unit with the unit's scan added for its owner.
int32_t place(const char* type, int32_t x, int32_t y, int32_t player = 0);
// The unit's cell.
map_cell where(int32_t unit);
// Gives a unit a move order the way the orders module does.
void order_move(int32_t unit, int32_t x, int32_t y);
// One tick of the movement steps with frame time dt.
void frame(double dt);
// Frames of dt until the unit stops moving or max_frames have run; the
// number of frames run.
int32_t run_until_still(int32_t unit, double dt, int32_t max_frames = 2000);
