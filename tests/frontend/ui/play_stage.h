// A play stage for the pointer handler tests: the UiTest stage on the core's
// own records (game, menus, sysrec), a 64 x 64 land map with two human
// players, player 0 current, landed and seeing every cell, a mobile type
// (tank) and a structure type (factory), a 640 x 480 screen with a game field
// of 400 x 300 at (10, 10) whose cells are 20 pixels, a frame layout with
// every element the handlers hit, and the map window built for zoom 2 (its
// slider spans zooms 1 to 5). Map clicks reach the core itself; the commands
// it gives, as those of the handlers, are recorded ("cmd").
#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/game_records.h"
#include "page_probe.h"  // stage_menus, stage_sys
#include "ui_fixture.h"

// Frame elements of the stage layout, screen coordinates (x, y, w, h).
struct stage_box {
  int32_t x, y, w, h;
};
constexpr stage_box minimap_box{500, 10, 112, 112};
constexpr stage_box end_turn_box{500, 250, 60, 20};
constexpr stage_box center_box{570, 250, 30, 20};
constexpr stage_box stats_box{500, 310, 60, 20};
constexpr stage_box unit_view_box{570, 310, 60, 40};
constexpr stage_box file_box{500, 160, 40, 20};
constexpr stage_box options_box{550, 160, 40, 20};
constexpr stage_box lock_box{500, 280, 30, 20};
constexpr stage_box zoom_plus_box{500, 220, 20, 20};
constexpr stage_box zoom_minus_box{530, 220, 20, 20};
constexpr stage_box zoom_slider_box{500, 200, 100, 4};
constexpr stage_box groups_box{10, 400, 200, 20};   // ten cells of 20 across
constexpr stage_box views_box{300, 400, 200, 20};
constexpr int32_t ut_x = 400, ut_y = 340;           // Ut i at (ut_x + 10 i, ut_y), 8 x 8
constexpr int32_t cell_px = 20;                     // field pixels per cell

struct PointerStage : UiTest {
  int32_t tank = 0;  // the mobile type's index
  void SetUp() override;
  void TearDown() override;
  // A land map of w x h cells with the players and types (the set-up makes
  // the 64 x 64 one); it clears the core's records first.
  void make_map(int32_t w, int32_t h);
  // A unit of the type at cell (cx, cy) for that owner, in the cell lists.
  int32_t add_unit(int32_t cx, int32_t cy, int32_t owner = 0, std::string_view type = "tank");
  plrtyp& player() { return stage_game.players[0]; }
  void select(std::vector<int32_t> ids);
  // Player 0's view at (x, y) and that zoom, the map window built to show it.
  void show_view(int16_t x, int16_t y, float zoom);
  // Player 0's view as the map window left it: "view x y zoom z".
  std::string view();
  void move(int32_t x, int32_t y, uint32_t flags = 0);
  void wheel(int32_t direction, uint32_t flags = 0);
  // Screen point of the centre of cell (cx, cy).
  static int32_t cell_x(int32_t cx) { return 10 + cx * cell_px + cell_px / 2; }
  static int32_t cell_y(int32_t cy) { return 10 + cy * cell_px + cell_px / 2; }
};
