/*
 * Holds the settings and moves them to and from a text block kept by the core. One table,
 * block_lines, drives both directions: loading looks up each parsed key in it and stores the value
 * in the variable it points to, saving prints its lines in order. A missing, unknown or refused
 * line changes nothing, so DefaultSetup has to run before VKE_LoadSetup to give each setting a
 * value. Loading ends by fitting the screen size and frame limit, whether or not a block was
 * found.
 */
#include "frontend/platform/services/settings.h"

#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

#include "foundation/text/cp1251.h"
#include "foundation/text/kv_parser.h"
#include "foundation/text/num_text.h"
#include "foundation/text/rounding.h"
#include "foundation/vfs/vfs_paths.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/graphics/media_names.h"
#include "frontend/platform/services/shell.h"

grpcfgtyp grpcfg;
int32_t window_x = -1, window_y = -1;
uint8_t vke_checkres = 1;
uint8_t mapedge = 0;
uint8_t ut_circle = 1, ut_square = 1, ut_offset = 1;
uint8_t sound_on = 1, music_on = 1;
uint8_t mem_short = 0;
uint8_t all_scale = 0;
uint8_t up_scale = 0;
uint8_t center_zoom = 1;
float zoom_speed = 1.0f;
uint8_t see_all = 0;
uint8_t map_background = 48;
std::string path_graph, path_maps, path_lingvo, path_int, path_sound, path_flic, path_music, path_units,
    path_unitsgrp;

namespace {

// The same name is used for reading and writing, so a saved block is the one found at the next
// load.
constexpr const char* block_name = "vke";

// How a setting is stored in the block.
struct density {
  // The wrapper type, not the pointer, picks the conversion: density and zoom_factor both hold a
  // float*, yet one is stored as a percentage and the other as a real number.
  float* value;  // 0..1, stored as a percentage
};
struct zoom_factor {
  float* value;  // as many decimals as it needs, at most 3
};
struct name_text {
  std::string* value;  // read with the bytes up to the blank cut at both ends
};
struct folder_text {
  std::string* value;  // read as it is
};
using setting_var = std::variant<int32_t*, uint8_t*, density, zoom_factor, name_text, folder_text>;

// One line of the block: a section heading (no variable; an empty line
// before it but for the first), or a key with its variable and the comment
// written after the value.
struct setting_line {
  // A view, so the text behind it must outlive the table. It may hold blanks, which are written
  // out but left out of the comparison in line_for.
  std::string_view key;
  setting_var var;
  std::string_view tail = {};
  bool heading = false;
  // The values the setting may take, as written in the block.
  double lowest = -std::numeric_limits<double>::infinity();
  double highest = std::numeric_limits<double>::infinity();
};

// The null pointer must not be followed. Both users of the table test the heading flag first:
// line_for skips such lines and VKE_SaveSetup prints just their key.
setting_line heading(std::string_view name) { return {name, static_cast<int32_t*>(nullptr), {}, true}; }

// A setting of a range: a value read outside it keeps the default.
setting_line ranged(std::string_view key, setting_var var, std::string_view tail, double lowest, double highest) {
  return {key, var, tail, false, lowest, highest};
}
constexpr double no_limit = std::numeric_limits<double>::infinity();

const std::vector<setting_line>& block_lines() {
  // Built once, on the first call. The order here is the order in the saved block. path_unitsgrp,
  // see_all, map_background and dim_factor have no line, so the block cannot change them.
  static const std::vector<setting_line> lines = {
      heading("Графика:"_cp),
      {"ОкнпоX"_cp, &window_x},
      {"ОкнпоY"_cp, &window_y},
      ranged("РазпоX"_cp, &screen_width, {}, min_screen_width, no_limit),
      ranged("РазпоY"_cp, &screen_height, {}, min_screen_height, no_limit),
      {"Полноэкран"_cp, &fullscreen},
      {"FPS_Limit", &FPS_Limit},
      {"Double_Buffering", &Double_Buffering},
      {"vke_checkres", &vke_checkres},
      {"mapedge", &mapedge},
      {"FOW", &grpcfg.fog_of_war, "\t\t\t//Туман войны (FogOfWar)"_cp},
      ranged("ПлотFOW"_cp, density{&fog_density}, "\t\t//Плотность тумана войны (FogOfWar density) (0-100)"_cp, 0, 100),
      ranged("ПлотТени"_cp, density{&shadow_density}, "\t\t//Плотность теней (Shadow density) (0-100)"_cp, 0, 100),
      {"UT_Circle", &ut_circle, "\t\t//Круги уткографики"_cp},
      {"UT_Square", &ut_square, "\t\t//Обводка уткографики"_cp},
      {"UT_Offset", &ut_offset, "\t\t//Смещение уткографики (0-юнит, 1-цель)"_cp},
      {"Тени"_cp, &grpcfg.unit_shadows, "\t\t\t//Тени юнитов (Shadows)"_cp},
      {"Interface", name_text{&grpcfg.Interface}, "\t//Интерфейс (Interface)"_cp},
      {"UnitGraphSet", name_text{&grpcfg.UnitGraphSet}, "\t//Графика юнитов (Unit Graphics)"_cp},
      heading("Звук:"_cp),
      {"Звук"_cp, &sound_on},
      {"Музыка"_cp, &music_on},
      heading("Пути:"_cp),
      {"Graph", folder_text{&path_graph}},
      {"Maps", folder_text{&path_maps}},
      {"Lingvo", folder_text{&path_lingvo}},
      {"Int", folder_text{&path_int}},
      {"Sound", folder_text{&path_sound}},
      {"Flic", folder_text{&path_flic}},
      {"Music", folder_text{&path_music}},
      {"Units", folder_text{&path_units}},
      heading("Отладка:"_cp),
      {"Отл-FPS"_cp, &show_fps},
      {"MemShort", &mem_short},
      {"AllScale", &all_scale},
      {"UpScale", &up_scale},
      heading("Прочее:"_cp),
      {"Мышь"_cp, &grpcfg.system_cursor},
      {"Center Zoom", &center_zoom},
      ranged("Zoom Speed", zoom_factor{&zoom_speed}, {}, 0, 3),
      {"Краескрол"_cp, &grpcfg.edge_scrolling, "\t//Скролл краями карты (Edge of map scroll)"_cp},
      {"Миниуправ"_cp, &grpcfg.minimap_control, "\t//Управление на миникарте (Minimap units control)"_cp},
      {"Язык"_cp, name_text{&grpcfg.language}},
      {"runcnt", &runcnt},
  };
  return lines;
}

// Drops blanks inside the text too: "Zoom Speed" becomes "ZoomSpeed", the form in which a parsed
// key has to arrive to match.
std::string without_blanks(std::string_view s) {
  std::string out(s);
  out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\t'; }), out.end());
  return out;
}

// The densities are singles: the percentage is taken in single precision.
int32_t percent_of(float d) { return round_even32(d * 100.0f); }

// The inverse of set_from: a density of 0.72 is written as 72, and reading divides 72 by 100
// again. A conversion changed here has to change there as well.
std::string value_text(const setting_var& var) {
  struct {
    std::string operator()(int32_t* v) const { return int_to_str(*v); }
    std::string operator()(uint8_t* v) const { return int_to_str(*v); }
    std::string operator()(density d) const { return int_to_str(percent_of(*d.value)); }
    std::string operator()(zoom_factor z) const { return real_to_str(*z.value, -99); }
    std::string operator()(name_text t) const { return *t.value; }
    std::string operator()(folder_text t) const { return *t.value; }
  } text;
  return std::visit(text, var);
}

// A text that would leave its folder keeps what it had, as a missing key does.
void set_text(std::string& var, std::string_view key, const std::string& value) {
  // The test comes before the assignment, so a refused text leaves the old one whole, and the next
  // save writes that old one.
  if (setting_name_stays_inside(value)) {
    var = value;
    return;
  }
  Trace(tag_loadsav, std::string(key) + " \"" + value + "\" refused: it would leave its folder");
}

// A value outside its setting's range keeps what the setting had, so one
// bad line cannot spoil every later start nor be written back.
bool in_range(const setting_line& s, const parserectyp& r) {
  // The limits apply to the value as written, before any conversion: a density of 150 is refused
  // against 100, not against 1. Text settings have infinite limits, so whatever number their line
  // parses to passes.
  const double v = std::holds_alternative<zoom_factor>(s.var) ? r.real_value : r.int_value;
  // NaN fails both comparisons and is refused like a value out of range.
  if (v >= s.lowest && v <= s.highest) return true;
  Trace(tag_loadsav, std::string(s.key) + "=" + r.value + " refused: out of range, the default stays");
  return false;
}

void set_from(const setting_line& s, const parserectyp& r) {
  // Comes before the visit, so a refused line never reaches the variable.
  if (!in_range(s, r)) return;
  struct {
    const setting_line& s;
    const parserectyp& r;
    void operator()(int32_t* v) const { *v = r.int_value; }
    // Byte settings are switches: whatever the line says, the variable ends up 0 or 1.
    void operator()(uint8_t* v) const { *v = r.bool_value ? 1 : 0; }
    void operator()(density d) const { *d.value = static_cast<float>(r.int_value) / 100.0f; }
    void operator()(zoom_factor z) const { *z.value = static_cast<float>(r.real_value); }
    void operator()(name_text t) const { set_text(*t.value, s.key, vfs_trim(r.value)); }
    void operator()(folder_text t) const { set_text(*t.value, s.key, r.value); }
  } set{s, r};
  std::visit(set, s.var);
}

const setting_line* line_for(const std::string& key) {
  // Null for a key the table lacks, which loading skips. Since saving writes just the table, such
  // a line is gone from the block after the next save.
  for (const setting_line& s : block_lines())
    if (!s.heading && without_blanks(s.key) == key) return &s;
  return nullptr;
}

// The asked size is 10000 x 10000 until one is chosen: never past the desktop.
void clamp_to_display() {
  // Runs after the block is read, because fullscreen and the wanted size may both come from it.
  fe_hooks.fit_to_desktop(fullscreen, screen_width, screen_height);
  FPS_Limit = std::max(FPS_Limit, 1);  // the frame period divides by it
}

}  // namespace

void DefaultSetup() {
  // A fresh record resets the fields not named here as well, to the defaults of their type.
  grpcfg = grpcfgtyp{};
  window_x = window_y = -1;
  screen_width = screen_height = 10000;
  fullscreen = 0;
  FPS_Limit = 31;
  Double_Buffering = 0;
  vke_checkres = 1;
  mapedge = 0;
  fog_density = 0.72f;
  shadow_density = 0.70f;
  ut_circle = ut_square = ut_offset = 1;
  sound_on = music_on = 1;
  path_graph = "kvmedia/grp";
  path_maps = "data/maps";
  path_lingvo = "kvmedia/lng";
  path_int = "kvmedia/int";
  path_sound = "kvmedia/snd";
  path_flic = "kvmedia/flic";
  path_music = "kvmedia/music";
  path_units = "kvmedia/units";
  path_unitsgrp = "kvmedia/unitsgrp";
  // The debug switches start off, so they act just when the block turns them on.
  show_fps = mem_short = all_scale = up_scale = 0;
  center_zoom = 1;
  zoom_speed = 1.0f;
  runcnt = 0;
  dim_factor = 0.5f;
  see_all = 0;
  map_background = 48;
}

void VKE_LoadSetup() {
  fe_guard_void(tag_loadsav, "LoadSetup", [] {
    const char* data = nullptr;
    const int32_t length = core_get_graphics_block(block_name, data);
    // Without a block the defaults stand, but the fitting below still runs; it is needed then most
    // of all, as the default size is 10000 x 10000.
    if (data != nullptr) {
      // Lines are applied in the order of the block, so of a repeated key the last accepted value
      // holds.
      for (const parserectyp& r : parse_text(data, static_cast<uint32_t>(length), 0, '=', true))
        if (const setting_line* s = line_for(r.key)) set_from(*s, r);
    }
    clamp_to_display();
  });
}

void AppendSetupLine(std::string& block, std::string_view text) {
  // Appends to what the block already holds; an empty text gives a blank line.
  block += text;
  block += "\r\n";
}

void VKE_SaveSetup() {
  fe_guard_void(tag_loadsav, "SaveSetup", [] {
    std::string block;
    // Room for 1 MiB up front, so the appends below do not regrow the string until the block
    // passes that size.
    block.reserve(1 << 20);
    for (const setting_line& s : block_lines()) {
      // The first heading meets an empty block and gets no blank line before it; the later ones
      // do.
      if (s.heading && !block.empty()) AppendSetupLine(block, "");
      if (s.heading) AppendSetupLine(block, s.key);
      else AppendSetupLine(block, std::string(s.key) + "=" + value_text(s.var) + std::string(s.tail));
    }
    // The length goes along because the core takes the block as pointer and size; VKE_LoadSetup
    // gets it back the same way.
    core_set_graphics_block(block_name, block.data(), static_cast<int32_t>(block.size()));
  });
}

// Folders and names of settings follow the same rule as media names, so a change to that rule also
// changes which themes layout.cpp accepts.
bool setting_name_stays_inside(std::string_view name) { return media_name_stays_inside(name); }
