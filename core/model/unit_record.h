// The unit record: one vehicle, ship, aircraft, building, mine, road or rubble
// on the planet. A unit is named by its id, the index of its slot in the
// game's unit table (-1 for none). Field order and widths are an interface
// (see shared_records.h); a fresh record is all zeros, and the unit table's
// creation code sets the non-zero start values.
#pragma once

#include <array>
#include <cstdint>

#include "core/model/shared_records.h"
#include "foundation/text/kv_types.h"

constexpr int build_queue_max = 21;

struct typunits {
  uint8_t alive = 0;
  stringkv type_name;  // internal name of the type, lower case
  stringkv own_name;   // given by the player; empty = none
  int16_t type_index = 0;
  int16_t bonus_index = 0;  // -1 when the owner's clan has none
  int16_t serial = 0;
  int16_t version = 0;      // shown as "Mk"
  int32_t id = 0;
  int32_t graphics_index = 0;  // -1 until the map view binds it
  uint8_t movement_class = 0;  // 0 land .. 5 air
  uint8_t layer = 0;
  uint8_t size = 0;            // covers size x size cells from (x, y)
  uint8_t footprint_size = 0;  // the site's size while building or clearing
  int16_t altitude = 0;
  int16_t owner = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t work_cell_x = 0;
  int16_t work_cell_y = 0;
  uint8_t body_direction = 0;  // 0..7
  uint8_t turret_direction = 0;
  uint8_t animation_phase = 0;
  double view_time = 0;
  double view_offset = 0;
  int16_t destination_x = 0;
  int16_t destination_y = 0;
  int16_t next_cell_x = 0;
  int16_t next_cell_y = 0;
  int32_t pixel_offset_x = 0;
  int32_t pixel_offset_y = 0;
  std::array<int32_t, 2> drawing_values{};  // kept by the map view
  int32_t maximum_pixel_speed = 0;          // pixels per second
  float pixel_speed = 0;
  pathtyp path;
  int32_t step_index = 0;
  int32_t step_count = 0;
  parstyp current_values;  // speed and fuel in tenths
  parstyp maximum_values;
  resblocktyp res;        // the live resource block
  resblocktyp res_trial;  // scratch copy for trial ends of turn
  int32_t domain = 0;     // -1 none
  int16_t research_topic = 0;
  uint8_t hit = 0;
  uint8_t flag4_copy = 0;
  uint8_t armed = 0;
  uint8_t moving = 0;
  uint8_t forced_exit = 0;
  uint8_t in_transit = 0;
  uint8_t working = 0;
  uint8_t saved_byte_1 = 0;  // saved and loaded; no rule reads it
  uint8_t braking = 0;
  uint8_t saved_byte_2 = 0;  // saved and loaded; no rule reads it
  uint8_t doomed = 0;
  uint8_t paused = 0;
  uint8_t auto_survey = 0;
  uint8_t clearing = 0;
  uint8_t stored = 0;
  uint8_t building = 0;
  uint8_t job_done = 0;
  uint8_t descending = 0;
  uint8_t laying_mines = 0;
  uint8_t clearing_mines = 0;
  std::array<uint8_t, max_players> marks{};  // per player
  int32_t clearing_turns = 0;
  int32_t rubble_id = 0;
  int32_t marker_id = 0;
  int16_t rubble_materials = 0;
  int32_t carrier = 0;  // -1 none
  int32_t stored_count = 0;
  int32_t disabled_turns = 0;  // above 0 = disabled
  std::array<bldqtyp, build_queue_max> build_queue{};
  int32_t queue_length = 0;
  int32_t build_value = 0;
  int32_t order_kind = 0;
  uint32_t order_a = 0;
  uint32_t order_b = 0;
  uint8_t order_pending = 0;
  uint8_t aiming = 0;
  uint8_t firing = 0;
  uint8_t fire_phase = 0;  // 0 reveal, 1 firing time, 2 impact
  double blast_timer = 0;  // seconds
  double fire_timer = 0;   // seconds
  int32_t target_x = 0;
  int32_t target_y = 0;
  uint8_t exposed = 0;
  uint8_t fired_upon = 0;
  // Capacities for land, sea, air and flag-8 units.
  std::array<int16_t, 4> storage{};
  std::array<uint8_t, max_players> detected{};  // per player; above 0 = detected
};
