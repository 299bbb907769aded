// The database records: rules, unit types, clans and per-type values, the
// language table entry, the saved-game list entry and the front end's
// settings blocks. The system record holds them; the game record holds its
// own rules copy and the players' upgrade lists. Field order and widths are an
// interface (see shared_records.h); a fresh record is all zeros.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/shared_records.h"
#include "foundation/text/kv_types.h"

// The rules. The comments give the key in "rules.cfg" where it is not plain.
struct rulestyp {
  stringkv unit_set;            // "Юнисет": name of the unit-set folder
  int32_t moratorium_length = 0;
  int32_t moratorium_type = 0;
  int32_t deposit_amount = 0;   // density of deposits on a new map
  int32_t starting_gold = 0;
  uint8_t debug = 0;
  uint8_t fuel = 0;             // units use fuel
  uint8_t fuel_transfer = 0;
  uint8_t unloading_flag_1 = 0;  // the bits of "Выгрузка"
  uint8_t unloading_flag_2 = 0;
  uint8_t unloading_flag_4 = 0;
  uint8_t unloading_flag_8 = 0;
  uint8_t start_with_radar = 0;
  uint8_t no_survey = 0;
  uint8_t build_base = 0;
  uint8_t no_password = 0;      // no key: toggled by the front end
  uint8_t firing_uses_fuel = 0;
  uint8_t no_military_purchases = 0;
  uint8_t expensive_fuel = 0;
  uint8_t central_scan = 0;
  // Divisors of research and upgrade prices: attack, shots, range, armor,
  // hits, speed, scan, cost, ammo, fuel.
  std::array<int32_t, 10> price_factors{};
  std::array<int32_t, 4> deposit_richness{};  // by resource type; 0 unused
};

// One unit type of the loaded unit set.
struct typunitsdb {
  uint8_t valid = 0;
  std::vector<int32_t> built;  // per player: units created (serial numbers)
  std::vector<int32_t> lost;   // per player: units lost
  stringkv name;               // internal name, lower case
  stringkv display_name;
  std::string description;     // lines joined by "&"
  uint8_t movement_class = 0;  // 0 land .. 5 air
  uint8_t layer = 0;           // 0..6
  uint8_t sort_key = 0;
  uint8_t size = 0;            // 1 or 2 cells square
  int16_t built_by_class = 0;
  uint32_t flags = 0;          // bit n = type flag n
  uint8_t turret_switch = 0;
  parstyp base_values;
  resblocktyp resource_block;
  uint8_t builder = 0;
  int16_t builds_class = 0;    // 0 none
  uint8_t independent_fire_switch = 0;
  uint8_t weapon_kind = 0;     // 0 none, 1..4
  uint8_t projectile_kind = 0;
  double blast_time = 0;       // seconds
  double fire_time = 0;        // seconds
  // Units the type carries: land, sea, air, flag-8 units.
  std::array<int16_t, 4> storage_capacities{};
};

// Per-type values: a clan bonus or an entry of a player's upgrade list.
struct typunupd {
  stringkv type_name;
  int16_t version = 0;      // "Mk"; 0 in clan entries
  int16_t built_count = 0;  // filled just before saving
  int16_t lost_count = 0;
  parstyp values;           // increments to the twelve unit values
};

// One clan.
struct typclansdb {
  stringkv name;
  stringkv text;
  int32_t flags = 0;
  std::vector<typunupd> bonuses;  // in file order
};

// One language entry.
struct langtyp {
  stringkv key;
  stringkv text;
};

// One entry of the saved-game list. Colours are "$" + red, green, blue as
// two upper-case hexadecimal digits each. The last four bytes are the load
// flags of the game record.
struct savetyp {
  uint32_t save_time = 0;  // seconds since 1970-01-01 UTC; the sort key
  stringkv map_name;
  stringkv file_name;      // without its folder
  stringkv game_name;
  stringkv mover_name;
  stringkv current_name;
  stringkv current_colour;
  stringkv next_colour;
  rulestyp rules;
  int32_t turn = 0;
  int32_t opening_turns = 0;
  int32_t list_value = 0;
  uint8_t debug = 0;
  uint8_t header_only = 0;
  uint8_t no_local_copy = 0;
  uint8_t map_known = 0;
  uint8_t unitset_known = 0;
};
using savetypa = std::vector<savetyp>;

// One named block of the front end's settings, kept verbatim: its lines, each
// followed by CR LF. length is kept equal to data.size() by whoever sets data.
struct grcfgrec {
  stringkv name;  // lower case after reading
  std::string data;
  int32_t length = 0;
};
