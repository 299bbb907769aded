// Saved games of the first game (".hot", ".cam", ".sce", ".mps", ".dmo",
// ".tra"): a header, a 112 x 112 map, four player slots and a stream of
// numbered objects, of which the units of types that the unit set
// "original" knows become units of a running game.
// Rules:
// - The file is outside input. The parse never reads past the data, refuses
//   an unknown object class, a reference nested deeper than
//   first_game_nesting_max, and a planet, slot, clan or unit type out of its
//   table; a refused file gives false with no message.
// - A whole load (mode 1 or more) parses and checks the file before it
//   writes into the game; only a missing unit set "original" or a map that
//   does not load (logged, not shown) halts the game afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct gametyp;

constexpr int first_game_side = 112;
constexpr int first_game_cells = first_game_side * first_game_side;
constexpr int first_game_slots = 4;
constexpr int first_game_header_bytes = 222;
constexpr int first_game_player_bytes = 565;
constexpr int first_game_slot_refs = 186;
constexpr int first_game_unit_block = 116;
constexpr int first_game_type_count = 93;
constexpr int first_game_nesting_max = 256;

// One numbered object of the file (classes 1, 3, 4, 5, 6).
struct first_game_object {
  uint16_t number = 0;
  uint16_t klass = 0;
  std::vector<uint8_t> bytes;  // classes 1, 3 and 6 as stored
  // Class 4, a path: its destination.
  uint16_t dest_x = 0;
  uint16_t dest_y = 0;
  // Class 5, a unit.
  uint16_t unit_type = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  std::array<uint8_t, first_game_unit_block> block{};
  uint16_t path_ref = 0;
  uint16_t stats_ref = 0;
  uint16_t container_ref = 0;
  std::vector<uint16_t> builds;  // first-game unit types
};

// The parse of a first-game save.
struct saveorec {
  uint16_t format = 0;  // 69 or 70
  std::array<uint8_t, first_game_header_bytes> header{};
  std::vector<uint8_t> map_bytes;
  std::vector<uint8_t> map_cells;  // deposit byte, survey byte per cell
  std::array<std::array<uint8_t, first_game_player_bytes>, first_game_slots> players{};
  uint8_t current_slot = 0;
  uint32_t turn = 0;
  std::vector<first_game_object> objects;  // [number]; [0] is no object
  uint16_t last_object = 0;
  std::array<uint16_t, first_game_slots> credits{};
  int32_t taking_part = 0;
  uint16_t last_before_lists = 0;
  int32_t convertible_units = 0;
  std::vector<uint8_t> tail;
};

// Deposit kind (0 none, 1 materials, 2 fuel, 3 gold), its value 0..15 and
// the 4-bit survey mask (bit s: slot s surveyed) of a cell.
struct first_game_cell_info {
  uint8_t kind = 0;
  uint8_t value = 0;
  uint8_t survey = 0;
};

// Parses a file held in memory; false when it is no readable first-game save.
bool read_first_game_save(saveorec& s, const uint8_t* data, size_t length);
first_game_cell_info first_game_cell(const saveorec& s, int32_t x, int32_t y);
// Releases the objects and the tail.
void free_first_game_save(saveorec& s);
// The same contract as do_load_savefile: mode 0 fills what the saved-game
// list shows, another mode loads the game into g (which must be `game`).
bool do_load_korvan_savefile(gametyp& g, const std::string& path, int32_t mode);
// The own unit type of a first-game type ("" when it has none or is no
// type).
std::string first_game_own_type(int32_t type);
