/*
 * Holds the table of procedures through which widgets and input handlers reach the rest of the
 * front end. The table starts as a copy of do-nothing defaults, so a hook can be called before
 * anything is installed. Installers overwrite single members, and ui_hooks_at_default compares the
 * live table with the defaults to name those nobody replaced.
 */
#include "frontend/ui/ui_hooks.h"

namespace {

void no_sound(uint8_t) {}
std::string key_itself(const std::string& key) { return key; }
ptypspr no_strip_frame(int32_t, int32_t) { return nullptr; }
ptypspr no_sprite(int32_t) { return nullptr; }
gametyp* no_game() { return nullptr; }
menusrec* no_menus() { return nullptr; }
// Outputs are zeroed because this hook has no result by which a caller could tell that nothing was
// written.
void no_screen(int32_t& w, int32_t& h) { w = h = 0; }
void no_set_pointer(int32_t, int32_t) {}
void no_pointer(int32_t& x, int32_t& y) { x = y = 0; }
bool no_clipboard(std::string&) { return false; }
// The outputs stay untouched; callers must test the result before reading them.
bool no_cells(std::span<const int32_t>&, std::span<const int32_t>&, int32_t&, int32_t&) { return false; }
void no_step() {}
void no_mouse_event(int32_t, int32_t, int32_t, int32_t, uint8_t) {}
void no_center(double, double) {}
double slider_zero(double) { return 0; }
void no_slider(double, int32_t, int32_t) {}
bool frame_on() { return true; }
int32_t default_tile() { return 64; }
void default_pointer_settings(uint8_t& edge, uint8_t& orders, float& speed) {
  edge = orders = 0;
  speed = 1;
}
void no_edge_scroll(uint8_t, uint8_t, uint8_t, uint8_t) {}
bool no_unit_prop(const typunits&, int32_t) { return false; }
kv_sysrec* no_sysrec() { return nullptr; }

// C++ requires these initialisers in the member order of ui_hooks_rec. A member left out would be
// null and crash when called, so a new hook needs a default here and a check line in
// ui_hooks_at_default.
constexpr ui_hooks_rec defaults{
    .play_sound = no_sound,
    .lang_str = key_itself,
    .strip_frame = no_strip_frame,
    .frame_sprite = no_sprite,
    .game = no_game,
    .menus = no_menus,
    .screen_size = no_screen,
    .set_pointer = no_set_pointer,
    .pointer = no_pointer,
    .clipboard_text = no_clipboard,
    .cell_tables = no_cells,
    .toggle_fullmap = no_step,
    .mouse_event = no_mouse_event,
    .center_view = no_center,
    .zoom_to_slider = slider_zero,
    .set_zoom_slider = no_slider,
    .frame_shown = frame_on,
    .tile_size = default_tile,
    .pointer_settings = default_pointer_settings,
    .set_edge_scroll = no_edge_scroll,
    .unit_prop = no_unit_prop,
    .sysrec = no_sysrec,
};

template <class P>
void check(std::vector<std::string>& out, const char* name, P now, P def) {
  // Equal pointers mean the default is still in place, so installing a default again also counts
  // as not installed.
  if (now == def) out.emplace_back(name);
}

}  // namespace

// Copied from a constant, so the table is filled before any dynamic initialisation runs, and
// start-up code of other modules may already install into it.
ui_hooks_rec ui_hooks = defaults;

std::vector<std::string> ui_hooks_at_default() {
  std::vector<std::string> out;
  const ui_hooks_rec& h = ui_hooks;
  const ui_hooks_rec& d = defaults;
  check(out, "play_sound", h.play_sound, d.play_sound);
  check(out, "lang_str", h.lang_str, d.lang_str);
  check(out, "strip_frame", h.strip_frame, d.strip_frame);
  check(out, "frame_sprite", h.frame_sprite, d.frame_sprite);
  check(out, "game", h.game, d.game);
  check(out, "menus", h.menus, d.menus);
  check(out, "screen_size", h.screen_size, d.screen_size);
  check(out, "set_pointer", h.set_pointer, d.set_pointer);
  check(out, "pointer", h.pointer, d.pointer);
  check(out, "clipboard_text", h.clipboard_text, d.clipboard_text);
  check(out, "cell_tables", h.cell_tables, d.cell_tables);
  check(out, "toggle_fullmap", h.toggle_fullmap, d.toggle_fullmap);
  check(out, "mouse_event", h.mouse_event, d.mouse_event);
  check(out, "center_view", h.center_view, d.center_view);
  check(out, "zoom_to_slider", h.zoom_to_slider, d.zoom_to_slider);
  check(out, "set_zoom_slider", h.set_zoom_slider, d.set_zoom_slider);
  check(out, "frame_shown", h.frame_shown, d.frame_shown);
  check(out, "tile_size", h.tile_size, d.tile_size);
  check(out, "pointer_settings", h.pointer_settings, d.pointer_settings);
  check(out, "set_edge_scroll", h.set_edge_scroll, d.set_edge_scroll);
  check(out, "unit_prop", h.unit_prop, d.unit_prop);
  check(out, "sysrec", h.sysrec, d.sysrec);
  return out;
}
