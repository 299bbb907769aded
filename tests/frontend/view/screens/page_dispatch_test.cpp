#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/frame/command_menu.h"
#include "frontend/view/frame_fixture.h"
#include "frontend/view/screens/page_dispatch.h"

namespace {

std::vector<std::string> painted;

void record_painter(ptypspr, int32_t x, int32_t y) { painted.push_back(std::to_string(x) + "," + std::to_string(y)); }

constexpr int32_t screen_w = 700, screen_h = 560;

// A 700 x 560 screen; pages drawn at the corner frame_origin gives, which
// reads the game, the menus and the screen size through ui_hooks.
struct Pages : FrameScene {
  std::array<page_rec, page_id_count> saved_menus = frame_menu_pages, saved_dialogs = dialog_pages;
  ui_hooks_rec saved_hooks = ui_hooks;
  int32_t ox = 0, oy = 0;
  void SetUp() override {
    FrameScene::SetUp();
    screen_width = screen_w, screen_height = screen_h;
    make_screen(screen_w, screen_h);
    for (auto& row : screen_bg)
      for (int32_t& bg : row) bg = screen_bg_none;
    painted.clear();
    cmd_menu_pressed.assign(rmnu_max, 0);
  }
  void TearDown() override {
    frame_menu_pages = saved_menus;
    dialog_pages = saved_dialogs;
    frame_menu_id = fm_mainmenu;
    cmd_menu_pressed.clear();
    ui_hooks = saved_hooks;
    FrameScene::TearDown();
  }
  void origin() {
    int32_t page = 0;
    frame_origin(ox, oy, page);
  }
};

TEST_F(Pages, BackgroundOnlyForAPictureAndWhileAsked) {
  frame_sprs[12] = flat(20, 10, 22);
  game.game_state = 0;
  frame_menu_id = fm_newgame;
  origin();
  struct Case {
    int32_t bg;
    uint8_t bg_redraw;
    int32_t want;
  } cases[] = {{12, 1, 200}, {12, 0, 0}, {screen_bg_none, 1, 0}, {screen_bg_panel, 1, 0}, {99, 1, 0}};
  for (const Case& c : cases) {
    make_screen(700, 560);
    screen_bg[0][fm_newgame] = c.bg;
    bg_redraw = c.bg_redraw;
    menu_redraw = 1;
    DrawFramemnu(&screen);
    EXPECT_EQ(box_of(22, ox, oy, ox + 19, oy + 9).count, c.want) << c.bg << " " << int{c.bg_redraw};
    EXPECT_EQ(bg_redraw + menu_redraw, 0);
  }
}

TEST_F(Pages, DialogBackgroundLeavesTheRedrawFlags) {
  frame_sprs[30] = flat(8, 8, 23);
  game.game_state = 1;
  menus.dialog_id = dlg_transfer;
  screen_bg[1][dlg_transfer] = 30;
  bg_redraw = menu_redraw = 1;
  origin();
  DrawGameMnu(&screen);
  EXPECT_EQ(box_of(23), (box_rec{ox, oy, ox + 7, oy + 7, 64}));
  EXPECT_EQ(bg_redraw, 1);
  EXPECT_EQ(menu_redraw, 1);
}

TEST_F(Pages, PaintersGetTheCornerWithTheirOffset) {
  frame_menu_pages[fm_options].painter = record_painter;
  dialog_pages[dlg_build].painter = record_painter;
  game.game_state = 0;
  frame_menu_id = fm_options;
  origin();
  DrawFramemnu(&screen);
  game.game_state = 1;
  menus.dialog_id = dlg_build;
  DrawGameMnu(&screen);
  for (int32_t id : {3, 6, 40, -2}) {  // no painter, or no such page
    frame_menu_id = id;
    game.game_state = 0;
    DrawFramemnu(&screen);
  }
  EXPECT_EQ(painted, (std::vector<std::string>{std::to_string(ox + 226) + "," + std::to_string(oy + 274),
                                               std::to_string(ox) + "," + std::to_string(oy)}));
}

TEST_F(Pages, PageCornersFollowTheSizes) {
  struct Case {
    int32_t state, id, x, y;
  } cases[] = {
      {0, fm_newgame, 30, 40},   {0, fm_mainmenu, 200, 310}, {0, fm_loadgame, 30, 40}, {0, fm_plrsetup, 0, 0},
      {0, 3, 0, 0},              {0, 99, 0, 0},              {3, fm_clansel, 30, 40},  {3, fm_plrsetup, 150, 69},
      {3, fm_newgame, 0, 0},     {2, fm_mainmenu, 50, 80},   {2, 3, 50, 80},
      {1, dlg_unitpalette, 144, 109}, {1, dlg_transfer, 196, 143}, {1, dlg_storage, 30, 23},
      {1, dlg_selfdestruct, 263, 238}, {1, dlg_research, 170, 115}, {1, dlg_gamemenu, 200, 165},
      {1, dlg_claninfo, 150, 69}, {1, dlg_upgrades, 30, 40}, {1, dlg_none, 0, 0}, {1, 200, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t x = -1, y = -1;
    page_origin_in(c.state, c.id, 700, 560, x, y);
    EXPECT_EQ(x, c.x) << c.state << " " << c.id;
    EXPECT_EQ(y, c.y) << c.state << " " << c.id;
  }
}

// The command menu on a map of 16-pixel cells shown at zoom 1 in a field of
// 200 x 150 at the screen corner; entry buttons 30 x 20 (colour 90 up, 91 down).
struct CommandMenu : Pages {
  void SetUp() override {
    Pages::SetUp();
    make_map(20, 20, 16, 1);
    set_field(0, 0, 200, 150);
    strip(strip_cmd_menu, 2, 30, 20, 90);
    game.game_state = 1;
  }
  int32_t unit_at(int32_t x, int32_t y, int32_t size = 1, int32_t footprint = 1) {
    const int32_t u = add_unit(0, x, y, size);
    game.units[static_cast<size_t>(u)]->footprint_size = static_cast<uint8_t>(footprint);
    game.players[0].selection = {u};
    return u;
  }
  void open_menu(int32_t n) {
    menus.rmnu_open = 1;
    menus.rmnu_count = n;
    for (int32_t i = 0; i < n; ++i) {
      menus.rmnu[static_cast<size_t>(i)].id = static_cast<uint8_t>(i + 1);
      kv_assign(menus.rmnu[static_cast<size_t>(i)].caption, std::string(static_cast<size_t>(i + 1), 'C'));
    }
  }
};

TEST_F(CommandMenu, PlacedBesideTheUnitWhereItFits) {
  struct Case {
    int32_t x, y, size, footprint, n;
    std::optional<std::pair<int32_t, int32_t>> at;
  } cases[] = {
      {2, 2, 1, 1, 3, std::pair{50, 32}},   // right of a one-cell unit: 32 + 18
      {2, 2, 2, 2, 3, std::pair{66, 32}},   // right of a 2x2 unit: 32 + 34
      {2, 2, 1, 2, 3, std::pair{66, 32}},   // a builder on a 2x2 site
      {9, 2, 1, 1, 3, std::pair{79, 32}},   // near the right edge: 65 left of the corner
      {2, 7, 1, 1, 3, std::pair{50, 48}},   // near the bottom: above, 3 x 21 + 1 higher
      {2, 1, 1, 1, 8, std::nullopt},        // too tall both ways
  };
  for (const Case& c : cases) {
    const int32_t u = unit_at(c.x, c.y, c.size, c.footprint);
    int32_t px = 0, py = 0;
    const bool fits = cmd_menu_position(*game.units[static_cast<size_t>(u)], c.n, px, py);
    EXPECT_EQ(fits, c.at.has_value()) << c.x << "," << c.y;
    if (fits && c.at) {
      EXPECT_EQ(std::pair(px, py), *c.at) << c.x << "," << c.y;
    }
  }
}

TEST_F(CommandMenu, EntriesShowPressedButtonsAndMirroredStates) {
  const int32_t u = unit_at(2, 2);
  open_menu(3);
  menus.rmnu[2].id = 22;  // sentry mirrors the unit's state
  game.units[static_cast<size_t>(u)]->armed = 1;
  cmd_menu_pressed[1] = 1;
  for (int32_t dialog : {0, 5, 9, 11, 200}) {  // no dialog, dialogs without a painter, no such dialog
    make_screen(700, 560);
    menus.dialog_id = static_cast<uint8_t>(dialog);
    DrawGameMnu(&screen);
    EXPECT_EQ(at(50, 32), 90) << dialog;
    EXPECT_EQ(at(50, 57), 91) << dialog;
    EXPECT_EQ(at(50, 82), 91) << dialog;
    EXPECT_EQ(run_at(58, 37, 162), 1) << dialog;  // caption in style 15
    EXPECT_EQ(run_at(58, 62, 163), 2) << dialog;  // style 16 when pressed
    EXPECT_EQ(run_at(58, 87, 163), 3) << dialog;
  }
  EXPECT_EQ(cmd_menu_pressed[2], 1);
  menus.rmnu_open = 0;
  make_screen(700, 560);
  DrawGameMnu(&screen);
  EXPECT_EQ(box_of(90).count + box_of(91).count, 0);
}

TEST_F(CommandMenu, CountHeldToTheArrays) {
  unit_at(2, 2);
  open_menu(3);
  menus.rmnu_count = 40;  // more than the menu holds
  cmd_menu_pressed.assign(2, 0);
  DrawGameMnu(&screen);
  EXPECT_EQ(at(50, 32), 90);
  EXPECT_EQ(at(50, 57), 90);
  EXPECT_EQ(at(50, 82), 0);
}

TEST_F(CommandMenu, UnitInformationShowsPictureNameAndValues) {
  const int32_t u = unit_at(2, 2);
  game.units[static_cast<size_t>(u)]->maximum_values.attack = 4;
  eunitsdb.assign(1, new typeunitsdb);
  typspr big;
  big.pixels = sprite_pixels_new(5, 5);
  std::fill(big.pixels, big.pixels + 25, 44);
  big.width = big.height = 5, big.loaded = 1;
  eunitsdb[0]->pic_f.frames.push_back(big);
  eunitsdb[0]->pic_f.count = 1, eunitsdb[0]->pic_f.loaded = 1;
  game.units[static_cast<size_t>(u)]->graphics_index = 0;
  strip(2, 30, 2, 2, 100);
  menus.dialog_id = dlg_unitinfo;
  origin();
  DrawGameMnu(&screen);
  EXPECT_EQ(box_of(44), (box_rec{ox + 11, oy + 13, ox + 15, oy + 17, 25}));
  EXPECT_GT(box_of(1, ox + 340, oy + 63, ox + 639, oy + 63).count, 0);  // the name, style 2
  EXPECT_EQ(box_of(120).count, 4 * 4);  // four attack icons in the type rows
  clear_eunitsdb();
}

TEST_F(CommandMenu, UnitInformationWithNothingSelectedDrawsNothing) {
  menus.dialog_id = dlg_unitinfo;
  game.players[0].selection = {-1};
  frame_sprs[23] = flat(8, 8, 23);
  screen_bg[1][dlg_unitinfo] = 23;
  bg_redraw = 0;
  DrawGameMnu(&screen);
  EXPECT_EQ(box_of(0).count, 700 * 560);
}

// Every page and dialog at every screen size the game opens (the first
// window of an 800 x 600 and of a 1024 x 768 desktop among them) lies on the
// screen and clear of the touch toolbar's panel wherever the screen has room
// for both; the storage dialog, taller than 480 rows, keeps its names and
// buttons (rows 9 to 487) on a 480-row screen.
// The toolbar has room where the widest page (640) fits left of its panel,
// x w - 105 .. w - 63, and no frame element meets the panel, y h - 320 ..
// h - 40, far edges included on both.
TEST(PageCorners, TheTouchToolbarHasRoomWhereItCoversNoPageAndNoFrameElement) {
  struct room_case {
    int32_t w, h;
    int_elem_rec element;  // the layout's one element; none when empty
    bool room;
  };
  constexpr int_elem_rec none{}, stats{186, 276, 174, 144, 1, 0};  // the default theme's Stats_box
  const room_case cases[] = {
      {640, 480, none, false},
      {744, 1080, none, false},
      {745, 1080, none, true},
      {1024, 768, stats, true},
      {1008, 688, stats, false},
      {800, 600, stats, false},
      {1024, 768, {200, 600, 94, 10, 1, 0}, true},   // ends at x 918
      {1024, 768, {200, 600, 95, 10, 1, 0}, false},  // ends at x 919, the panel's first column
      {1024, 768, {62, 600, 10, 10, 1, 0}, true},    // starts at x 962, right of it
      {1024, 768, {80, 39, 5, 5, 0, 0}, true},       // starts at row 729, under it
      {1024, 768, {80, 40, 5, 5, 0, 0}, false},      // starts at row 728, its last
      {1024, 768, {80, 600, 0, 10, 1, 0}, true},     // no width
  };
  const int32_t saved_w = screen_width, saved_h = screen_height;
  int_elem_rec saved[int_elem_count];
  std::copy(std::begin(int_elems), std::end(int_elems), saved);
  for (const room_case& c : cases) {
    std::fill(std::begin(int_elems), std::end(int_elems), none);
    int_elems[ie_stats_box] = c.element;
    screen_width = c.w, screen_height = c.h;
    const int_elem_rec& e = c.element;
    EXPECT_EQ(toolbar_has_room(), c.room) << c.w << "x" << c.h << " element " << e.x << "," << e.y << " " << e.sx << "x" << e.sy;
  }
  std::copy(std::begin(saved), std::end(saved), std::begin(int_elems));
  screen_width = saved_w, screen_height = saved_h;
}

TEST(PageCorners, PagesLieOnTheScreenAndClearOfTheTouchToolbar) {
  struct size {
    int32_t w, h;
  };
  const size sizes[] = {{640, 480}, {784, 520}, {800, 600}, {1008, 688}, {1024, 768}, {1920, 1080}};
  struct table {
    int32_t state;
    const std::array<page_rec, page_id_count>& pages;
  };
  const table tables[] = {{0, frame_menu_pages}, {3, frame_menu_pages}, {1, dialog_pages}};
  const uint8_t saved = touch_toolbar;
  touch_toolbar = 1;
  for (const size& s : sizes)
    for (const table& t : tables)
      for (int32_t id = 0; id < page_id_count; ++id) {
        const page_rec& p = t.pages[static_cast<size_t>(id)];
        int32_t x = 0, y = 0;
        page_origin_in(t.state, id, s.w, s.h, x, y);
        if (p.w == 0 || (x == 0 && y == 0 && p.w < s.w)) continue;  // no page, or one without a corner here
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " state " + std::to_string(t.state) +
                                  " page " + std::to_string(id);
        EXPECT_GE(x, 0) << where;
        EXPECT_LE(x + p.w, s.w) << where;
        if (p.h <= s.h) {
          EXPECT_GE(y, 0) << where;
          EXPECT_LE(y + p.h, s.h) << where;
        } else {
          EXPECT_LE(y, -8) << where;
          EXPECT_GE(y, -9) << where;
        }
        const bool room = p.w <= s.w - toolbar_layout.left;
        const bool meets = x + p.w > s.w - toolbar_layout.left && y + p.h > s.h - toolbar_layout.top &&
                           y < s.h - toolbar_layout.top + toolbar_layout.panel_h;
        if (room) {
          EXPECT_FALSE(meets) << where << " lies under the touch toolbar";
        }
      }
  for (const size& s : sizes) {  // the 600 x 400 handover panel
    int32_t x = 0, y = 0;
    page_origin_in(2, fm_mainmenu, s.w, s.h, x, y);
    if (600 <= s.w - toolbar_layout.left) {
      EXPECT_LE(x + 600, s.w - toolbar_layout.left) << s.w << "x" << s.h;
    }
    EXPECT_GE(x, 0) << s.w << "x" << s.h;
  }
  touch_toolbar = saved;
}

}  // namespace
