/*
 * Lays out a map, a frame of clickable elements and a map window at known pixel positions, so that
 * a test can aim pointer events by arithmetic. SetUp lets the widget stage prepare input and
 * recording, then saves the shared view and pointer settings before overwriting them, and TearDown
 * puts those back. Events go out through the base fixture, and view reads the outcome from player
 * 0's record.
 */
#include "play_stage.h"

#include <string>
#include <vector>

#include "core/model/unit_flags.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/input/input_model.h"
#include "support/core_fixture.h"

namespace {

map_window_rec saved_mapview;
kv_sysrec* saved_psysrec = nullptr;
// The view and pointer records the stage sets, as they were before it.
uint8_t saved_frame_hidden = 0, saved_edge_scrolling = 0, saved_minimap_control = 0;
float saved_zoom_speed = 1;
int32_t saved_tile_size = 0;
// The zoom knob the slider's hit box measures: frame picture 11, 4 x 4.
ptypspr saved_knob = nullptr, stage_knob = nullptr;

// std::to_string writes six decimals, so 1.5 arrives as 1.500000 and is cut to 1.5. For 2 the
// zeros go first and then the bare point. Zeros before the point survive, since the search stops
// at the point: 100 stays 100.
std::string num(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

void set_elem(int32_t i, stage_box b) { int_elems[i] = {.x = b.x, .y = b.y, .sx = b.w, .sy = b.h, .top = 1, .left = 1}; }

}  // namespace

void PointerStage::make_map(int32_t w, int32_t h) {
  fixture_map(std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.')));
  fixture_players(2);
  record_commands();  // the map's set-up put the core's dispatcher back
  tank = fixture_add_type({.name = "tank", .values = {.speed = 10, .hits = 20, .scan = 4}});
  fixture_add_type({.name = "factory", .flags = {flag_structure}, .values = {.hits = 30}});
  stage_game.game_state = 1;
  plrtyp& p = player();
  p.landed = 1;
  p.zoom = 2;
  // One counter for each cell, 4096 on the default map. It is sized from w and h so that a test
  // calling make_map with another size still sees every cell.
  p.scan_counters[0].assign(static_cast<size_t>(w * h), 1);
}

void PointerStage::SetUp() {
  UiTest::SetUp();
  make_map(64, 64);
  stage_sys = kv_sysrec{};
  saved_frame_hidden = frame_hidden, saved_edge_scrolling = grpcfg.edge_scrolling;
  saved_minimap_control = grpcfg.minimap_control, saved_zoom_speed = zoom_speed, saved_tile_size = tile_size;
  frame_hidden = 0;
  grpcfg.edge_scrolling = grpcfg.minimap_control = 0;
  zoom_speed = 1;
  tile_size = 40;  // 20 field pixels a cell at zoom 2
  saved_psysrec = psysrec;
  psysrec = &sysrec;  // the core's own: the saved-games list is counted there
  // Slot 11 holds a picture the base fixture owns. It is only set aside here, while the stage owns
  // and deletes its own knob.
  saved_knob = frame_sprs[11];
  stage_knob = sprite_new(4, 4);
  frame_sprs[11] = stage_knob;
  click_clock = 10;
  press_left = press_right = press_middle = drag_scrolled = drag_box = centre_pressed = 0;
  palette_placing = 0;
  gamefield_x = gamefield_y = 10;
  gamefield_w = 400;
  gamefield_h = 300;
  // The whole window record is copied before the zoom call below changes it, so one assignment in
  // TearDown restores it.
  saved_mapview = mapview;
  // The map window built for zoom 2, unscrolled; its slider spans zooms 1 to 5.
  set_map_zoom(mapview, 2);
  mapview.left = mapview.top = 0;
  mapview.max_zoom = 5;
  // Clearing first leaves the indices that get no box below without any size or place.
  for (int_elem_rec& e : int_elems) e = {};
  set_elem(0, minimap_box);
  // Elements 1 to 12 stand 10 pixels apart and are 8 wide, from x 400 to x 510, which leaves gaps
  // of 2 pixels that belong to none of them.
  for (int32_t i = 0; i < 12; ++i) set_elem(1 + i, {ut_x + 10 * i, ut_y, 8, 8});
  set_elem(13, file_box);
  set_elem(14, options_box);
  set_elem(15, zoom_slider_box);
  set_elem(16, zoom_plus_box);
  set_elem(17, zoom_minus_box);
  set_elem(20, end_turn_box);
  set_elem(21, center_box);
  set_elem(22, lock_box);
  set_elem(26, stats_box);
  set_elem(27, unit_view_box);
  set_elem(29, groups_box);
  set_elem(30, views_box);
  pmenus = &stage_menus;
}

void PointerStage::TearDown() {
  fixture_clear();
  psysrec = saved_psysrec;
  // The table gets its old picture back before the stage's knob is deleted, so the slot never
  // points at a freed sprite.
  frame_sprs[11] = saved_knob;
  sprite_delete(stage_knob);
  frame_hidden = saved_frame_hidden, grpcfg.edge_scrolling = saved_edge_scrolling;
  grpcfg.minimap_control = saved_minimap_control, zoom_speed = saved_zoom_speed, tile_size = saved_tile_size;
  gamefield_x = gamefield_y = gamefield_w = gamefield_h = 0;
  mapview = saved_mapview;
  edge_scroll_left = edge_scroll_up = edge_scroll_right = edge_scroll_down = 0;
  for (int_elem_rec& e : int_elems) e = {};
  // Comes last because the base deletes its pictures, among them the one just put back in slot 11.
  UiTest::TearDown();
}

int32_t PointerStage::add_unit(int32_t cx, int32_t cy, int32_t owner, std::string_view type) {
  return fixture_unit(type, cx, cy, owner);
}

// Replaces the former selection and keeps the count equal to the list's length; an empty list
// clears the selection.
void PointerStage::select(std::vector<int32_t> ids) {
  player().selection = std::move(ids);
  player().selection_count = static_cast<int32_t>(player().selection.size());
}

// Writes the player's record and the map window together, as a test that set only one would leave
// the two disagreeing about what is on screen.
void PointerStage::show_view(int16_t x, int16_t y, float zoom) {
  plrtyp& p = player();
  p.view_x = x, p.view_y = y, p.zoom = zoom;
  set_map_zoom(mapview, zoom);
  set_map_view(mapview, zoom, p.view_x, p.view_y);
}

std::string PointerStage::view() {
  const plrtyp& p = player();
  return "view " + std::to_string(p.view_x) + " " + std::to_string(p.view_y) + " zoom " + num(p.zoom);
}

void PointerStage::move(int32_t x, int32_t y, uint32_t flags) { event(ev_mousemove, x, y, 0, flags); }

void PointerStage::wheel(int32_t direction, uint32_t flags) {
  // A wheel step travels as a mouse-down event told apart by its flag. Negative is wheel up, zero
  // and above wheel down, and the event's own position is 0, 0.
  event(ev_mousedown, 0, 0, 0, flags | (direction < 0 ? kf_wheelup : kf_wheeldown));
}
