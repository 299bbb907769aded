// The game record (`game`) and the record the command layer shares with the
// front end (`menus`), with the player record and its parts.
// Rules of these records:
// - `game` and `menus` exist once for the whole run; the core, the front end
//   and the AI plug-in read and write them in place through their addresses.
// - Field order and widths are an interface and are never changed
//   (core/model/record_layout.cpp checks the order at compile time).
// - They cannot be copied (single_instance); clear_game / clear_menus reset
//   one to a fresh all-zero value, releasing its texts and lists.
// - Per-cell layers stored flat put cell (x, y) at index x + y * map_width.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/db_records.h"
#include "core/model/shared_records.h"
#include "core/model/single_instance.h"
#include "core/model/unit_record.h"
#include "foundation/text/kv_types.h"

constexpr int purchase_max = 100;
constexpr int research_topics = 8;
constexpr int group_count = 10;
constexpr int bookmark_count = 4;
constexpr int display_option_count = 12;
constexpr int rmnu_max = 16;
constexpr int gm4_units_max = 24;
constexpr int bm_items_max = 257;
// Rows of a page of the build menu's type list and of its queue.
constexpr int32_t build_item_page = 10;
constexpr int32_t build_queue_page = 5;

// One purchase-list entry.
struct buytyp {
  stringkv unit_type_name;
  int16_t cargo = 0;  // materials carried at landing
  uint8_t free = 0;   // 1 for a unit that is given, not bought
};

// A stored map view; x = -1 marks an empty bookmark.
struct bookmarktyp {
  int32_t x = 0;
  int32_t y = 0;
  float zoom = 0;
};

// One player.
struct plrtyp {
  uint8_t present = 0;
  uint8_t landed = 0;
  uint8_t setup_pending = 0;
  uint8_t setup_done = 0;
  uint8_t marking = 0;
  uint8_t surrendered = 0;
  int16_t kind = 0;      // 1 human at this device, 2 computer player
  int32_t reserved = 0;  // not saved; no rule reads it
  std::vector<typunupd> upgrades;   // one per unit type
  std::vector<typunupd> shop_copy;  // working copy while the shop is open
  std::array<buytyp, purchase_max> purchase_list{};
  int32_t purchase_count = 0;
  int32_t start_credits = 0;
  int32_t credits = 0;
  int32_t clan = 0;
  crgb colour;
  std::vector<crgb> seen_colours;  // [0] own colour, [1 + p] player p as seen
  uint8_t colour_number = 0;       // 1-based
  std::vector<uint8_t> colour_indexes;  // palette indexes, laid out as seen_colours
  // Per cell: scanners covering it for all units, underwater, stealth.
  std::array<std::vector<int16_t>, 3> scan_counters{};
  std::vector<uint8_t> survey_map;  // per cell, non-zero where surveyed
  razveds reconnaissance;
  std::array<int32_t, research_topics> research_points{};
  std::array<int32_t, research_topics> research_levels{};
  std::array<int32_t, research_topics> working_centres{};
  std::array<int32_t, research_topics> turns_left{};
  int32_t idle_centres = 0;
  float zoom = 0;
  int16_t view_x = 0;  // centre of the view in map pixels
  int16_t view_y = 0;
  std::array<int16_t, 2> view_values{};  // saved with the view; no rule reads them
  int16_t landing_cell_x = 0;  // -100 until chosen
  int16_t landing_cell_y = 0;
  std::array<uint8_t, display_option_count> display_options{};
  stringkv name;
  stringkv password_digest;  // MD5, 32 upper-case hexadecimal digits
  int32_t selection_count = 0;
  std::vector<int32_t> selection;
  std::array<std::vector<int32_t>, group_count> groups{};
  std::array<bookmarktyp, bookmark_count> bookmarks{};
  std::array<uint8_t, max_players> alliances{};  // [q] set: q counts as an ally
  std::vector<logmsgtyp> message_log;
};

// The game.
struct gametyp {
  uint32_t save_time = 0;  // seconds since 1970-01-01 UTC of the save it came from
  stringkv map_name;
  stringkv save_file;
  stringkv game_name;
  rulestyp rules;  // the game's own copy; every rule test reads it
  int32_t turn = 0;
  int32_t current_player = 0;
  int32_t player_count = 0;
  int32_t unit_type_count = 0;
  int32_t unit_slot_count = 0;  // length of units, free slots included
  int32_t game_state = 0;       // gs_none .. gs_setup (game_states.h)
  int32_t list_value = 0;
  int32_t domain_count = 0;
  uint32_t first_block_checksum = 0;
  uint32_t second_block_checksum = 0;
  uint8_t waiting_for_moves = 0;
  uint8_t reserved_byte = 0;
  // header only, no local copy, map known, unit set known
  std::array<uint8_t, 4> load_flags{};
  std::array<plrtyp, max_players> players{};
  std::array<stringkv, max_players> lobby_passwords{};
  int32_t opening_turns = 0;
  uint8_t opening_over = 0;
  int32_t map_width = 0;
  int32_t map_height = 0;
  std::vector<uint16_t> tiles;     // tile number per cell
  std::vector<resrec> resources;   // deposit per cell
  std::vector<uint8_t> terrain;    // class per tile number: 0 land, 1 water, 2 coast, 3 blocked
  std::vector<std::unique_ptr<typunits>> units;  // the unit table; null = free slot
  atrktyp tracks;
  unus cell_unit_lists;
  [[no_unique_address]] single_instance single;
};

// The front end's screen-change handler; may be unset.
using screen_change_proc = void (*)(int32_t dialog_id);

// State shared by the command layer and the front end.
struct menusrec {
  uint8_t rmnu_open = 0;
  std::array<rmnutyp, rmnu_max> rmnu{};
  int32_t rmnu_count = 0;
  msgutyp status_line;
  uint8_t dialog_id = 0;  // 0 none
  // Transfer dialog.
  std::array<int32_t, 4> gm3_amount{};
  std::array<int32_t, 4> gm3_own_stock_a{};  // element 0 only
  std::array<int32_t, 4> gm3_own_stock_b{};
  std::array<int32_t, 4> gm3_own_cap_a{};
  std::array<int32_t, 4> gm3_own_cap_b{};
  std::array<int32_t, 4> gm3_low{};
  std::array<int32_t, 4> gm3_high{};
  std::array<double, 4> gm3_pos{};
  std::array<int32_t, 3> gm3_stock_a{};
  std::array<int32_t, 3> gm3_cap_a{};
  std::array<int32_t, 3> gm3_stock_b{};
  std::array<int32_t, 3> gm3_cap_b{};
  int32_t gm3_unit_a = 0;
  int32_t gm3_unit_b = 0;
  uint8_t gm3_reset = 0;
  std::array<uint8_t, 3> gm3_off{};
  uint8_t gm3_fuel_off = 0;
  // Storage dialog.
  std::array<int32_t, gm4_units_max> gm4_units{};
  int32_t gm4_count = 0;
  int32_t gm4_mat = 0;
  int32_t gm4_mat_cap = 0;
  int32_t gm4_fuel = 0;
  int32_t gm4_fuel_cap = 0;
  int32_t gm4_scroll = 0;
  zm3dat zm3;
  // Build menu.
  int32_t bm_first = 0;  // a multiple of build_item_page
  int32_t bm_sel = 0;
  int32_t bq_first = 0;  // a multiple of build_queue_page
  int32_t bq_sel = 0;
  int32_t bm_row = 0;
  int32_t bq_row = 0;
  int32_t bm_speed = 0;
  uint8_t bm_reverse = 0;
  int32_t bm_job = 0;
  int32_t place_type = 0;
  int32_t place_speed = 0;
  int32_t bm_count = 0;
  std::array<bldmnutyp, bm_items_max> bm_items{};
  // Allocation dialog: materials, fuel, gold.
  std::array<int32_t, 3> alloc_resv{};
  std::array<int32_t, 3> alloc_prod{};
  std::array<int32_t, 3> alloc_stock{};
  std::array<int32_t, 3> alloc_cap{};
  std::array<int32_t, 3> alloc_mine{};
  screen_change_proc OnScreenChange = nullptr;
  // Pending modes and cursor kinds.
  uint8_t mode_move = 0;
  uint8_t mode_load = 0;
  uint8_t mode_unload = 0;
  uint8_t mode_transfer = 0;
  uint8_t curs_fire = 0;
  uint8_t curs_nogo = 0;
  uint8_t curs_select = 0;
  uint8_t mode_getin = 0;
  uint8_t curs_shift = 0;
  uint8_t mode_refuel = 0;
  uint8_t mode_reload = 0;
  uint8_t mode_repair = 0;
  uint8_t mode_exit = 0;
  uint8_t mode_attack = 0;
  uint8_t mode_site = 0;
  uint8_t mode_line = 0;
  uint8_t curs_disable = 0;
  uint8_t mode_disable = 0;
  uint8_t curs_steal = 0;
  uint8_t mode_steal = 0;
  uint8_t curs_move = 0;
  int32_t unload_unit = 0;
  [[no_unique_address]] single_instance single;
};

extern gametyp game;
extern menusrec menus;

// Reset to a fresh all-zero record, releasing every text, list and unit.
void clear_game();
void clear_menus();
