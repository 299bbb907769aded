#include "frontend/ui/input/input_model.h"

#include <span>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "foundation/text/compare.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/ui/input/keyboard.h"
#include "frontend/ui/input/mouse_down.h"
#include "frontend/ui/input/mouse_move.h"
#include "frontend/ui/input/mouse_up.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/widgets/widget_input.h"

namespace {

constexpr uint32_t button_bits = kf_lbutton | kf_rbutton | kf_mbutton;
constexpr uint32_t modifier_bits = kf_shift | kf_ctrl | kf_alt;

void screen(int32_t& w, int32_t& h) { w = screen_width, h = screen_height; }

int32_t game_state() { return current_game_state(); }

// The cell of a screen offset into the view's table, -1 beyond it.
int32_t cell_at(std::span<const int32_t> table, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(table.size())) return -1;
  return table[static_cast<size_t>(index)];
}

template <class F>
void input_guard(const char* name, F&& body) noexcept {
  try {
    body();
  } catch (...) {
    graphics_fatal_error("VKEInput", name);
  }
}

void open_unit_palette() {
  const gametyp* game = pgame;
  const menusrec* menus = pmenus;
  if (!game || !menus || game->game_state != gs_play) return;
  // The core places gallery units only in debug games.
  if (!game->rules.debug) return;
  if (game->current_player < 0 || game->current_player >= game->player_count) return;
  if (!game->players[static_cast<size_t>(game->current_player)].landed) return;
  if (menus->dialog_id != dlg_none && menus->dialog_id != dlg_unitpalette) return;
  core_do_command(cmd_screen, dlg_unitpalette, 0, 0, 0);
  palette_placing = 0;
}

// The toolbar's share of a press: true when a button took it.
bool toolbar_press_at(int32_t x, int32_t y) {
  if (!touch_toolbar || !in_toolbar_panel(x, y)) return false;
  for (int32_t i = toolbar_buttons - 1; i >= 0; --i) {
    if (!toolbar_button_hit(x, y, i)) continue;
    toolbar_toggle(i);
    drag_scrolled = 0;
    toolbar_press = 1;
    return true;
  }
  return false;
}

}  // namespace

bool in_toolbar_panel(int32_t x, int32_t y) {
  int32_t w = 0, h = 0;
  screen(w, h);
  return in_rect(x, y, w - toolbar_layout.left, h - toolbar_layout.top, toolbar_layout.panel_w, toolbar_layout.panel_h);
}

bool toolbar_button_hit(int32_t x, int32_t y, int32_t i) {
  int32_t w = 0, h = 0;
  screen(w, h);
  return in_rect(x, y, w - toolbar_layout.left, toolbar_button_top(h, i), toolbar_layout.button_w, toolbar_layout.button_h);
}

void toolbar_toggle(int32_t i) {
  static constexpr uint32_t latches[] = {kf_rbutton, kf_lbutton, kf_alt, kf_ctrl, kf_shift};
  if (i >= 0 && i < 5) toolbar_flags ^= latches[i];
  if (i == 5) open_unit_palette();
  if (i == 6 && game_state() == gs_play) toggle_fullmap();
}

uint32_t substitute_flags(uint32_t flags, bool motion) {
  if (!touch_toolbar) return flags;
  uint32_t out = (toolbar_flags | flags) & modifier_bits;
  if (!motion || (flags & button_bits)) out |= toolbar_flags & button_bits;
  return out;
}

bool view_cell_tables(std::span<const int32_t>& cols, std::span<const int32_t>& rows, int32_t& left, int32_t& top) {
  if (mapview.cell_of.empty()) return false;
  // Cell indexes are far below 2^31: the signed view reads the same values.
  cols = rows = {reinterpret_cast<const int32_t*>(mapview.cell_of.data()), mapview.cell_of.size()};
  left = mapview.left;
  top = mapview.top;
  return true;
}

void update_cursor_cell(uint32_t flags, int32_t x, int32_t y) {
  cursor_cell_x = cursor_cell_y = -1;
  std::span<const int32_t> cols, rows;
  int32_t left = 0, top = 0;
  const int32_t state = game_state();
  if (state != gs_none && gamefield_x < x && x < gamefield_x + gamefield_w && gamefield_y < y &&
      y < gamefield_y + gamefield_h && view_cell_tables(cols, rows, left, top)) {
    cursor_cell_x = cell_at(cols, int64_t{x} + left - gamefield_x);
    cursor_cell_y = cell_at(rows, int64_t{y} + top - gamefield_y);
    if (cursor_cell_x < 0 || cursor_cell_y < 0) cursor_cell_x = cursor_cell_y = -1;
  }
  mouse_x = x, mouse_y = y;
  if (state == gs_play)
    core_do_command(cmd_cursor_cell, cursor_cell_x, cursor_cell_y,
                        static_cast<int32_t>(flags & kf_shift), 0);
}

bool is_double_click(bool same_entry) { return same_entry && click_clock < double_click_time; }

void reset_press_state() { press_left = press_right = press_middle = drag_box = drag_scrolled = 0; }

void MouseDown(uint32_t flags, int32_t x, int32_t y) {
  input_guard("MouseDown", [&] {
    if (toolbar_press_at(x, y)) return;
    flags = substitute_flags(flags, false);
    if (error_box_shown) {
      error_box_shown = 0;
      request_redraw();
      swallow_mouse_release = 1;
      return;
    }
    press_left = (flags & kf_lbutton) != 0;
    press_right = (flags & kf_rbutton) != 0;
    press_middle = (flags & kf_mbutton) != 0;
    drag_box = press_left && !(flags & (kf_shift | kf_ctrl));
    update_cursor_cell(flags, x, y);
    drag_x = press_x = x;
    drag_y = press_y = y;
    press_cell_x = cursor_cell_x;
    press_cell_y = cursor_cell_y;
    if (mdownint(flags, x, y)) return;
    mouse_down_stage(flags, x, y);
  });
}

void MouseUp(uint32_t flags, int32_t x, int32_t y) {
  input_guard("MouseUp", [&] {
    if (toolbar_press) {
      toolbar_press = 0;
      return;
    }
    flags = substitute_flags(flags, false);
    if (error_box_shown) return;
    if (swallow_mouse_release) {
      swallow_mouse_release = 0;
      return;
    }
    update_cursor_cell(flags, x, y);
    if (press_left) flags |= kf_lbutton;
    if (press_right) flags |= kf_rbutton;
    if (press_middle) flags |= kf_mbutton;
    press_left = press_middle = centre_pressed = drag_box = 0;
    if (mupint(flags, x, y)) return;
    mouse_up_stage(flags, x, y);
  });
}

void MouseMove(uint32_t flags, int32_t x, int32_t y) {
  input_guard("MouseMove", [&] {
    flags = substitute_flags(flags, true);
    update_cursor_cell(flags, x, y);
    drag_box = press_left && !(flags & modifier_bits);
    if (mmoveint(flags, x, y)) return;
    mouse_move_stage(flags, x, y);
  });
}

void MWheel(int32_t direction, uint32_t flags) {
  input_guard("MWheel", [&] {
    flags = substitute_flags(flags, false);
    int32_t x = 0, y = 0;
    x = mouse_x, y = mouse_y;
    if (mwheelint(flags, x, y, direction)) return;
    wheel_stage(direction, flags);
  });
}

void kv_keydown(int32_t key, uint32_t flags) {
  input_guard("kv_keydown", [&] {
    flags = substitute_flags(flags, false);
    if (error_box_shown) {
      if (key == key_enter || key == key_kp_enter || key == key_esc) {
        error_box_shown = 0;
        request_redraw();
        swallow_key_release = 1;
      }
      return;
    }
    if (keyint(key, flags)) return;
    keyboard_key_down(key, flags);
  });
}

void KeyUp(int32_t key, uint32_t flags) {
  input_guard("KeyUp", [&] {
    flags = substitute_flags(flags, false);
    if (error_box_shown) return;
    if (swallow_key_release) {
      swallow_key_release = 0;
      return;
    }
    keyboard_key_up(key, flags);
  });
}
