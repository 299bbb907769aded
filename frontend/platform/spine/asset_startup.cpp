/*
 * Hands settings and core records to the picture, map and unit loaders and deals with what they
 * return. During start-up init_graph_step runs before VKE_GetMaps, and a failure in it ends the
 * program, while a map that fails only raises a box. VKE_LoadMapByName goes through VKE_LoadMap to
 * load_map, which writes the loaded size back into pgame. Loadeunitsdb builds the unit graphics
 * table that bind_unit_graphics links living units to.
 */
#include "frontend/platform/spine/asset_startup.h"

#include "core/model/command_codes.h"
#include "core/model/game_states.h"
#include "foundation/text/cp1251.h"
#include "foundation/vfs/vfs_paths.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"

namespace {

std::string lang(const char* key) { return LangStr(key); }

void loader_error(const std::string& text) { ShowErrorBox("Loader: " + text, lang("err")); }

// Draws a frame with time and dt both 0, so a progress frame adds nothing to palette_clock or
// click_clock, although BeginFrame still counts it in frame_count.
void show_progress(float fraction) {
  SetLoadingProgress(fraction);
  if (frame_hook != nullptr) frame_hook(0, 0);
}

bool load_map(int32_t index) {
  const int32_t core_w = pgame != nullptr ? pgame->map_width : 0;
  const int32_t core_h = pgame != nullptr ? pgame->map_height : 0;
  const map_load_result r = load_map_graphics(index, path_maps, tile_size, core_w, core_h);
  switch (r.status) {
    case map_load_status::ok:
      pgame->map_width = r.width;
      pgame->map_height = r.height;
      return true;
    case map_load_status::no_description: loader_error(lang("errmapl")); break;
    case map_load_status::files_missing: loader_error(lang("errmapl-fnf") + " " + r.missing); break;
    case map_load_status::bad_size:
      loader_error(lang("errmapl") + " " + std::to_string(r.width) + "x" + std::to_string(r.height));
      break;
    // A bad index fails without a box; the caller learns of it only from the false result.
    case map_load_status::bad_index: break;
  }
  return false;
}

}  // namespace

void install_asset_hooks() {
  fe_hooks.freemaps_hook = free_map_graphics;
}

void init_graph_step() {
  graph_setup s;
  s.path_int = path_int;
  s.interface_name = grpcfg.Interface;
  s.path_graph = path_graph;
  s.path_flic = path_flic;
  s.mem_short = mem_short;
  s.tile_size = tile_size;
  s.screen = &screen_spr;
  s.version = std::string(program_version);
  s.stop = [] {
    DrainEvents();
    return quit_pending();
  };
  std::string why;
  if (InitGraph(s, &why)) {
    // A missing palette is reported, but start-up goes on; only a false from InitGraph halts.
    if (!palette_complete)
      ReportError(tag_graph, "InitGraph", "The palette " + asset_dirs.graph_dir + "korvan.pal is missing or short");
    return;
  }
  ReportError(tag_graph, "InitGraph", "Failed to load graphic(s). Halting.");
  halt_program_saying(0, "Failed to load graphic(s): " + why);
}

void VKE_GetMaps() {
  fe_guard_void(tag_loadsav, "GetMaps", [] {
    Trace(tag_loadsav, std::string("Проверка карт"_cp));
    const int32_t n = psysrec != nullptr ? psysrec->map_count : 0;
    map_list_reset(n);
    for (int32_t i = 0; i < n; ++i) {
      std::array<std::string, 4> texts;
      for (int32_t c = 0; c < 4; ++c) {
        const char* t = core_get_map_text(i, c);
        // A std::string cannot be built from a null pointer, so a missing text becomes an empty
        // one.
        texts[c] = t != nullptr ? t : "";
      }
      std::string path;
      // A failed entry does not end the loop, so one broken map costs one message and the rest are
      // still tried.
      if (map_list_load_entry(i, texts, path)) continue;
      const std::string text = lang("errmapl-mimap") + " '" + path + "'";
      Trace(tag_loadsav, text);
      loader_error(text);
    }
    // Failed entries stay counted, which keeps indices equal to the core's: with 5 maps and index
    // 2 broken, map_count is 5 and map 4 is still 4.
    map_count = n;
    if (n > 0) set_map_palette(0);
  });
}

bool VKE_LoadMap(int32_t index) {
  bool ok = false;
  fe_guard_void(tag_loadsav, "LoadMap", [&] { ok = load_map(index); });
  return ok;
}

bool VKE_LoadMapByName(const std::string& name) {
  const int32_t i = find_map_by_name(name);
  // 0 is a valid index; only a negative one means no match.
  return i >= 0 && VKE_LoadMap(i);
}

void Loadeunitsdb() {
  fe_guard_void(tag_loadsav, "Loadeunitsdb", [] {
    unit_gfx_setup s;
    s.set_name = grpcfg.UnitGraphSet;
    s.path_units = path_units;
    s.path_unitsgrp = path_unitsgrp;
    s.path_flic = path_flic;
    s.mem_short = mem_short;
    s.tile_size = tile_size;
    for (const auto& t : psysrec->unit_type_table) {
      s.type_names.push_back(kv_text(t.name));
      s.type_titles.push_back(kv_text(t.display_name));
    }
    s.find_type = VKE_FindUnitType;
    s.progress = show_progress;
    s.pump = PollEvents;
    // Read before the flag is cleared, so a reload request is passed on once and later calls get
    // false until it is set again.
    const bool reload = psysrec->unit_types_reloaded != 0;
    psysrec->unit_types_reloaded = 0;
    build_eunitsdb(s, reload);
    core_do_command(cmd_purchase_list, purchases_offer_all, 0, 0, 0);
  });
}

void bind_unit_graphics() {
  if (pgame == nullptr || pgame->game_state != gs_play) return;
  for (auto& u : pgame->units)
    if (u != nullptr && u->alive) u->graphics_index = bound_unit_graphics(u->graphics_index, kv_view(u->type_name));
}
