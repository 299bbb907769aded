/*
 * Paints one frame of play and the aids around the selected unit. After the core tick it brings
 * the transfer widgets, the view, the pointer and the redraw flags up to date, then paints the
 * map, the frame panel or a floating stats box, the menu, the GUI and last the attack preview. The
 * first selected unit links several of these steps: its change raises redraw flags, its values
 * fill the stats box, and it is the attacker of the preview. The dirty flags decide which map
 * layers are rebuilt.
 */
#include "frontend/view/map/game_painter.h"

#include <algorithm>

#include "core/model/cell_lists.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/cursor_area.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_options.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/frame/command_menu.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/frame/frame_live.h"
#include "frontend/view/map/map_palette.h"
#include "frontend/view/map/resource_overlay.h"
#include "frontend/view/frame/stats_panel.h"
#include "frontend/view/map/terrain_layer.h"
#include "frontend/view/screens/page_dispatch.h"
#include "frontend/view/units/units_layer.h"

// Clear until the first UpdateRedrawFlags; before that DrawMapWindow stops after the units.
uint8_t layers_ready = 0;

namespace {

// What UpdateRedrawFlags remembers between frames.
int32_t last_unit_count = 0;
// When the last moving unit stops, moving_now still differs from the new state; one frame later
// moving_before does. Both frames are marked dirty, and the third is quiet again.
bool moving_now = false, moving_before = false;
int32_t last_selected = -1;


// The value -1 also serves as the start of last_selected, so a game that begins with nothing
// selected counts as unchanged.
int32_t first_selected(const plrtyp& p) { return p.selection.empty() ? -1 : p.selection[0]; }

// The unit is taking the last step of its path.
bool last_step(const typunits& u) { return u.moving && u.step_index + 1 >= u.step_count; }

}  // namespace

// Collects reasons to redraw and spreads them. It lowers no raised dirty flag, so whatever the
// scroll step or a dialog marked before the call still counts.
void UpdateRedrawFlags() {
  layers_ready = 1;
  int32_t count = 0;
  bool moving = false;
  for (int32_t id = 0; id < pgame->unit_slot_count; ++id) {
    // Slots without a unit on the map are skipped, so the count changes when a unit enters or
    // leaves the map.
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
  if (psysrec->minimap_redraw) minimap_dirty = 1;
  psysrec->minimap_redraw = 0;
  units_redraw = 1;
  // The spread depends on this order: a scrolled map dirties the units, these dirty the map, and
  // the map dirties the unit info. Testing the selection after the spread would leave the map
  // without its redraw.
  units_dirty = (units_dirty || map_dirty || map_scrolled) ? 1 : 0;
  const int32_t sel = first_selected(view_player());
  if (sel != last_selected) utinfo_dirty = 1, units_dirty = 1;
  last_selected = sel;
  if (units_dirty) map_dirty = 1;
  if (map_dirty) utinfo_dirty = 1;
  if (units_dirty) request_redraw();
  // units_redraw is set above, so the result is 1 on each call, and the terrain copy and status
  // line follow every frame.
  frame_dirty = (units_dirty || units_redraw || map_dirty || map_scrolled || utinfo_dirty) ? 1 : 0;
}

void ScrollZoomStep(double dt) {
  plrtyp& p = view_player();
  if (view_input_allowed()) {
    if (key_zoom_in || key_zoom_out) {
      // Zooming out raises the value. Holding the key for a total dt of 1 adds 6, or 0.1 for each
      // sixtieth.
      const double zoom = p.zoom + (key_zoom_out - key_zoom_in) * dt * 0.1 * 60;
      set_zoom_slider(zoom_to_slider(zoom), -1, -1);
    }
    const int32_t dx = key_scroll_right - key_scroll_left + edge_scroll_right - edge_scroll_left;
    const int32_t dy = key_scroll_down - key_scroll_up + edge_scroll_down - edge_scroll_up;
    if (dx || dy) {
      // Scaled by dt so that the scroll speed does not depend on the frame rate, and by the zoom
      // value so that it grows with it.
      const float step = static_cast<float>(tile_half) * p.zoom * static_cast<float>(dt) * 60;
      center_view(p.view_x + dx * step, p.view_y + dy * step);
    }
  }
  // Every game start builds the window for zoom 1 again: the zoom is taken
  // from what the window was built for, not from the last frame's player.
  if (p.zoom != mapview.view_zoom) {
    set_map_zoom(mapview, p.zoom);
    set_map_view(mapview, p.zoom, p.view_x, p.view_y);
  }
  if (p.view_x != mapview.centre_x || p.view_y != mapview.centre_y) set_map_view(mapview, p.zoom, p.view_x, p.view_y);
}

namespace {

// The frame's elements under which the map pointer gives way to the plain
// one: all but Center_btn, Lock_btn and Player_num_box.
bool over_frame_element(int32_t x, int32_t y) {
  // A hidden frame covers nothing, so the map pointer stays in use over the whole field.
  if (frame_hidden) return false;
  for (int32_t e = 0; e < int_elem_count; ++e)
    if (e != ie_center_btn && e != ie_lock_btn && e != ie_player_num_box && in_elem(x, y, e)) return true;
  return false;
}

}  // namespace

// Each match overwrites the one before, so the order is the priority. With mode_move and curs_nogo
// both set, 10 is chosen first and 5 replaces it.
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
  // Last of all, since it must beat every mode: wherever a click would not reach the map, the
  // plain pointer 0 is shown.
  if (!in_field || m.dialog_id != dlg_none || over_frame_element(mouse_x, mouse_y) || cmd_menu_hover) c = 0;
  cursor_index = c;
}

// Works from the bottom up: terrain, units, then overlay and unit info. Changing the order would
// let a lower layer cover a higher one.
void DrawMapWindow(ptypspr canvas) {
  plrtyp& p = view_player();
  // The panel is not painted while the frame is hidden, so the area around the field has to be
  // wiped here; the request is cleared so that this happens once.
  if (frame_hidden && redraw_requested()) {
    clear_redraw();
    FillRect(canvas, 0, 0, canvas->width, canvas->height, 0);
  }
  if (units_dirty) calc_res_overlay();
  if (map_dirty || map_scrolled) DrawMap(mapview, p.zoom, p.view_x, p.view_y, p.display_options[option_grid] == 1);
  if (frame_dirty) PutSprite(canvas, &terrain_canvas, gamefield_x, gamefield_y);
  draw_units(canvas, mapview, p.zoom);
  if (!layers_ready) return;
  // Kept before Draw_Ut is called, so the choice at the end does not depend on what that call does
  // to the flag.
  const bool marked = utinfo_dirty;
  if (utinfo_dirty) Draw_Ut(mapview, p.zoom);
  const bool overlay = frame_dirty && (p.display_options[option_resources] == 1 || survey_overlay_shown());
  if (overlay) PutSpriteMasked(canvas, &overlay_canvas, gamefield_x, gamefield_y);
  // The short repeat is taken only when Draw_Ut has just run and no overlay was copied since; in
  // the other cases the full Draw_Ut runs.
  if (marked && !overlay) Draw_Ut_repeated();
  else Draw_Ut(mapview, p.zoom);
}

namespace {

// A missing picture counts as width 0, so the status line then simply reaches further out.
int32_t frame_picture_width(int32_t n) {
  const ptypspr p = frame_sprite(n);
  return p ? p->width : 0;
}

// The core's status line across the top of the field, tinted by its kind.
void DrawStatusLine(ptypspr canvas) {
  const msgutyp& line = pmenus->status_line;
  if (!line.shown || !frame_dirty) return;
  // An ampersand separates lines: a text with one of them has 2 lines, and its tinted box is 2 *
  // 11 + 14 = 36 pixels high.
  const int32_t lines = 1 + static_cast<int32_t>(std::count(line.text.begin(), line.text.end(), '&'));
  const int32_t w0 = frame_picture_width(0), w4 = frame_picture_width(4);
  TintRect(canvas, w0 + 1, gamefield_top + 22, canvas->width - w0 - w4 - 2, lines * 11 + 14, line.kind);
  GuiTextBox(canvas, w0 + 10, gamefield_top + 27, canvas->width - w4 + 100, canvas->height, line.text, 0);
}

}  // namespace

void DrawFramePanel(ptypspr canvas) {
  Draw_Framebase(canvas, show_fps);
  DrawStatusLine(canvas);
  Draw_Framedyn(canvas, mouse_x, mouse_y);
  const int32_t sel = first_selected(view_player());
  // The fixed and live parts are painted even without a selection; just the stats box needs a
  // unit.
  if (sel < 0) return;
  const elem_rect box = elem_box(ie_stats_box);
  Draw_stats(canvas, box.x, box.y, box.x + box.w, box.y + box.h, sel, 0, 0, stats_rows_full);
}

// Stands in for the stats box while the frame is hidden. It gives way to an open command menu.
void DrawFloatingStats(ptypspr canvas) {
  const typunits* u = OnMapRecord(first_selected(view_player()));
  int32_t px = 0, py = 0, x = 0;
  if (!u || !pmenus->rmnu_open) return;
  unit_screen_corner(*u, px, py);
  if (!box_beside_unit(*u, px, x)) return;
  // The corner must lie inside the field and leave height for the menu's rmnu_count entries below
  // it, so the box appears only where that menu would fit.
  if (py < gamefield_y || py > gamefield_y + gamefield_h - (pmenus->rmnu_count * cmd_menu_fit_pitch + 1)) return;
  TintRect(canvas, x, py - 55, 155, 55, color_table_dim);
  DrawRect(canvas, x, py - 55, 155, 55, 255);
  // With 50 pixels of height the panel shows at most three rows: the third ends 42 pixels below
  // the top, and a fourth would end at 58.
  Draw_stats(canvas, x, py - 50, x + 150, py, u->id, 0, 0, stats_rows_full);
}

namespace {

constexpr uint8_t projectile_halving = 8;

// The first unit of the pointer's cell that the attacker could fire at and
// that the current player sees; -1 for none.
int32_t preview_target(int32_t attacker) {
  const int32_t x = cursor_cell_x, y = cursor_cell_y, me = pgame->current_player;
  const aunu* list = CellList(x, y);
  // The cell itself must be visible before its units are tested one by one; the -1 asks without
  // naming a unit.
  if (!list || !core_is_visible(x, y, me, -1)) return -1;
  // The list order decides between several possible targets.
  for (const unutyp& e : *list)
    if (UnitOnMap(e.unit_id) && core_test_x(attacker, e.unit_id, 2) && core_is_visible(x, y, me, e.unit_id))
      return e.unit_id;
  return -1;
}

// The attack against a submerged target by a weapon that halves on it.
int32_t expected_damage(const typunits& attacker, const typunits& target) {
  const int32_t attack = attacker.maximum_values.attack;
  const typunitsdb* type = UnitTypeOf(attacker);
  // All four conditions must hold; a missing type record means no halving. The division drops the
  // remainder, so an attack of 9 becomes 4.
  const bool halved = target.movement_class == move_water && TestUnitProp(target, flag_submerged) && type &&
                      type->projectile_kind == projectile_halving;
  return halved ? attack / 2 : attack;
}

}  // namespace

void DrawAttackPreview(ptypspr canvas, int32_t attacker) {
  fe_guard_void(tag_draws, "DrawAttackPreview", [&] {
    const typunits* a = OnMapRecord(attacker);
    if (!a || !pmenus->curs_fire) return;
    const typunits* t = OnMapRecord(preview_target(attacker));
    if (!t) return;
    // Warns that the target belongs to the current player; placed before the hits test so that it
    // shows even for a target without a bar.
    if (t->owner == pgame->current_player) Font1Text(canvas, mouse_x - 20, mouse_y - 20, "!", 2);
    const int32_t hits = t->current_values.hits, max_hits = t->maximum_values.hits;
    // Both bar lengths below divide by the maximum.
    if (max_hits == 0) return;
    const int32_t left = mouse_x - 15;
    DrawBox(canvas, mouse_x - 16, mouse_y + 16, mouse_x + 16, mouse_y + 21, 0);
    // The bar is 30 pixels for full hits. At 10 of 20 hits it ends 15 pixels from the left.
    const int32_t end = left + round_even32(static_cast<double>(hits) / max_hits * 30);
    if (hits > 0) FillBox(canvas, left, mouse_y + 17, end, mouse_y + 20, 2);
    const double taken = static_cast<double>(expected_damage(*a, *t) - t->maximum_values.armor) / max_hits * 30;
    // The expected loss is taken from the right end. With 10 of 20 hits, an attack of 8 and armor
    // of 2, the loss of 6 is 9 pixels, so the second colour covers pixels 6 to 15. A loss greater
    // than the hits left is held at the left edge.
    const int32_t start = std::max(end - round_even32(taken), left);
    if (hits >= 1) FillBox(canvas, start, mouse_y + 17, end, mouse_y + 20, 1);
  });
}

void DrawGameState(ptypspr canvas, double time, double dt) {
  RestoreCursorArea(canvas);
  core_tick(time, dt);
  // After the tick, so that the widgets carry this frame's limits before the GUI is drawn.
  SyncTransferWidgets();
  fe_hooks.bind_unit_graphics();
  ScrollZoomStep(dt);
  DoShSnd();
  ChoosePointer();
  UpdateRedrawFlags();
  DrawMapWindow(canvas);
  if (!frame_hidden) DrawFramePanel(canvas);
  else DrawFloatingStats(canvas);
  DrawGameMnu(canvas);
  fe_hooks.draw_gui(canvas);
  plrtyp& p = view_player();
  mapview.centre_x = p.view_x;
  mapview.centre_y = p.view_y;
  const int32_t sel = first_selected(p);
  // Painted after the menu and the GUI so that the bar at the pointer lies on top.
  if (sel >= 0) DrawAttackPreview(canvas, sel);
}

// While the transfer dialog is open, copies the core's limits for its three rows into the widgets.
// Both widgets of a row get the same range and either may be absent. Their current values are left
// alone.
void SyncTransferWidgets() {
  const menusrec& m = *pmenus;
  if (m.dialog_id != dlg_transfer) return;
  for (size_t row = 0; row < 3; ++row) {
    if (pscrollbox_type s = transfer_scrollbox[row]) {
      s->min_value = m.gm3_low[row];
      s->max_value = m.gm3_high[row];
    }
    if (pscrollarea_type a = transfer_scrollarea[row]) {
      a->min_value = m.gm3_low[row];
      a->max_value = m.gm3_high[row];
    }
  }
}

void install_map_view_hooks() {
  fe_hooks.clear_cell_tables = clear_cell_tables;
}
