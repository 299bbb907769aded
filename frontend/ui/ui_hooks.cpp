#include "frontend/ui/ui_hooks.h"

namespace {

void no_sound(uint8_t) {}
void no_command(int32_t, int32_t, int32_t, int32_t, int32_t) {}
std::string key_itself(const std::string& key) { return key; }
ptypspr no_strip_frame(int32_t, int32_t) { return nullptr; }
ptypspr no_sprite(int32_t) { return nullptr; }
gametyp* no_game() { return nullptr; }
menusrec* no_menus() { return nullptr; }
void no_screen(int32_t& w, int32_t& h) { w = h = 0; }
void no_set_pointer(int32_t, int32_t) {}
void no_pointer(int32_t& x, int32_t& y) { x = y = 0; }
bool no_clipboard(std::string&) { return false; }
bool no_cells(std::span<const int32_t>&, std::span<const int32_t>&, int32_t&, int32_t&) { return false; }
void no_step() {}
void drop_key(int32_t, uint32_t) {}
void drop_mouse(uint32_t, int32_t, int32_t) {}
void drop_wheel(int32_t, uint32_t) {}

constexpr ui_hooks_rec defaults{
    .play_sound = no_sound,
    .do_command = no_command,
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
    .page_key_up = drop_key,
    .page_key_down = drop_key,
    .page_mouse_move = drop_mouse,
    .page_mouse_up = drop_mouse,
    .page_mouse_down = drop_mouse,
    .page_wheel = drop_wheel,
};

template <class P>
void check(std::vector<std::string>& out, const char* name, P now, P def) {
  if (now == def) out.emplace_back(name);
}

}  // namespace

ui_hooks_rec ui_hooks = defaults;

std::vector<std::string> ui_hooks_at_default() {
  std::vector<std::string> out;
  const ui_hooks_rec& h = ui_hooks;
  const ui_hooks_rec& d = defaults;
  check(out, "play_sound", h.play_sound, d.play_sound);
  check(out, "do_command", h.do_command, d.do_command);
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
  check(out, "page_key_up", h.page_key_up, d.page_key_up);
  check(out, "page_key_down", h.page_key_down, d.page_key_down);
  check(out, "page_mouse_move", h.page_mouse_move, d.page_mouse_move);
  check(out, "page_mouse_up", h.page_mouse_up, d.page_mouse_up);
  check(out, "page_mouse_down", h.page_mouse_down, d.page_mouse_down);
  check(out, "page_wheel", h.page_wheel, d.page_wheel);
  return out;
}
