#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/map/game_painter.h"
#include "frontend/view/map/resource_overlay.h"
#include "frontend/view/units/units_layer.h"
#include "frontend/view/frame_fixture.h"
#include "frontend/view/view_fixture.h"

namespace {

struct Painter : ViewTest {
  void SetUp() override {
    ViewTest::SetUp();
    make_map(64, 64, 4, 3);
    set_field(0, 0, 32, 24);
    game.players[0].view_x = 32;
    game.players[0].view_y = 32;
    // Settle the flags' memory of earlier frames.
    UpdateRedrawFlags();
    UpdateRedrawFlags();
    UpdateRedrawFlags();
  }
  void clear_flags() {
    clear_redraw();
    map_dirty = map_scrolled = units_dirty = utinfo_dirty = minimap_dirty = 0;
  }
  // One frame's flags: units_dirty, map_dirty, utinfo_dirty, redraw_flag.
  std::string frame() {
    clear_flags();
    UpdateRedrawFlags();
    return std::to_string(units_dirty) + std::to_string(map_dirty) + std::to_string(utinfo_dirty) +
           std::to_string(redraw_requested());
  }
};

TEST_F(Painter, UnitFinishingItsPathDirtiesThreeFrames) {
  const int32_t u = add_unit(0, 3, 3, 1);
  EXPECT_EQ(frame(), "1111");  // the unit count changed
  EXPECT_EQ(frame(), "0000");
  game.units[static_cast<size_t>(u)]->moving = 1;
  game.units[static_cast<size_t>(u)]->step_count = 4;
  game.units[static_cast<size_t>(u)]->step_index = 1;  // more steps to come
  EXPECT_EQ(frame(), "0000");
  game.units[static_cast<size_t>(u)]->step_index = 3;  // the last step
  EXPECT_EQ(frame(), "1111");
  game.units[static_cast<size_t>(u)]->moving = 0;
  EXPECT_EQ(frame(), "1111");
  EXPECT_EQ(frame(), "1111");
  EXPECT_EQ(frame(), "0000");
  EXPECT_EQ(units_redraw, 1);
  EXPECT_EQ(frame_dirty, 1);  // units_redraw is set every frame
}

TEST_F(Painter, SelectionChangeAndMinimapFlag) {
  const int32_t u = add_unit(0, 3, 3, 1);
  frame();
  game.players[0].selection = {u};
  EXPECT_EQ(frame(), "1111");
  EXPECT_EQ(frame(), "0000");
  psysrec->minimap_redraw = 1;
  frame();
  EXPECT_EQ(minimap_dirty, 1);
  EXPECT_EQ(psysrec->minimap_redraw, 0);
  map_scrolled = 1;
  UpdateRedrawFlags();
  EXPECT_EQ(units_dirty, 1);
  EXPECT_EQ(map_dirty, 1);
}

TEST_F(Painter, HeldZoomKeysRaiseTheZoomAtSixUnitsASecond) {
  mapview.max_zoom = 10;
  game.players[0].zoom = 1;
  key_zoom_out = 1;
  for (int32_t f = 0; f < 15; ++f) ScrollZoomStep(1.0 / 31);
  key_zoom_out = 0;
  EXPECT_NEAR(game.players[0].zoom, 1 + 15 * 6.0 / 31, 1e-4);
  EXPECT_DOUBLE_EQ(mapview.view_zoom, game.players[0].zoom);
}

// A new game builds the window for zoom 1 while its player keeps the zoom
// of the game before (the same map fits the same way): the next frame
// builds it for the player's zoom again.
TEST_F(Painter, AWindowBuiltAfreshFollowsThePlayersZoomAgain) {
  mapview.max_zoom = 10;
  game.players[0].zoom = 3;
  ScrollZoomStep(1.0 / 31);
  ASSERT_DOUBLE_EQ(mapview.view_zoom, 3);
  set_map_zoom(mapview, 1.0);
  ScrollZoomStep(1.0 / 31);
  EXPECT_DOUBLE_EQ(mapview.view_zoom, 3);
  EXPECT_EQ(mapview.cell_of[static_cast<size_t>(3 * tile_size)], 9u);  // 3 cells to a tile of screen
}

TEST_F(Painter, HeldScrollMovesSixtyHalfTilesASecondOnScreen) {
  game.players[0].zoom = 1;
  ScrollZoomStep(0.01);
  const int16_t x = game.players[0].view_x;
  key_scroll_right = 1;
  ScrollZoomStep(0.5);
  key_scroll_right = 0;
  EXPECT_EQ(game.players[0].view_x, x + 60);  // 2 pixels x 0.5 s x 60
  EXPECT_EQ(mapview.centre_x, game.players[0].view_x);
}

TEST_F(Painter, UnitInfoMarksMatchBothPassesWithAndWithoutTheResourceOverlay) {
  // Hit bars of units at a fifth of their hits, some under the overlay; the
  // map window's last steps against Draw_Ut, the overlay and Draw_Ut again.
  make_map(4, 3, 16, 3);
  set_field(0, 0, 64, 48);
  constexpr int32_t n = 64 * 48;
  typspr screen;
  screen.pixels = sprite_pixels_new(64, 48);
  screen.width = 64, screen.height = 48;
  const typspr saved_screen = screen_spr;
  screen_spr = screen;
  plrtyp& p = game.players[0];
  p.view_x = 32, p.view_y = 24;
  set_map_zoom(mapview, p.zoom);
  set_map_view(mapview, p.zoom, p.view_x, p.view_y);
  mapview.grid_zoom = 3;
  mapview.bg_color = 7;
  for (int32_t i = 0; i < 6; ++i) {
    typunits& u = *game.units[static_cast<size_t>(add_unit(0, i % 4, i % 3, 1))];
    u.maximum_values.hits = 10;
    u.current_values.hits = 2;
  }
  std::vector<uint8_t> want(n);
  for (const uint8_t overlay : {0, 1}) {
    SCOPED_TRACE(overlay ? "with the overlay" : "without");
    p.display_options[0] = overlay;
    auto start = [&] {
      std::fill(screen.pixels, screen.pixels + n, 200);
      pixels_drawn = 0;
      units_dirty = map_dirty = map_scrolled = 0;
      utinfo_dirty = frame_dirty = layers_ready = units_redraw = 1;
    };
    start();
    PutSprite(&screen, &terrain_canvas, gamefield_x, gamefield_y);
    draw_units(&screen, mapview, p.zoom);
    Draw_Ut(mapview, p.zoom);
    if (overlay) PutSpriteMasked(&screen, &overlay_canvas, gamefield_x, gamefield_y);
    Draw_Ut(mapview, p.zoom);
    std::copy(screen.pixels, screen.pixels + n, want.begin());
    const int32_t want_count = pixels_drawn;
    EXPECT_GT(std::count(want.begin(), want.end(), 1), 0);  // the bars' colour at a quarter
    start();
    DrawMapWindow(&screen);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), screen.pixels));
    EXPECT_EQ(pixels_drawn, want_count);
  }
  screen_spr = saved_screen;
  std::free(screen.pixels);
}

TEST_F(Painter, PointerFollowsTheCursorStatesAndThePlainPointerWinsOutside) {
  gamefield_x = 0, gamefield_y = 0, gamefield_w = 100, gamefield_h = 100;
  struct Case {
    void (*set)();
    int32_t x, cursor;
  };
  const Case cases[] = {
      {[] {}, 50, 6},
      {[] { menus.curs_select = 1; }, 50, 1},
      {[] { menus.mode_load = 1; }, 50, 4},
      {[] { menus.mode_load = 1, menus.curs_select = 1; }, 50, 1},
      {[] { menus.mode_repair = 1, menus.curs_fire = 1; }, 50, 7},
      {[] { menus.mode_steal = 1; }, 50, 14},
      {[] { menus.curs_nogo = 1; }, 50, 5},
      {[] { menus.curs_fire = 1; }, 150, 0},
      {[] { menus.curs_fire = 1, menus.dialog_id = 3; }, 50, 0},
  };
  for (const Case& c : cases) {
    clear_menus();
    c.set();
    mouse_x = c.x, mouse_y = 50;
    ChoosePointer();
    EXPECT_EQ(cursor_index, c.cursor) << c.x;
  }
}

TEST_F(Painter, ThePlainPointerOverTheFrameElementsAndTheCommandMenu) {
  gamefield_x = 0, gamefield_y = 0, gamefield_w = 100, gamefield_h = 100;
  const int_elem_rec saved[3] = {int_elems[ie_ut0 + 11], int_elems[ie_minimap], int_elems[ie_center_btn]};
  int_elems[ie_ut0 + 11] = int_elem_rec{10, 10, 8, 8, 1, 1};
  int_elems[ie_minimap] = int_elem_rec{30, 10, 8, 8, 1, 1};
  int_elems[ie_center_btn] = int_elem_rec{50, 10, 8, 8, 1, 1};
  struct Case {
    int32_t x;
    uint8_t hidden, hover;
    int32_t cursor;
  } cases[] = {
      {14, 0, 0, 0},  // the last Ut button
      {18, 0, 0, 0},  // its right edge counts
      {19, 0, 0, 7},  // past it
      {30, 0, 0, 0},  // the minimap
      {54, 0, 0, 7},  // Center_btn keeps the map pointer
      {14, 1, 0, 7},  // the frame is hidden
      {80, 0, 1, 0},  // a command menu entry
  };
  for (const Case& c : cases) {
    clear_menus();
    menus.curs_fire = 1;
    frame_hidden = c.hidden;
    cmd_menu_hover = c.hover;
    mouse_x = c.x, mouse_y = 14;
    ChoosePointer();
    EXPECT_EQ(cursor_index, c.cursor) << c.x << " hidden " << int{c.hidden};
  }
  frame_hidden = 0;
  cmd_menu_hover = 0;
  int_elems[ie_ut0 + 11] = saved[0], int_elems[ie_minimap] = saved[1], int_elems[ie_center_btn] = saved[2];
}

TEST_F(Painter, TheTransferLimitsBecomeTheRangesOfTheFirstThreeRows) {
  SyncTransferWidgets();  // no rows built: nothing to set
  const byteset none;
  for (size_t row = 0; row < transfer_rows; ++row) {
    int32_t* amount = &menus.gm3_amount[row];
    transfer_scrollbox[row] = new_scrollbox(none, none, 30, 1, 0, 0, 0, 0, 1, 0, 1000, amount, nullptr, 0);
    transfer_scrollarea[row] =
        new_scrollarea(none, none, 2, 0, 0, 1, 1, 5, 0, 1000, amount, nullptr, 0, transfer_scrollbox[row]);
  }
  menus.gm3_low = {5, 6, 7, 8};
  menus.gm3_high = {50, 60, 70, 80};
  menus.dialog_id = dlg_storage;
  SyncTransferWidgets();
  EXPECT_EQ(transfer_scrollbox[0]->max_value, 1000);
  menus.dialog_id = dlg_transfer;
  SyncTransferWidgets();
  for (size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(transfer_scrollbox[row]->min_value, menus.gm3_low[row]);
    EXPECT_EQ(transfer_scrollbox[row]->max_value, menus.gm3_high[row]);
    EXPECT_EQ(transfer_scrollarea[row]->min_value, menus.gm3_low[row]);
    EXPECT_EQ(transfer_scrollarea[row]->max_value, menus.gm3_high[row]);
  }
  EXPECT_EQ(transfer_scrollbox[3]->max_value, 1000);
  EXPECT_EQ(transfer_scrollarea[3]->min_value, 0);
  free_gui();
  transfer_scrollbox = {};
  transfer_scrollarea = {};
}

TEST_F(Painter, LeavingAGameThroughTheHookEmptiesTheCellTables) {
  const frontend_hooks_rec saved = fe_hooks;
  install_map_view_hooks();
  const std::vector<std::string> unset = frontend_hooks_at_default();
  EXPECT_EQ(std::count(unset.begin(), unset.end(), "clear_cell_tables"), 0);
  // Leaving a game empties the per-cell tables of the map it drew.
  cell_tile_ofs.assign(12, 7);
  res_overlay.assign(12, 3);
  fe_hooks.clear_cell_tables();
  EXPECT_TRUE(cell_tile_ofs.empty());
  EXPECT_TRUE(res_overlay.empty());
  fe_hooks = saved;
}


// A frame of play on a 40 x 30 screen of colour 200, the field at (4, 3):
// the terrain, and what each painter of the frame can be given to show at
// the probe pixel (10, 10): a unit whose picture covers the field, the
// frame's top-left corner picture, the background of the open dialog. The
// widgets' painter stays in its own room: it notes the probe pixel it finds.
constexpr int32_t probe_x = 10, probe_y = 10;
constexpr uint8_t unit_colour = 77, corner_colour = 10, dialog_colour = 23, dialog_picture = 30;
int32_t probe_at_gui = -1;

struct PlayFrame : FrameScene {
  frontend_hooks_rec saved_hooks = fe_hooks;
  int32_t saved_bg = screen_bg[gs_play][dlg_none];
  std::vector<uint8_t> saved_colours{player_color_maps, player_color_maps + 256};
  void SetUp() override {
    FrameScene::SetUp();
    make_map(64, 64, 4, 3);
    game.players[0].view_x = 32;
    game.players[0].view_y = 32;
    set_field(4, 3, 32, 24);
    make_screen(40, 30);
    std::fill(screen.pixels, screen.pixels + 40 * 30, 200);
    // The frame's boxes and buttons lie off the screen: only the pictures under test show.
    for (int_elem_rec& e : int_elems) e = int_elem_rec{1000, 1000, 0, 0, 1, 1};
    for (int32_t v = 0; v < 256; ++v) player_color_maps[v] = static_cast<uint8_t>(v);  // owner 0 as drawn
    probe_at_gui = -1;
    fe_hooks.draw_gui = [](ptypspr canvas) { probe_at_gui = canvas->pixels[probe_x + probe_y * canvas->width]; };
  }
  void TearDown() override {
    clear_eunitsdb();
    sysrec.unit_type_table.clear();
    screen_bg[gs_play][dlg_none] = saved_bg;
    std::copy(saved_colours.begin(), saved_colours.end(), player_color_maps);
    fe_hooks = saved_hooks;
    FrameScene::TearDown();
  }
  // A unit in the middle of the map whose 64 x 64 picture covers the field;
  // once is enough, the cases that show it come in a row.
  void add_covering_unit() {
    if (!eunitsdb.empty()) return;
    typspr f;
    f.pixels = sprite_pixels_new(64, 64);
    std::fill(f.pixels, f.pixels + 64 * 64, unit_colour);
    f.width = f.height = 64;
    f.hot_x = f.hot_y = 32;
    f.loaded = 1;
    auto* gfx = new typeunitsdb;
    gfx->sprites.frames.push_back(f);
    gfx->sprites.count = gfx->sprites.loaded = 1;
    eunitsdb.push_back(gfx);
    sysrec.unit_type_table.push_back(typunitsdb{});
    game.unit_type_count = 1;
    typunits& u = *game.units[static_cast<size_t>(add_unit(0, 8, 8, 1))];
    u.type_index = 0;
    u.graphics_index = 0;
    u.carrier = -1;
    u.view_time = -1;
  }
  void frame() {
    map_dirty = 1;
    bg_redraw = 1;
    DrawGameState(&screen, 0, 0.03);
  }
  int32_t terrain_at(int32_t x, int32_t y) const {
    return terrain_canvas.pixels[(x - gamefield_x) + (y - gamefield_y) * terrain_canvas.width];
  }
};

TEST_F(PlayFrame, FrameComposesTerrainAndClearsWithTheFrameHidden) {
  frame();
  EXPECT_EQ(at(0, 0), 200);  // outside the field
  EXPECT_EQ(at(4, 3), terrain_canvas.pixels[0]);
  EXPECT_EQ(probe_at_gui, terrain_at(probe_x, probe_y));  // the widgets come last
  EXPECT_EQ(mapview.centre_x, game.players[0].view_x);
  frame_hidden = 1;
  request_redraw();
  DrawMapWindow(&screen);
  EXPECT_EQ(redraw_requested(), 0);
  EXPECT_EQ(at(0, 0), 0);
}

// The units over the terrain, the frame over the units, the dialog over the
// frame, and the widgets after them all.
TEST_F(PlayFrame, EachPainterCoversThoseBeforeIt) {
  struct Case {
    bool unit, corner, dialog;
    int32_t top;  // -1: the terrain
  };
  const Case cases[] = {{false, false, false, -1},
                        {true, false, false, unit_colour},
                        {true, true, false, corner_colour},
                        {true, true, true, dialog_colour}};
  screen_bg[gs_play][dlg_none] = screen_bg_none;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + std::to_string(c.corner) + std::to_string(c.dialog));
    std::fill(screen.pixels, screen.pixels + 40 * 30, 200);
    if (c.unit) add_covering_unit();
    if (c.corner) frame_pic(pic_top_left, 20, 20);
    if (c.dialog) {
      frame_sprs[dialog_picture] = flat(40, 30, dialog_colour);
      screen_bg[gs_play][dlg_none] = dialog_picture;
    }
    frame();
    const int32_t want = c.top < 0 ? terrain_at(probe_x, probe_y) : c.top;
    EXPECT_EQ(at(probe_x, probe_y), want);
    EXPECT_EQ(probe_at_gui, want);
  }
}

// The attacker on cell (1, 1), the target on (2, 2) under the pointer at
// (30, 20) of a canvas filled with 99.
struct AttackPreview : Painter {
  typspr canvas;
  void SetUp() override {
    Painter::SetUp();
    std::free(canvas.pixels);
    canvas.pixels = sprite_pixels_new(64, 64);
    canvas.width = canvas.height = 64;
    std::fill(canvas.pixels, canvas.pixels + 64 * 64, 99);
    mouse_x = 30, mouse_y = 20;
    cursor_cell_x = 2, cursor_cell_y = 2;
    menus.curs_fire = 1;
  }
  void TearDown() override {
    std::free(canvas.pixels);
    canvas.pixels = nullptr;
    sysrec.unit_type_table.clear();
    cursor_cell_x = cursor_cell_y = -1;
    Painter::TearDown();
  }
  int32_t typed_unit(int32_t owner, int32_t x, int32_t y, uint32_t flags, uint8_t projectile) {
    typunitsdb t;
    t.flags = flags;
    t.weapon_kind = 4;  // reaches every target
    t.projectile_kind = projectile;
    sysrec.unit_type_table.push_back(t);
    game.unit_type_count = static_cast<int32_t>(sysrec.unit_type_table.size());
    const int32_t id = add_unit(owner, x, y, 1);
    typunits& u = *game.units[static_cast<size_t>(id)];
    u.type_index = static_cast<int16_t>(game.unit_type_count - 1);
    u.carrier = -1;
    u.detected.fill(1);
    return id;
  }
  // Row mouse_y + 18 from mouse_x - 16 to mouse_x + 16: o outline, h health,
  // x what the attack would take.
  std::string bar_row() const {
    std::string row;
    for (int32_t x = 14; x <= 46; ++x) {
      const uint8_t v = canvas.pixels[38 * 64 + x];
      row += v == 0 ? 'o' : v == 2 ? 'h' : v == 1 ? 'x' : v == 99 ? '.' : '?';
    }
    return row;
  }
};

TEST_F(AttackPreview, TheHealthBarShowsWhatTheAttackWouldTake) {
  const std::string empty(33, '.');
  struct preview_case {
    const char* what;
    int16_t attack, armor;
    bool water_target;
    uint8_t projectile;
    bool fire_cursor, seen;
    std::string want;
  };
  // 10 of 20 hits: the health ends at 15 + 15 = 30; 6 damage beyond the
  // armor takes 9 of the 30 pixels.
  const std::string taken = "o" + std::string(6, 'h') + std::string(10, 'x') + std::string(15, '.') + "o";
  const std::vector<preview_case> cases = {
      {"damage beyond the armor", 8, 2, false, 0, true, true, taken},
      {"armor at the attack: only the health", 8, 10, false, 0, true, true,
       "o" + std::string(16, 'h') + std::string(15, '.') + "o"},
      {"a submerged target halves the weapon", 16, 2, true, 8, true, true, taken},
      {"no attack cursor", 8, 2, false, 0, false, true, empty},
      {"the cell is not seen", 8, 2, false, 0, true, false, empty},
  };
  for (const preview_case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int32_t a = typed_unit(0, 1, 1, 0, c.projectile);
    const int32_t t = typed_unit(1, 2, 2, c.water_target ? 1u << flag_submerged : 0, 0);
    game.units[static_cast<size_t>(a)]->maximum_values.attack = c.attack;
    typunits& target = *game.units[static_cast<size_t>(t)];
    target.maximum_values.hits = 20;
    target.current_values.hits = 10;
    target.maximum_values.armor = c.armor;
    if (c.water_target) target.movement_class = move_water;
    menus.curs_fire = c.fire_cursor ? 1 : 0;
    set_seen(0, 2, 2, c.seen);
    RebuildCellLists();
    DrawAttackPreview(&canvas, a);
    EXPECT_EQ(bar_row(), c.want);
    TearDown();
  }
}

}  // namespace
