// The system record `sysrec`: settings, rules defaults, the databases loaded
// at start-up, the front end's settings blocks, the frame clock, the log and
// the AI plug-in's state. It exists once; the front end and the plug-in read
// and write it in place, so field order and widths are an interface
// (checked in core/model/record_layout.cpp). It cannot be copied;
// clear_sysrec resets it to a fresh all-zero value. Zero-terminated texts of
// the interface are std::string (c_str() gives the text, never null).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/db_records.h"
#include "core/model/single_instance.h"
#include "foundation/text/kv_types.h"

struct gametyp;
struct menusrec;
struct kv_sysrec;

// The plug-in's "ai_call": one request, result unused by the callers.
using ai_call_proc = int32_t (*)(int32_t request);
// The plug-in's "ai_set": the addresses of game, menus and sysrec.
using ai_set_proc = void (*)(gametyp* game, menusrec* menus, kv_sysrec* sysrec);

struct kv_sysrec {
  int32_t cell_size = 0;  // pixels
  int32_t half_cell = 0;
  int32_t saved_game_count = 0;
  int32_t shown_saved_game_count = 0;
  int32_t map_count = 0;
  savetypa saved_game_list;  // newest first
  stringkv player_filter;
  std::string loaded_unit_set;
  uint8_t unit_types_reloaded = 0;
  std::vector<typunitsdb> unit_type_table;
  std::vector<typclansdb> clan_table;
  std::vector<std::string> map_names;
  std::vector<std::string> map_folders;  // each ending in "/"
  std::vector<std::string> map_descriptions;
  std::vector<std::string> map_texts;
  std::string blocks_file;
  std::string minimap_file;
  std::string blocks_file_text;   // at most 254 bytes
  std::string minimap_file_text;  // at most 254 bytes
  std::vector<std::string> map_name_texts;
  std::vector<std::string> map_folder_texts;
  std::vector<std::string> map_description_texts;
  std::vector<std::string> map_text_texts;
  std::vector<langtyp> language_table;  // sorted by key, byte-wise
  uint8_t russian = 0;
  uint8_t english = 0;
  uint8_t language_code = 0;  // russian + 2 * english
  uint8_t language_code_copy = 0;
  rulestyp rules;  // what a new game copies
  std::vector<grcfgrec> graphics_blocks;
  int32_t save_compression = 0;
  double clock = 0;       // seconds since the main loop started
  double frame_time = 0;  // seconds since the previous frame
  double acceleration = 0;  // pixels per second squared
  int32_t maximum_pixel_speed = 0;  // pixels per second
  int32_t minimum_pixel_speed = 0;
  uint8_t landings_too_close = 0;
  uint8_t minimap_redraw = 0;
  stringkv maps_folder;
  stringkv language_folder;
  stringkv save_folder;
  stringkv first_game_save_folder;
  stringkv unit_sets_folder;
  stringkv base_folder;
  stringkv game_server;
  std::vector<stringkv> unit_set_list;
  uint8_t autosave = 0;
  stringkv language;
  uint8_t network_result_pending = 0;
  uint8_t network_busy = 0;
  int32_t network_request = 0;
  int32_t network_result = 0;
  stringkv network_text;
  stringkv network_file;
  uint8_t filter_flag_set = 0;
  uint8_t filter_flag_clear = 0;
  uint8_t newest_only = 0;
  uint8_t save_list_stale = 0;
  std::string log_file;  // host path of the core log; see core_log.h
  uint8_t logging_on = 0;
  int32_t run_counter = 0;
  uint8_t realtime_debug = 0;
  void* plugin_handle = nullptr;  // the loaded plug-in library, null when none
  uint8_t plugin_loaded = 0;
  ai_call_proc plugin_request_entry = nullptr;
  ai_set_proc plugin_setup_entry = nullptr;
  stringkv plugin_name;
  uint8_t second_player_computer = 0;
  [[no_unique_address]] single_instance single;
};

extern kv_sysrec sysrec;

// Reset to a fresh all-zero record, releasing every text and list. Leaves a
// loaded plug-in library loaded (only its handle is forgotten).
void clear_sysrec();
