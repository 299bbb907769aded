// Writes saves in the first game's layout for the import tests: the header
// (format 69 or 70), the map bytes and cells, four player blocks, the game
// values, the slots' credits and references and four lists of objects.
// Units are defined in the first list, each followed by its path and stats
// objects; a unit may define its container right after itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct fg_unit {
  uint16_t type = 51;
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t owner_slot = 0;  // 4: no owner
  uint8_t hits = 10;
  uint8_t speed = 5;
  uint8_t shots = 1;
  uint8_t serial = 1;
  uint8_t stored = 0;
  uint16_t cargo = 0;
  bool stats = true;  // stats: cost 9, hits 20, armor 3, attack 7, speed 6, range 2, shots 2, scan 4, ammo 8
  bool path = false;  // a path to (path_x, path_y)
  uint16_t path_x = 0;
  uint16_t path_y = 0;
  int container = -1;  // index of an earlier unit of the list, -1 none
  uint16_t container_object = 0;  // used when container is -1: a raw object number
  std::vector<uint16_t> builds;
  std::unique_ptr<fg_unit> defines_container;  // written as this unit's container, right after it
};

struct fg_save {
  uint16_t format = 70;
  std::string game_name = "Old war";
  uint8_t planet = 14;
  std::array<std::string, 4> names{};
  std::array<uint8_t, 4> taking_part{};
  uint32_t start_credits = 0;
  std::array<uint8_t, 4> clans{};
  std::array<uint16_t, 4> view_scale{};
  std::array<uint16_t, 4> credits{};
  std::vector<std::array<uint8_t, 3>> cells;  // x, y, deposit byte
  std::vector<std::array<uint8_t, 3>> surveys;  // x, y, survey byte
  uint8_t current_slot = 0;
  uint32_t turn = 1;
  std::vector<fg_unit> units;
  bool extra_object_classes = true;  // an object of class 1 and one of class 3 in slot 0's references
  uint16_t unknown_class = 0;        // non-zero: one more object of this class in the last list
};

std::string write_first_game_save(const fg_save& s);
