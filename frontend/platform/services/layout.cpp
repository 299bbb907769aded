/*
 * Reads a theme's layout file into the margins and the frame elements, then derives the game field
 * from the margins and the screen size. LoadInt picks the file, parses it once and hands the same
 * lines to each reader. InitInt reads no file: it works on the margins LoadInt left in the
 * globals, so it has to run after it. Elements without a line keep their earlier values, while
 * missing margins become 0.
 */
#include "frontend/platform/services/layout.h"

#include <string_view>

#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"

// The position is the index into int_elems: LoadInt pairs the two arrays, so moving a name gives
// its line to another element.
const char* const int_elem_names[int_elem_count] = {
    "MiniMap",       "Ut0",
    "Ut1",           "Ut2",
    "Ut3",           "Ut4",
    "Ut5",           "Ut6",
    "Ut7",           "Ut8",
    "Ut9",           "Ut10",
    "Ut11",          "File_btn",
    "Options_btn",   "Zoom_slider",
    "Zoom_plus_btn", "Zoom_minus_btn",
    "Coordinates_box", "Unit_name_box",
    "End_Turn_box",  "Center_btn",
    "Lock_btn",      "Turn_num_box",
    "FPS_box",       "UDC_box",
    "Stats_box",     "Unit_view_box",
    "Unit_view_name_box", "Stored_selections_box",
    "Stored_positions_box", "Player_num_box",
};

namespace {

constexpr const char* layout_file = "basis.rc";
constexpr int32_t minimap_size = 112;

// The layout file of a theme; empty when the theme or the Int folder would
// leave its folder, which then counts as a missing theme.
std::string layout_path(const std::string& theme) {
  // Both parts come from the settings, so both are tested; the empty result makes layout_exists
  // fail without a file lookup.
  if (!setting_name_stays_inside(path_int) || !setting_name_stays_inside(theme)) return {};
  return "/kvrruntime/" + path_int + "/" + theme + "/" + layout_file;
}

bool layout_exists(const std::string& path) { return !path.empty() && vfs_exists(path); }

// The file to read: the theme's, else the default theme's (the setting then
// says "default"); halts when neither exists.
std::string chosen_layout() {
  std::string path = layout_path(grpcfg.Interface);
  if (layout_exists(path)) return path;
  ReportError(tag_loadsav, "LoadInt", "Interface " + grpcfg.Interface + " was not found. Using default interface.");
  // The setting itself changes, so a later VKE_SaveSetup writes "default" in place of the theme
  // that was not found.
  grpcfg.Interface = "default";
  path = layout_path(grpcfg.Interface);
  if (layout_exists(path)) return path;
  ReportError(tag_loadsav, "LoadInt", "Default interface was not found. Halting.");
  halt_program_saying(0, "Default interface was not found (" + layout_path("default") + ")");
}

void set_field(int_elem_rec& e, std::string_view suffix, const parserectyp& r) {
  if (suffix == "-x") e.x = r.int_value;
  else if (suffix == "-y") e.y = r.int_value;
  else if (suffix == "-sx") e.sx = r.int_value;
  else if (suffix == "-sy") e.sy = r.int_value;
  else if (suffix == "-top") e.top = r.bool_value ? 1 : 0;
  else if (suffix == "-left") e.left = r.bool_value ? 1 : 0;
}

void load_margins(const preca& lines) {
  // Zeroed first, so a key the file lacks counts as 0 instead of keeping the previous theme's
  // margin.
  gamefield_left = gamefield_top = gamefield_right = gamefield_bottom = 0;
  frame_transparent = 0;
  for (const parserectyp& r : lines) {
    if (r.key == "GameField-Left") gamefield_left = r.int_value;
    else if (r.key == "GameField-Top") gamefield_top = r.int_value;
    else if (r.key == "GameField-Right") gamefield_right = r.int_value;
    else if (r.key == "GameField-Bottom") gamefield_bottom = r.int_value;
    else if (r.key == "Transparent") frame_transparent = r.bool_value ? 1 : 0;
  }
}

// True when a line of the file places the element: its own line or one of
// its "-x", "-y", ... lines.
bool places(const preca& lines, const std::string& name) {
  // The dash keeps names with a common start apart: Ut10-x does not place Ut1. Just the key is
  // tested, not its value.
  for (const parserectyp& r : lines)
    if (r.key == name || (r.key.size() > name.size() && r.key.compare(0, name.size() + 1, name + "-") == 0))
      return true;
  return false;
}

// A file that leaves elements unplaced (damaged, or written for another
// build) is named in the log with them: they stay where they stood.
void tell_unplaced(const std::string& path, const preca& lines) {
  std::string missing;
  int32_t count = 0;
  for (const char* name : int_elem_names)
    if (!places(lines, name)) {
      missing += (count++ > 0 ? ", " : "") + std::string(name);
    }
  if (count > 0)
    Trace(tag_loadsav, path + ": " + int_to_str(count) + " interface elements not placed (" + missing + ")");
}

}  // namespace

void LoadIntElement(const std::string& name, int_elem_rec& element, const preca& lines) {
  for (const parserectyp& r : lines) {
    if (r.key == name) {
      numa n;
      str_to_numa(r.value, n);
      // Without exactly six numbers the line is passed over and the scan goes on, so keyed lines
      // can still fill the element.
      if (n.size() != 6) continue;
      // The file's order is not the record's: "10 20 1 0 60 16" gives x 10, y 20, sx 60, sy 16,
      // top 1, left 0.
      element = {n[0], n[1], n[4], n[5], static_cast<uint8_t>(n[2] == 1), static_cast<uint8_t>(n[3] == 1)};
      return;
    }
    // A plain prefix test is enough here: for Ut1 the key Ut10-x leaves the suffix "0-x", which
    // set_field ignores.
    if (r.key.size() > name.size() && r.key.compare(0, name.size(), name) == 0)
      set_field(element, std::string_view(r.key).substr(name.size()), r);
  }
}

void LoadInt() {
  fe_guard_void(tag_loadsav, "LoadInt", [] {
    Trace(tag_vke, std::string("Загрузка конфигурации интерфейса"_cp));
    const std::string path = chosen_layout();
    const preca lines = parse_file(path, 1, '=', true);
    tell_unplaced(path, lines);
    load_margins(lines);
    for (int i = 0; i < int_elem_count; ++i) LoadIntElement(int_elem_names[i], int_elems[i], lines);
  });
}

void InitInt() {
  fe_guard_void(tag_init, "InitInt", [] {
    Trace(tag_vke, std::string("Установка интерфейса"_cp));
    // A 1024 pixel screen with margins of 100 and 200 leaves a field 724 wide. Both sizes are
    // tested before a global changes, so refused margins keep the previous field.
    const int32_t w = screen_width - gamefield_left - gamefield_right;
    const int32_t h = screen_height - gamefield_top - gamefield_bottom;
    if (w > 0 && h > 0) {
      gamefield_x = gamefield_left;
      gamefield_y = gamefield_top;
      gamefield_w = w;
      gamefield_h = h;
      set_field_canvas(terrain_canvas, w, h);
      set_field_canvas(overlay_canvas, w, h);
      set_field_canvas(minimap_canvas, minimap_size, minimap_size);
    } else {
      ReportError(tag_init, "InitInt",
                  "The margins of interface " + grpcfg.Interface + " leave no game field on a " +
                      int_to_str(screen_width) + "x" + int_to_str(screen_height) + " screen.");
    }
    // Runs after refused margins too, with whichever field then holds.
    fe_hooks.resetgui_hook();
  });
}
