/*
 * Runs one frame of play in a fixed order: the core tick, held scroll and zoom, the pointer, the
 * redraw flags, then the painting from the map upwards. The steps talk to each other through
 * shared dirty flags and mapview: UpdateRedrawFlags spreads the flags and DrawMapWindow reads them
 * to decide which layers to rebuild. Units, frame, menu and GUI are painted through the hook
 * table, which must be filled before the first frame.
 */
#include "frontend/view/game_painter.h"

#include "core/model/unit_checks.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/primitives.h"
#include "frontend/platform/core_forwarding.h"
#include "frontend/platform/core_records.h"
#include "frontend/platform/display.h"
#include "frontend/platform/frame_overlays.h"
#include "frontend/platform/frontend_hooks.h"
#include "frontend/platform/main_loop.h"
#include "frontend/platform/program_entry.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/platform/unit_texts.h"
#include "frontend/view/map_palette.h"
#include "frontend/view/map_window.h"
#include "frontend/view/resource_overlay.h"
#include "frontend/view/terrain_layer.h"

// Each counts as 0 or 1 in ScrollZoomStep, where opposite directions are subtracted and so cancel
// out; key and edge together scroll at double speed.
uint8_t key_scroll_right = 0, key_scroll_left = 0, key_scroll_up = 0, key_scroll_down = 0;
uint8_t edge_scroll_right = 0, edge_scroll_left = 0, edge_scroll_up = 0, edge_scroll_down = 0;
uint8_t key_zoom_in = 0, key_zoom_out = 0;
// Zero differs from any real zoom, so the first ScrollZoomStep builds the window.
double view_zoom = 0;
uint8_t layers_ready = 0;

namespace {

// What UpdateRedrawFlags remembers between frames.
int32_t last_unit_count = 0;
// Two frames of history, so that the units are marked dirty for two frames after the last moving
// one has stopped.
bool moving_now = false, moving_before = false;
int32_t last_selected = -1;

constexpr size_t button_resources = 0, button_grid = 1;

// Stands for the whole selection: a change behind the first entry is not noticed by
// UpdateRedrawFlags.
int32_t first_selected(const plrtyp& p) { return p.selection.empty() ? -1 : p.selection[0]; }

// The unit is taking the last step of its path.
bool last_step(const typunits& u) { return u.moving && u.step_index + 1 >= u.step_count; }

}  // namespace

// Must run after ScrollZoomStep and before DrawMapWindow. Flags raised earlier stay raised; the
// function adds its own reasons and then spreads them.
void UpdateRedrawFlags() {
  layers_ready = 1;
  int32_t count = 0;
  bool moving = false;
  for (int32_t id = 0; id < pgame->unit_slot_count; ++id) {
    const typunits* u = OnMapRecord(id);
    if (!u) continue;
    ++count;
    if (last_step(*u)) units_dirty = 1, moving = true;
    if (u->firing) units_dirty = 1;
  }
  if (count != last_unit_count) units_dirty = 1;
  last_unit_count = count;
  if (moving_now != moving || moving_before != moving) units_dirty = 1;
  moving_before = moving_now;
  moving_now = moving;
  // The core's request is taken over and cleared, so it counts once.
  if (psysrec->minimap_redraw) minimap_dirty = 1;
  psysrec->minimap_redraw = 0;
  units_redraw = 1;
  // From here the order carries the spread: a scroll marks the units, the units mark the map, and
  // the map marks the unit info.
  units_dirty = (units_dirty || map_dirty || map_scrolled) ? 1 : 0;
  const int32_t sel = first_selected(view_player());
  if (sel != last_selected) utinfo_dirty = 1, units_dirty = 1;
  last_selected = sel;
  if (units_dirty) map_dirty = 1;
  if (map_dirty) utinfo_dirty = 1;
  if (units_dirty) redraw_flag = 1;
  // units_redraw was set just above, so this comes out as 1 and the terrain is copied to the
  // canvas each frame.
  frame_dirty = (units_dirty || units_redraw || map_dirty || map_scrolled || utinfo_dirty) ? 1 : 0;
}

void ScrollZoomStep(double dt) {
  plrtyp& p = view_player();
  if (view_input_allowed()) {
    if (key_zoom_in || key_zoom_out) {
      // A dt of 1/60 changes the zoom by 0.1. The new value goes through the slider rather than
      // straight into p.zoom.
      const double zoom = p.zoom + (key_zoom_out - key_zoom_in) * dt * 0.1 * 60;
      set_zoom_slider(zoom_to_slider(zoom), -1, -1);
    }
    const int32_t dx = key_scroll_right - key_scroll_left + edge_scroll_right - edge_scroll_left;
    const int32_t dy = key_scroll_down - key_scroll_up + edge_scroll_down - edge_scroll_up;
    if (dx || dy) {
      // The step grows with the zoom value; a dt of 1/60 moves the view by tile_half times zoom.
      const float step = static_cast<float>(tile_half) * p.zoom * static_cast<float>(dt) * 60;
      center_view(p.view_x + dx * step, p.view_y + dy * step);
    }
  }
  // Outside the input test, because zoom and position can also differ when the player viewed has
  // changed.
  if (p.zoom != view_zoom) {
    set_map_zoom(mapview, p.zoom);
    set_map_view(mapview, p.zoom, p.view_x, p.view_y);
    view_zoom = p.zoom;
    mapview.view_zoom = p.zoom;
  }
  if (p.view_x != mapview.centre_x || p.view_y != mapview.centre_y) set_map_view(mapview, p.zoom, p.view_x, p.view_y);
}

// The picks run from weakest to strongest: a later match replaces an earlier one, so curs_fire
// beats curs_select and gives 7. Moving a line changes which mode wins.
void ChoosePointer() {
  const menusrec& m = *pmenus;
  int32_t c = 6;
  auto pick = [&](bool when, int32_t cursor) {
    if (when) c = cursor;
  };
  pick(m.curs_select, 1);
  pick((m.mode_load || m.mode_getin) && !m.curs_select, 4);
  pick(m.mode_unload, 3);
  pick(m.mode_transfer && !m.curs_select, 2);
  pick(m.mode_site, 10);
  pick(m.mode_line, 10);
  pick(m.mode_refuel, 8);
  pick(m.mode_reload, 11);
  pick(m.mode_repair, 13);
  pick(m.curs_disable || m.mode_disable, 12);
  pick(m.curs_steal || m.mode_steal, 14);
  pick(m.curs_move, 6);
  pick(m.curs_shift, 9);
  pick(m.mode_move, 10);
  pick(m.curs_nogo, 5);
  pick(m.curs_fire, 7);
  const bool in_field = mouse_x >= gamefield_x && mouse_x < gamefield_x + gamefield_w && mouse_y >= gamefield_y &&
                        mouse_y < gamefield_y + gamefield_h;
  // Comes last to override every mode: outside the field or with a dialog open the pointer is 0.
  if (!in_field || m.dialog_id != 0) c = 0;
  cursor_index = c;
}

void DrawMapWindow(ptypspr canvas) {
  plrtyp& p = view_player();
  // With the frame hidden no panel covers the canvas around the field, so old pixels there are
  // wiped when a redraw is asked for.
  if (frame_hidden && redraw_flag) {
    redraw_flag = 0;
    FillRect(canvas, 0, 0, canvas->width, canvas->height, 0);
  }
  if (units_dirty) calc_res_overlay();
  if (map_dirty || map_scrolled) DrawMap(mapview, p.zoom, p.view_x, p.view_y, p.display_options[button_grid] == 1);
  if (frame_dirty) PutSprite(canvas, &terrain_canvas, gamefield_x, gamefield_y);
  // After the terrain copy, which would otherwise paint over the units.
  fe_hooks.draw_units(canvas);
  if (!layers_ready) return;
  if (utinfo_dirty) Draw_Ut(mapview, p.zoom);
  if (frame_dirty && (p.display_options[button_resources] == 1 || survey_overlay_shown()))
    PutSpriteMasked(canvas, &overlay_canvas, gamefield_x, gamefield_y);
  Draw_Ut(mapview, p.zoom);
}

void DrawFramePanel(ptypspr canvas) {
  fe_hooks.Draw_Framebase(canvas, show_fps);
  fe_hooks.Draw_Framedyn(canvas, mouse_x, mouse_y);
}

// The tick comes first so that the pointer, the flags and the picture all show the same state of
// the game.
void DrawGameState(ptypspr canvas, double time, double dt) {
  RestoreCursorArea(canvas);
  core_tick(time, dt);
  fe_hooks.bind_unit_graphics();
  ScrollZoomStep(dt);
  fe_hooks.DoShSnd();
  ChoosePointer();
  UpdateRedrawFlags();
  DrawMapWindow(canvas);
  if (!frame_hidden) DrawFramePanel(canvas);
  fe_hooks.DrawGameMnu(canvas);
  fe_hooks.draw_gui(canvas);
  plrtyp& p = view_player();
  // The next ScrollZoomStep compares against these, so a view that has not moved is not set again.
  mapview.centre_x = p.view_x;
  mapview.centre_y = p.view_y;
}

void install_map_view_hooks() {
  fe_hooks.DrawGameState = DrawGameState;
  fe_hooks.cycle_palette = cycle_palette;
}
