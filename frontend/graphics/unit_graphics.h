// The unit graphics table eunitsdb: per unit type (index into the core's
// unit set) the map frames, shadows, icons, pictures and video of the chosen
// unit graphics set, with the frame ranges the map painters pick from. It is
// built from the set's description files ("*.cfg", one per type) when a game
// starts and only when the set changed or the core reloaded its unit set.
// Rules of this module:
// - File names from a description must stay inside their folder; one that
//   does not leaves its set not loaded.
// - The core's unit types are handed in as names (index order); this module
//   reads no core record itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codecs/flc.h"
#include "frontend/graphics/sprites.h"

// First frame, last frame, plays per second; a first frame of -1: absent.
struct frame_range {
  double first = -1, last = -1, rate = 2;
};

struct typeunitsdb {
  std::string gfx_name;   // from "Тип", trimmed, A-Z lowered
  std::string gfx_title;  // the type's display name
  int32_t gfx_type = -1;
  typuspr pic_f, pic_a;
  typuspr sprites, icons, shadows;
  shortvid8typ video;
  frame_range frames_base{0, 0, 2};
  frame_range frames_work;
  frame_range frames_base_water{0, 0, 2};
  frame_range frames_work_water;
  frame_range frames_anim;
  frame_range frames_fire;
  frame_range frames_conn;
  frame_range frames_gun;
  frame_range frames_gun_fire;
};

extern std::vector<typeunitsdb*> eunitsdb;  // by unit type index; null: no description
extern std::string eunitsdb_set;            // the set eunitsdb holds; empty: none yet
extern int32_t bigrope_gfx, smlrope_gfx, bigplate_gfx, smlplate_gfx, mining_gfx;

// What a build takes from the settings and the core.
struct unit_gfx_setup {
  std::string set_name = "korvanoriginal";
  std::string path_units = "kvmedia/units";
  std::string path_unitsgrp = "kvmedia/unitsgrp";
  std::string path_flic = "kvmedia/flic";
  uint8_t mem_short = 0;
  int32_t tile_size = 64;
  std::vector<std::string> type_names;   // the core's db names, by index
  std::vector<std::string> type_titles;  // their display names
  // The index of the type of that name, -1 none.
  int32_t (*find_type)(const std::string& name) = nullptr;
  // Shows progress 0..1 with one frame; at most every half second.
  void (*progress)(float fraction) = nullptr;
  // Pumps the platform's events; once per file.
  void (*pump)() = nullptr;
};

// Rebuilds the table when the set differs from eunitsdb_set or the core
// reloaded its unit set, then looks up the special entries. True when it
// rebuilt.
bool build_eunitsdb(const unit_gfx_setup& setup, bool core_reloaded);
// Mode 0 map frames, 1 shadows, 2 one picture, 3 icons at their size; a
// negative mode loads nothing. Primary is a strip of the program's own, the
// fallback the earlier game's file; neither: the set is not loaded.
void load_unit_sprite_set(typuspr& set, const std::string& primary, const std::string& fallback,
                          int32_t mode, int32_t tile_size);
// The first entry whose gfx_name equals name byte for byte; -1 none.
int32_t find_unit_graphics(std::string_view name);
// The index a unit's binding should hold: current when it still names an
// entry of that type name, else the first entry of that name (-1 none).
int32_t bound_unit_graphics(int32_t current, std::string_view type_name);
// Frame n of a loaded set, n clamped into 0 .. count - 1; null for a set
// that is not loaded or empty.
ptypspr unit_frame(typuspr& set, int32_t n);
// The entry of index i; null outside the table or for a type without one.
typeunitsdb* unit_gfx_entry(int64_t i);
void free_unit_gfx(typeunitsdb* entry);
void free_unit_gfx_all();
// Every entry and the table (length 0).
void clear_eunitsdb();
