// Cursor kinds (command 108) on the map scene.
#include "core/commands/cursor_kinds.h"

#include <gtest/gtest.h>

#include <array>

#include "core/commands/command_dispatch.h"
#include "core/model/command_codes.h"
#include "core/rules/loading.h"
#include "map_scene.h"

namespace {

struct Cursor : MapScene {
  // The seven cursor bytes in their record order.
  static std::array<int, 7> bytes() {
    const menusrec& m = menus;
    return {m.curs_fire, m.curs_nogo, m.curs_select, m.curs_shift, m.curs_disable, m.curs_steal,
            m.curs_move};
  }
  static void set_all_bytes() {
    menusrec& m = menus;
    m.curs_fire = m.curs_select = m.curs_shift = m.curs_disable = m.curs_steal = m.curs_move = 1;
    m.curs_nogo = 0;
  }
};

using B = std::array<int, 7>;
//                           fire nogo sel shift dis steal move
constexpr B fire_kind       {1,   0,   0,  0,    0,  0,    0};
constexpr B nogo_kind       {0,   1,   0,  0,    0,  0,    0};
constexpr B select_kind     {0,   0,   1,  0,    0,  0,    0};
constexpr B move_kind       {0,   0,   0,  0,    0,  0,    1};
constexpr B disable_kind    {0,   0,   0,  0,    1,  0,    0};
constexpr B steal_kind      {0,   0,   0,  0,    0,  1,    0};
constexpr B none_kind       {0,   0,   0,  0,    0,  0,    0};

TEST_F(Cursor, OffTheMapOnlyNoGoChanges) {
  set_all_bytes();
  curs_calc(-1, 3, false);
  EXPECT_EQ(bytes(), (B{1, 1, 1, 1, 1, 1, 1}));
  set_all_bytes();
  do_command(cmd_cursor_cell, 3, height, 0, 0);
  EXPECT_EQ(bytes(), (B{1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(Cursor, NothingChangesOutsidePlayOrWithADialogOpen) {
  set_all_bytes();
  menus.dialog_id = 2;
  curs_calc(-1, 3, false);
  curs_calc(3, 3, false);
  menus.dialog_id = 0;
  game.game_state = 2;
  curs_calc(3, 3, false);
  EXPECT_EQ(bytes(), (B{1, 0, 1, 1, 1, 1, 1}));
}

TEST_F(Cursor, BeforeLandingNoGoExactlyWhereTheLandingBlockFails) {
  player(0).landed = 0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      bool fits = x >= 1 && y >= 1 && x <= width - 2 && y <= height - 2 &&
                  !(std::abs(x - blocked_x) <= 1 && std::abs(y - blocked_y) <= 1);
      curs_calc(x, y, false);
      EXPECT_EQ(menus.curs_nogo, fits ? 0 : 1) << x << "," << y;
    }
}

TEST_F(Cursor, WithoutASelectionEveryCellSelects) {
  place("tank", 4, 4, 1);
  place("hut", 5, 5);
  for (auto [x, y] : {std::pair{0, 0}, {4, 4}, {5, 5}, {14, 2}, {blocked_x, blocked_y}}) {
    set_all_bytes();
    curs_calc(x, y, false);
    EXPECT_EQ(bytes(), select_kind) << x << "," << y;
  }
}

TEST_F(Cursor, ATankMovesFiresOrSelects) {
  int32_t tank = place("tank", 3, 3);
  place("tank", 5, 3, 1);
  place("hut", 3, 5);
  select({tank});
  struct hover {
    int32_t x, y;
    B kind;
  } cases[] = {
      {4, 4, move_kind},      // a free reachable cell
      {5, 3, fire_kind},      // a visible enemy
      {3, 5, select_kind},    // an own building
      {14, 3, nogo_kind},     // water
  };
  for (const hover& h : cases) {
    curs_calc(h.x, h.y, false);
    EXPECT_EQ(bytes(), h.kind) << h.x << "," << h.y;
  }
  curs_calc(4, 4, true);
  EXPECT_EQ(menus.curs_shift, 1);
  unit(tank).current_values.ammo = 0;
  curs_calc(5, 3, false);
  EXPECT_EQ(bytes(), nogo_kind);  // no ammunition: neither fire nor select an enemy
}

TEST_F(Cursor, AntiAircraftFiresAtAPlaneOverLand) {
  int32_t flak = place("flak", 3, 3);
  int32_t tank = place("tank", 3, 6);
  place("plane", 5, 4, 1);
  select({flak});
  curs_calc(5, 4, false);
  EXPECT_EQ(bytes(), fire_kind);
  select({tank});
  curs_calc(5, 4, false);
  EXPECT_EQ(bytes(), move_kind);  // a ground gun cannot reach it; the cell is free below
}

TEST_F(Cursor, InfiltratorDisablesThenSteals) {
  int32_t spy = place("spy", 3, 3);
  int32_t jeep = place("jeep", 4, 3, 1);
  place("jeep", 8, 3, 1);
  select({spy});
  curs_calc(4, 3, false);
  EXPECT_EQ(bytes(), disable_kind);
  curs_calc(8, 3, false);  // not beside the spy
  EXPECT_EQ(bytes(), fire_kind);
  unit(jeep).disabled_turns = 2;
  curs_calc(4, 3, false);
  EXPECT_EQ(bytes(), steal_kind);
  menus.mode_steal = 1;
  curs_calc(4, 3, false);
  EXPECT_EQ(bytes(), steal_kind);
  unit(spy).current_values.shots = 0;
  curs_calc(4, 3, false);
  EXPECT_EQ(bytes(), nogo_kind);  // no shots left: no infiltration, no fire
}

TEST_F(Cursor, SitePlacementIsNoGoWhereTheSiteCannotGo) {
  int32_t builder = place("constructor", 3, 3);
  select({builder});
  menus.mode_site = 1;
  menus.place_type = type_of("hall");
  curs_calc(4, 4, false);
  EXPECT_EQ(bytes(), none_kind);
  curs_calc(8, 8, false);  // not beside the builder
  EXPECT_EQ(bytes(), nogo_kind);
  menus.place_type = -1;
  curs_calc(4, 4, false);
  EXPECT_EQ(bytes(), nogo_kind);
}

// The cursor tests the site that a click on the cell would queue: the one
// that covers the builder's own cell.
TEST_F(Cursor, SiteCursorAgreesWithTheClick) {
  int32_t builder = place("constructor", 3, 3);
  place("hut", 5, 3);
  place("hut", 3, 4);
  select({builder});
  menus.mode_site = 1;
  menus.place_type = type_of("hall");
  struct hover {
    int32_t x, y;
    B kind;
  } cases[] = {
      {4, 2, none_kind},  // site (3, 2): free
      {4, 3, nogo_kind},  // site (3, 3) holds the hut at (3, 4)
      {2, 2, none_kind},  // site (2, 2): free
      {2, 3, nogo_kind},  // site (2, 3) holds the hut at (3, 4)
      {4, 4, nogo_kind},  // site (3, 3) again
  };
  for (const hover& h : cases) {
    curs_calc(h.x, h.y, false);
    EXPECT_EQ(bytes(), h.kind) << h.x << "," << h.y;
  }
}

TEST_F(Cursor, UnloadingCursorBesideTheCarrier) {
  int32_t truck = place("truck", 3, 3);
  int32_t tank = place("tank", 3, 4);
  ASSERT_TRUE(Load(tank, truck));
  select({truck});
  menus.mode_unload = 1;
  menus.unload_unit = tank;
  curs_calc(4, 4, false);
  EXPECT_EQ(bytes(), none_kind);  // the unload test took the cell
  EXPECT_TRUE(cell_unload_ok(&unit(truck), 4, 4));
  EXPECT_FALSE(cell_unload_ok(&unit(truck), 7, 7));
  curs_calc(7, 7, false);
  EXPECT_EQ(bytes(), move_kind);
}

}  // namespace
