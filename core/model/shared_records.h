// The small records that the game, player, unit and menu records embed.
// Field order and widths are an interface: the front end and the AI plug-in
// read these records in place, so fields are never reordered or resized
// (core/model/record_layout.cpp checks the order at compile time).
// A fresh record is all zeros, like the zero-filled records of a start-up;
// the -1 values of the comments are set by the code that makes an entry.
// Lists are std::vector; texts of any length are std::string holding CP1251
// bytes; short texts are stringkv.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/kv_types.h"

constexpr int max_players = 20;

// The twelve unit values. In a unit's current values speed and fuel count
// tenths; everything else counts whole units.
struct parstyp {
  int16_t speed = 0;
  int16_t hits = 0;
  int16_t armor = 0;
  int16_t attack = 0;
  int16_t shots = 0;
  int16_t fuel = 0;
  int16_t range = 0;
  int16_t scan = 0;
  int16_t cost = 0;
  int16_t ammo = 0;
  int16_t area = 0;
  int16_t prod = 0;
};

// One path step. Costs are tenths of a movement point; the first step (the
// start cell) costs 0. base_cost is the price before occupied or mined cells
// were priced up. direction is the way out of this cell, 0 north, clockwise.
struct prec {
  int16_t x = 0;
  int16_t y = 0;
  float cost = 0;
  float base_cost = 0;
  uint8_t direction = 0;
};
using pathtyp = std::vector<prec>;

// One track mark. life starts at 150.0 and falls with the frame time; a mark
// whose life is below 0 is free for the next new mark.
struct trktyp {
  int16_t x = 0;
  int16_t y = 0;
  int16_t frame = 0;     // 0..7, orientation of the mark's picture
  int16_t jitter_x = 0;  // -2..2 pixels
  int16_t jitter_y = 0;
  float life = 0;
};
using atrktyp = std::vector<trktyp>;

// One entry of a cell's unit list. part: 0 a one-cell unit, 1..4 the quarter
// of a 2x2 unit on this cell (1 top-left, 2 top-right, 3 bottom-right,
// 4 bottom-left).
struct unutyp {
  uint8_t part = 0;
  int32_t unit_id = 0;
};
using aunu = std::vector<unutyp>;
using unus = std::vector<std::vector<aunu>>;  // [x][y]

// A unit remembered under fog.
struct razvunittyp {
  uint8_t shown = 0;
  int32_t type_index = 0;
  int32_t layer = 0;
  int16_t owner = 0;
};
// A player's memory of one cell: memory is empty while the cell is scanned.
struct razvedtyp {
  uint8_t seen = 0;
  std::vector<razvunittyp> memory;
};
using razveds = std::vector<std::vector<razvedtyp>>;  // [x][y]

// One entry of a player's message log; unused values are -1.
// first_unit: x, y, unit type index, owner, value 1, value 2.
// second_unit: x, y, unit type index, owner, -1, -1.
struct logmsgtyp {
  int16_t player = 0;
  uint8_t kind = 0;  // 1..14
  std::array<int16_t, 6> first_unit{};
  std::array<int16_t, 6> second_unit{};
};

// The deposit of one map cell: amount_minus_one + 1 units per turn of
// digging, meaningful only when resource_type is not 0.
struct resrec {
  uint8_t amount_minus_one = 0;
  uint8_t resource_type = 0;  // 0 none, 1 materials, 2 fuel, 3 gold
};

// Resources are numbered 1..5; index r - 1 of a five-slot group.
constexpr int resource_count = 5;
constexpr int res_materials = 1;
constexpr int res_fuel = 2;
constexpr int res_gold = 3;
constexpr int res_power = 4;
constexpr int res_people = 5;

// 36 signed 16-bit slots; slot numbers run through the groups in order
// (cap 0-4, need 5-9, stock 10-14, prod 15-19, resv 20-24, need_credit 25,
// prod_credit 26, spare 27, alloc 28-30, need_next 31-35).
struct resblocktyp {
  std::array<int16_t, 5> cap{};
  std::array<int16_t, 5> need{};
  std::array<int16_t, 5> stock{};
  std::array<int16_t, 5> prod{};
  std::array<int16_t, 5> resv{};
  int16_t need_credit = 0;
  int16_t prod_credit = 0;
  int16_t spare = 0;
  std::array<int16_t, 3> alloc{};  // materials, fuel, gold
  std::array<int16_t, 5> need_next{};
};

// One construction order of a builder's queue. The site is (-1, -1) when the
// order has none; scaffold ids are -1 when absent.
struct bldqtyp {
  stringkv type_name;
  int32_t type_index = 0;
  int32_t site_x = 0;
  int32_t site_y = 0;
  int32_t size = 0;
  uint8_t site_flag = 0;
  uint8_t reverse = 0;
  int32_t turns_left = 0;
  int32_t work_left = 0;
  int32_t materials_left = 0;
  int32_t current_speed = 0;  // 1, 2 or 4; 0 when nothing is affordable
  int32_t materials_per_turn = 0;
  int32_t progress_per_turn = 0;
  int32_t order_speed = 0;  // 1, 2 or 4
  int32_t plate_id = 0;
  int32_t rope_id = 0;
  int32_t cone_id = 0;
};

// The status line; "&" in the text separates lines.
struct msgutyp {
  uint8_t shown = 0;
  uint8_t kind = 0;
  std::string text;
};

// One item of the unit command menu.
struct rmnutyp {
  uint8_t id = 0;     // 1..27
  int32_t style = 0;  // drawing hint for the front end
  stringkv caption;
};

// One build-menu item; materials and turns are indexed by speed - 1
// (index 2 is never filled).
struct bldmnutyp {
  int32_t unit_type_index = 0;
  int32_t base_cost = 0;
  std::array<int32_t, 4> materials{};
  std::array<int32_t, 4> turns{};
};

// The shop's pages and cargo steps, for the core's commands and the screen.
constexpr int32_t type_page_size = 8;  // unit types offered on a page
constexpr int32_t buy_page_size = 5;   // purchase-list entries on a page
constexpr int32_t cargo_unit = 5;      // cargo per credit
constexpr int32_t shop_rows = 9;       // upgrade rows of a type: a statistic, its value and price
// The free cargo of the first two entries (the given constructor and
// engineer) is not refunded.
constexpr int32_t first_entry_min_cargo = 40;
constexpr int32_t second_entry_min_cargo = 20;

// State of the purchase and upgrade screens.
struct zm3dat {
  int32_t type_sel = 0;
  int32_t type_page = 0;  // a multiple of type_page_size
  int32_t buy_sel = 0;
  int32_t buy_page = 0;  // a multiple of buy_page_size
  int32_t cargo = 0;
  int32_t saved_credits = 0;
  int32_t cargo_limit = 0;
  int32_t cargo_kind = 0;  // 0 materials, 1 fuel, 2 gold
  uint8_t buy_mode = 0;
  uint8_t upgrade_mode = 0;
  uint8_t show_air = 0;
  uint8_t show_buildings = 0;
  uint8_t show_sea = 0;
  uint8_t show_land = 0;
  uint8_t armed_only = 0;
  std::array<int32_t, shop_rows> row_value{};
  std::array<int32_t, shop_rows> row_kind{};  // statistic code, -1 an empty row
  std::array<int32_t, shop_rows> row_price{};
  std::vector<int32_t> types;  // unit type indexes listed
};
