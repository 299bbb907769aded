/*
 * Checks the small marks drawn over and around units by painting them on a tiny canvas and reading
 * the pixels back. The mark strips are filled with one-pixel frames of distinct values, so a
 * single pixel tells which frame was drawn and where. UnitMarks fills and empties those strips;
 * UnitInfo builds on it and makes the screen sprite share the canvas, for the routines that take
 * no canvas argument. A test builds its scene, sets up units and the game, menu or cursor state,
 * draws, and compares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "foundation/text/kv_types.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/map/resource_overlay.h"
#include "frontend/view/units/selection_marks.h"
#include "frontend/view/units/unit_paths.h"
#include "frontend/view/units/units_layer.h"
#include "frontend/view/units_fixture.h"

namespace {

using rows = std::vector<std::string>;

// GUI strip s of one-pixel frames of the values first, first + 1, ...
void one_pixel_strip(int32_t s, int32_t frames, uint8_t first) {
  // Frames are appended while count is simply set to the new number, so the strip has to be empty
  // on entry. Frame k holds first + k: strip 2 filled from 100 gives 104 for frame 4.
  typuspr& set = gui_strips[static_cast<size_t>(s)];
  for (int32_t k = 0; k < frames; ++k) {
    typspr f;
    f.pixels = sprite_pixels_new(1, 1);
    f.pixels[0] = static_cast<uint8_t>(first + k);
    f.width = f.height = 1;
    f.loaded = 1;
    set.frames.push_back(f);
  }
  set.count = frames;
  set.loaded = 1;
}

// The strips are globals that outlive a test, and frames left behind would stand in front of the
// next test's frames.
struct UnitMarks : UnitsScene {
  void TearDown() override {
    for (typuspr& s : gui_strips) sprite_set_empty(&s);
    UnitsScene::TearDown();
  }
  // Path marks: stop marks by direction 30..37, ordinary steps 38..45.
  void path_strip() { one_pixel_strip(0, 16, 30); }
  // A mover at (0, 0) with a path east along row 0 of the given step costs.
  typunits& mover(int16_t max_speed, int16_t speed, const std::vector<float>& costs) {
    // The path starts with the unit's own cell at no cost, so three costs give four entries and a
    // step_count of 4. The trailing 2 is the direction east, which selects the marks 32 and 40.
    add_type(0, 0, 1);
    typunits& u = *game.units[static_cast<size_t>(put_unit(0, 0, 0, 0, -1, 0))];
    u.path.push_back(prec{0, 0, 0, 0, 2});
    for (size_t i = 0; i < costs.size(); ++i)
      u.path.push_back(prec{static_cast<int16_t>(i + 1), 0, costs[i], costs[i], 2});
    u.step_index = 0;
    u.step_count = static_cast<int32_t>(u.path.size());
    // The maximum is in whole points, the current speed and the step costs in tenths: a max_speed
    // of 2 refills 20 each turn.
    u.maximum_values.speed = max_speed;
    u.current_values.speed = speed;
    return u;
  }
  // Reads the top pixel row only. Direction d gives 30 + d for a stop and 38 + d for an ordinary
  // step, so 36 is a stop mark pointing west.
  std::string row0() { return picture({{0, '.'}, {32, 'S'}, {40, 'o'}, {36, 'W'}})[0]; }
};

// With 20 left and costs of 10, step one leaves 10 and gets an ordinary mark, step two leaves 0
// and gets a stop mark. Step three ends the path, and the last step carries a stop mark however
// much is left. With 10 left at the start the first step is the stop, and the refill of 20 lets
// the second pass as ordinary.
TEST_F(UnitMarks, PathStopMarksFallWhereEachTurnsMovementRunsOut) {
  struct path_case {
    const char* what;
    int16_t max_speed, speed;
    std::vector<float> costs;
    int32_t step_count;  // 0: the path's own length
    const char* want;
  };
  // Cells are four pixels wide, so each group of four letters starts with that cell's mark. The
  // first group is the unit's own cell and stays empty.
  const std::vector<path_case> cases = {
      {"two steps fit, the third starts a turn", 2, 20, {10, 10, 10}, 0, "....o...S...S..."},
      {"all fits: only the last step stops", 4, 40, {10, 10, 10}, 0, "....o...o...S..."},
      {"half the turn spent", 2, 10, {10, 10, 10}, 0, "....S...o...S..."},
      {"no speed at all: no endless turn", 0, 0, {10, 10, 10}, 0, "....o...o...S..."},
      {"a step count from a save past the path", 2, 20, {10, 10, 10}, 99, "....o...S...S..."},
  };
  for (const path_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is rebuilt by hand for each case, because path_strip appends to its strip and
    // mover adds a type and a unit. SetUp therefore runs again straight after the framework's own
    // call, and TearDown once more after the last case, so both have to bear being repeated.
    SetUp();
    make_scene(4, 1);
    path_strip();
    typunits& u = mover(c.max_speed, c.speed, c.costs);
    // 99 is far beyond the four entries. The row must equal the one for the true length, so
    // step_count alone may not bound the drawing.
    if (c.step_count) u.step_count = c.step_count;
    draw_unit_path(&canvas, mapview, u, 1.0);
    EXPECT_EQ(row0(), c.want);
    TearDown();
  }
}

// A maximum speed of 0 makes the movement price of a shot 0, so the remaining movement must not be
// divided by it. Two shots are allowed but one round is left, and the smaller number wins.
TEST_F(UnitMarks, ShotsThatCostNoMovementDoNotDivide) {
  make_scene(2, 1, 16);
  path_strip();
  one_pixel_strip(3, 3, 60);  // 61 shot icon, 62 movement icon
  typunits& u = mover(0, 10, {10});
  u.maximum_values.shots = 2;
  u.current_values.ammo = 1;
  game.players[0].display_options[7] = 1;
  draw_unit_path(&canvas, mapview, u, 1.0);
  // With no movement a shot costs nothing: the ammo limits the row to one
  // icon, 8 + 4 map pixels into cell 1 and 10 pixels above its bottom.
  EXPECT_EQ(canvas.pixels[16], 32);
  // Column 28 is 16 + 8 + 4 and row 6 is 16 - 10, on a canvas 32 pixels wide.
  EXPECT_EQ(canvas.pixels[6 * 32 + 28], 61);
  EXPECT_EQ(std::count(canvas.pixels, canvas.pixels + 32 * 16, 61), 1);
}

// The limit is strict: life 50.1 still gives the mark in its own colour, while exactly 50 gives
// the shadow. The fourth mark is fresh but lies on a cell hidden from player 0.
TEST_F(UnitMarks, TracksFadeToShadowsAtFiftyAndVanishAtZero) {
  make_scene(4, 1);
  one_pixel_strip(1, 1, 50);
  game.tracks = {{0, 0, 0, 1, 1, 50.1f}, {1, 0, 0, 1, 1, 50.0f}, {2, 0, 0, 1, 1, 0.0f}, {3, 0, 0, 1, 1, 100.0f}};
  set_seen(0, 3, 0, false);
  draw_unit_tracks(&canvas, mapview, 1.0);
  // Row 1 is read because each mark carries a jitter of (1, 1): the one on cell 1 lands at x = 4 +
  // 1 = 5.
  EXPECT_EQ(picture({{0, '.'}, {50, 'n'}, {160, 'd'}})[1], ".n...d..........");
}

// The builder stands on cell 1 and is at work on entry 0, so cell 2 gets no mark. Entries 1 and 2
// get stop marks pointing from the builder to their sites: east on cell 3, west on cell 0.
TEST_F(UnitMarks, BuildPathsPointFromTheBuilderAndSkipTheJobUnderWay) {
  make_scene(4, 1);
  path_strip();
  add_type(0, 0, 1);
  const int32_t id = put_unit(0, 1, 0, 0, -1, 0);
  typunits& u = *game.units[static_cast<size_t>(id)];
  u.building = 1;
  u.queue_length = 3;
  u.build_queue[0].site_x = 2;
  u.build_queue[1].site_x = 3;
  u.build_queue[2].site_x = 0;
  game.players[0].selection = {id};
  // The flag is raised before each call, since without it draw_units draws only the selection
  // marks.
  units_redraw = 1;
  draw_units(&canvas, mapview, 1.0);
  EXPECT_EQ(row0(), "W...........S...");
  std::fill(canvas.pixels, canvas.pixels + 64, 0);
  u.queue_length = 1;
  units_redraw = 1;
  draw_units(&canvas, mapview, 1.0);
  EXPECT_EQ(row0(), "................");
}

// Unit a holds the first place in the selection and gets the blinking brackets. Plain frames
// appear only once two units are selected, and then round both.
TEST_F(UnitMarks, BracketsBlinkRoundTheFirstSelectedAndFramesMarkTheGroup) {
  make_map(3, 3, 8, 1);
  set_field(0, 0, 24, 24);
  canvas.pixels = sprite_pixels_new(24, 24);
  canvas.width = canvas.height = 24;
  set_map_zoom(mapview, 1.0);
  int16_t cx = 12, cy = 12;
  set_map_view(mapview, 1.0, cx, cy);
  add_type(0, 0, 1);
  const int32_t a = put_unit(0, 1, 1, 0, -1, 0);
  const int32_t b = put_unit(0, 0, 0, 0, -1, 0);
  auto corner = [&](int32_t x0, int32_t y0, int32_t n) {
    rows out;
    const rows all = picture({{1, '-'}, {255, 'A'}, {0, '.'}, {4, 'g'}});
    for (int32_t y = y0; y < y0 + n; ++y)
      out.push_back(all[static_cast<size_t>(y)].substr(static_cast<size_t>(x0), static_cast<size_t>(n)));
    return out;
  };
  auto redraw = [&] {
    // The background is 1 and not 0, because 0 is one of the two bracket colours.
    std::fill(canvas.pixels, canvas.pixels + 24 * 24, 1);
    draw_units(&canvas, mapview, 1.0);  // no flag: only the selection frames
  };
  game.players[0].selection = {a};
  frame_time = 0;
  redraw();
  // Nine pixels for an eight-pixel cell: the far edge of the brackets falls on the first row and
  // column of the next cell.
  const rows brackets = {"AAA---AAA", "A..---..A", "A.A---A.A", "---------", "---------",
                         "---------", "A.A---A.A", "A..---..A", "AAA---AAA"};
  EXPECT_EQ(corner(8, 8, 9), brackets);
  frame_time = 0.3;  // the colours swap every quarter second
  redraw();
  // At 0.3 the first quarter second is over, so each 255 of the corner has become 0 and each 0 has
  // become 255.
  EXPECT_EQ(corner(8, 8, 3), (rows{"...", ".AA", ".A."}));
  game.players[0].selection = {a, b};
  frame_time = 0;
  redraw();
  // The frame of b is seven pixels wide and stays inside its cell, leaving row and column 7
  // untouched.
  EXPECT_EQ(corner(0, 0, 8),
            (rows{"ggggggg-", "g-----g-", "g-----g-", "g-----g-", "g-----g-", "g-----g-", "ggggggg-", "--------"}));
  pmenus->dialog_id = 3;  // a dialog hides the brackets, not the frames
  redraw();
  EXPECT_EQ(corner(8, 8, 3), (rows{"ggg", "g--", "g--"}));
  // An id of -1 in the first place stands for an empty selection.
  game.players[0].selection = {-1};
  redraw();
  EXPECT_EQ(corner(0, 0, 24), rows(24, std::string(24, '-')));
}

// The nine letters are the cells row by row, and the carrier's own cell has no mark. From (0, 0)
// only (1, 0), (0, 1) and (1, 1) of the ring lie on the map, which reads as .m. then mm. and an
// empty row.
TEST_F(UnitMarks, UnloadMarksShowOnTheRingCellsTheUnitMayStandOn) {
  make_scene(3, 3);
  one_pixel_strip(4, 5, 70);
  add_type(0, 0, 1);
  const int32_t carrier = put_unit(0, 1, 1, 0, -1, 0);
  const int32_t cargo = put_unit(0, 1, 1, 0, -1, 0);
  game.units[static_cast<size_t>(cargo)]->stored = 1;
  game.units[static_cast<size_t>(cargo)]->carrier = carrier;
  frame_time = 0.25;  // rnd(2) mod 5: frame 2
  auto marks = [&](int32_t at_x, int32_t at_y) {
    std::fill(canvas.pixels, canvas.pixels + 144, 0);
    // Only the carrier is moved. The stored cargo was put on (1, 1), and that cell is still marked
    // when the carrier stands at (0, 0).
    typunits& u = *game.units[static_cast<size_t>(carrier)];
    u.x = static_cast<int16_t>(at_x), u.y = static_cast<int16_t>(at_y);
    draw_unit_storageutil(&canvas, mapview, u, 1.0);
    // One pixel per cell is enough, as a mark starts at the cell's top left corner. 4 is the cell
    // side, 12 the canvas width, and 72 is frame 2 of the strip that starts at 70.
    std::string cells;
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 3; ++x) cells += canvas.pixels[y * 4 * 12 + x * 4] == 72 ? 'm' : '.';
    return cells;
  };
  pmenus->unload_unit = cargo;
  EXPECT_EQ(marks(1, 1), "mmmm.mmmm");
  EXPECT_EQ(marks(0, 0), ".m.mm....");  // the ring cells off the map are skipped
  pmenus->unload_unit = 99;             // names no unit: no cell takes it
  EXPECT_EQ(marks(1, 1), ".........");
}

// The distance is taken per axis and in either direction, and eleven is enough: 11 to the right or
// 11 up shows the box. A drag of (10, 10) does not, although its diagonal is about 14.
TEST_F(UnitMarks, RubberBandShowsOnceTheDragPassesElevenPixels) {
  make_scene(6, 6);
  game.players[0].selection = {-1};
  struct drag_case {
    int32_t to_x, to_y;
    bool shown;
  };
  const drag_case cases[] = {{22, 22, false}, {23, 12, true}, {12, 1, true}, {2, 12, false}, {1, 12, true}};
  for (const drag_case& c : cases) {
    std::fill(canvas.pixels, canvas.pixels + 24 * 24, 1);
    drag_box = 1;
    press_x = press_y = 12;
    mouse_x = c.to_x, mouse_y = c.to_y;
    draw_units(&canvas, mapview, 1.0);
    // The pressed point is a corner of the box, so its pixel alone tells whether the box was
    // drawn.
    EXPECT_EQ(canvas.pixels[12 * 24 + 12] == 4, c.shown) << c.to_x << "," << c.to_y;
  }
  // The press and mouse positions stay as the last case left them, where the box was shown, so
  // only the flag differs.
  drag_box = 0;  // a drag that is no selection box draws nothing
  std::fill(canvas.pixels, canvas.pixels + 24 * 24, 1);
  draw_units(&canvas, mapview, 1.0);
  EXPECT_EQ(canvas.pixels[12 * 24 + 12], 1);
}

// The factory fills the centre cell and the cell east of it is blocked, so the ring of eight loses
// one mark: mmm, then m.. and mmm.
TEST_F(UnitMarks, ExitMarksShowWhereTheProductOrTheBuilderMayStand) {
  make_scene(4, 4);
  game.terrain = {0, terrain_blocked};
  // Tiles are stored row by row at y * 4 + x, so this is cell (2, 1).
  game.tiles[1 * 4 + 2] = 1;  // east of the factory nothing may stand
  one_pixel_strip(4, 5, 70);
  frame_time = 0;
  const int32_t factory_type = add_type(1u << flag_structure, 0, 1);
  const int32_t tank_type = add_type(0, 0, 1);
  kv_assign(sysrec.unit_type_table[static_cast<size_t>(tank_type)].name, "tank");
  sysrec.unit_type_table[static_cast<size_t>(tank_type)].valid = 1;
  const int32_t factory = put_unit(0, 1, 1, factory_type, -1, 0);
  typunits& f = *game.units[static_cast<size_t>(factory)];
  f.queue_length = 1;
  // The blanks round the name must not stop it from matching the type called tank.
  kv_assign(f.build_queue[0].type_name, " tank ");
  auto cells = [&] {
    std::fill(canvas.pixels, canvas.pixels + 256, 0);
    draw_unit_buildstuff(&canvas, mapview, factory, 1.0);
    std::string out;
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 3; ++x) out += canvas.pixels[y * 4 * 16 + x * 4] == 70 ? 'm' : '.';
    return out;
  };
  pmenus->mode_exit = 0;
  EXPECT_EQ(cells(), ".........");
  pmenus->mode_exit = 1;
  EXPECT_EQ(cells(), "mmmm..mmm");
  kv_assign(f.build_queue[0].type_name, "nothing");  // an unknown product may stand nowhere
  EXPECT_EQ(cells(), ".........");
  // The queue still names the unknown product, so these marks can come only from the builder's own
  // type.
  f.type_index = static_cast<int16_t>(tank_type);  // a mobile builder: where it may itself stand
  EXPECT_EQ(cells(), "mmmm..mmm");
  f.queue_length = 0;
  EXPECT_EQ(cells(), ".........");
  pmenus->mode_exit = 0;
}

// On each axis the site rope takes the smaller of the cursor's and the builder's coordinate:
// cursor (3, 1) and builder (2, 2) give (2, 1). The line rope lies on the cursor's cell, and only
// while that shares a row or column with the builder.
TEST_F(UnitMarks, SiteRopeHoldsTheBuilderCellAndLineRopeFollowsItsRowAndColumn) {
  make_scene(6, 6);
  // Each rope is a one-cell sprite of a single value with its hot spot in the corner, so 90 means
  // the site rope and 91 the line rope.
  add_gfx(0, {{4, 4, 0, 0, 90}});
  add_gfx(1, {{4, 4, 0, 0, 91}});
  bigrope_gfx = 0;
  smlrope_gfx = 1;
  const int32_t builder = put_unit(0, 2, 2, add_type(0, 0, 1), -1, 0);
  // Finds the first pixel of the value in row order, the rope's top left corner, and names its
  // cell. Pixel 200 on a canvas 24 wide is x = 8, y = 8, hence 2,2.
  auto rope_at = [&](int32_t cx, int32_t cy, uint8_t value) {
    std::fill(canvas.pixels, canvas.pixels + 24 * 24, 0);
    cursor_cell_x = cx, cursor_cell_y = cy;
    draw_unit_buildstuff(&canvas, mapview, builder, 1.0);
    for (int32_t i = 0; i < 24 * 24; ++i)
      if (canvas.pixels[i] == value) return std::to_string(i % 24 / 4) + "," + std::to_string(i / 24 / 4);
    return std::string("none");
  };
  pmenus->mode_site = 1;
  EXPECT_EQ(rope_at(3, 3, 90), "2,2");  // below-right: the builder's own cell
  EXPECT_EQ(rope_at(1, 1, 90), "1,1");  // above-left: the cursor cell
  EXPECT_EQ(rope_at(3, 1, 90), "2,1");
  EXPECT_EQ(rope_at(4, 2, 90), "none");  // outside the 3x3 square
  pmenus->curs_nogo = 1;
  EXPECT_EQ(rope_at(1, 1, 90), "none");
  pmenus->curs_nogo = 0;
  pmenus->mode_site = 0;
  pmenus->mode_line = 1;
  EXPECT_EQ(rope_at(5, 2, 91), "5,2");
  EXPECT_EQ(rope_at(2, 0, 91), "2,0");
  EXPECT_EQ(rope_at(4, 4, 91), "none");
  smlrope_gfx = 7;  // no such entry: nothing
  EXPECT_EQ(rope_at(5, 2, 91), "none");
  pmenus->mode_line = 0;
  bigrope_gfx = smlrope_gfx = -1;
}



// The per-unit marks and the outlines of Draw_Ut go to the screen canvas: a
// 3 x 3 map of 16-pixel cells, the unit under test on the middle cell.
struct UnitInfo : UnitMarks {
  // ut_unit_b and Draw_Ut take no canvas, so the global sprites they use are swapped for the
  // test's own and kept here until TearDown.
  typspr saved_screen;
  ptypspr saved_cursor = nullptr;
  typspr disabled_cursor;
  void SetUp() override {
    UnitMarks::SetUp();
    make_scene(3, 3, 16);
    saved_screen = screen_spr;
    // The copy shares the canvas's pixel buffer, so what is drawn to the screen can be read
    // through canvas. This has to follow make_scene, which sets that buffer up.
    screen_spr = canvas;
    one_pixel_strip(2, 31, 100);  // 104 low fuel, 130 upgrade mark
    one_pixel_strip(3, 3, 60);    // 61 shot, 62 movement
    disabled_cursor.pixels = sprite_pixels_new(1, 1);
    disabled_cursor.pixels[0] = 77;
    disabled_cursor.width = disabled_cursor.height = 1;
    disabled_cursor.loaded = 1;
    saved_cursor = cursor_sprs[5];
    // The table now points into the fixture, so the old pointer must be back before the fixture
    // goes.
    cursor_sprs[5] = &disabled_cursor;
    game.rules.fuel = 1;
    game.players[0].display_options[7] = 1;
  }
  void TearDown() override {
    cursor_sprs[5] = saved_cursor;
    ClearSprite(&disabled_cursor);
    screen_spr = saved_screen;
    UnitMarks::TearDown();
  }
  typunits& unit_at_centre(int32_t owner, uint32_t flags = 0) {
    // Each call adds a type of its own. Current fuel is in tenths, so 100 against a maximum of 10
    // is a full tank.
    typunits& u = *game.units[static_cast<size_t>(put_unit(owner, 1, 1, add_type(flags, 0, 1), -1, 0))];
    u.maximum_values.fuel = 10;
    u.current_values.fuel = 100;
    return u;
  }
  uint8_t at(int32_t x, int32_t y) const { return canvas.pixels[y * canvas.width + x]; }
  // Counts over the whole canvas, so an icon drawn twice is noticed as well.
  int64_t count(uint8_t v) const { return std::count(canvas.pixels, canvas.pixels + canvas.width * canvas.height, v); }
};

TEST_F(UnitInfo, StatusIconsSitUnderTheUnitByItsMovementFuelAndShots) {
  // Cell (1, 1) starts at 16; the icons hang from its bottom edge (32): the
  // movement icon at (16 + 8 - 4 - 4, 32 - 10), the fuel icon at
  // (16 + 8 - 10 - 6, 32 - 14), shot i at (16 + 8 + 4 + 8i, 32 - 10).
  struct icon_case {
    const char* what;
    int32_t owner, speed, fuel, shots, ammo, max_ammo, disabled;
    int64_t moves, no_fuel, shot_icons;
  };
  // Speed and fuel are in tenths, so 9 is no whole point and 5 is less than one unit of fuel. The
  // number of shot icons is the smaller of shots and ammunition: 3 and 2 give 2 for an own unit.
  // For a foreign unit the maximum of 5 takes the place of the true ammunition, giving 3 though it
  // has none left.
  const std::vector<icon_case> cases = {
      {"a unit that can go", 0, 20, 100, 0, 0, 0, 0, 1, 0, 0},
      {"under one unit of fuel it cannot", 0, 20, 5, 0, 0, 0, 0, 0, 1, 0},
      {"another player's fuel is not shown", 1, 20, 5, 0, 0, 0, 0, 1, 0, 0},
      {"less than a whole point of speed", 0, 9, 100, 0, 0, 0, 0, 0, 0, 0},
      {"own shots are limited by the ammunition", 0, 0, 100, 3, 2, 5, 0, 0, 0, 2},
      {"another player's by his maximum", 1, 0, 100, 3, 0, 5, 0, 0, 0, 3},
      {"no ammunition, no shots", 0, 0, 100, 3, 0, 5, 0, 0, 0, 0},
      {"a disabled unit shows the disabled mark only", 0, 20, 5, 3, 2, 5, 2, 0, 0, 0},
  };
  for (const icon_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(canvas.pixels, canvas.pixels + 48 * 48, 0);
    // With the list emptied the new unit gets id 0, which the call after the loop relies on.
    game.units.clear();
    typunits& u = unit_at_centre(c.owner);
    u.current_values.speed = static_cast<int16_t>(c.speed);
    u.current_values.fuel = static_cast<int16_t>(c.fuel);
    u.current_values.shots = static_cast<int16_t>(c.shots);
    u.current_values.ammo = static_cast<int16_t>(c.ammo);
    u.maximum_values.ammo = static_cast<int16_t>(c.max_ammo);
    u.maximum_values.fuel = c.owner == 0 ? 10 : 0;
    u.disabled_turns = c.disabled;
    ut_unit_b(mapview, u.id, 1.0);
    EXPECT_EQ(count(62), c.moves);
    if (c.moves) {
      EXPECT_EQ(at(16, 22), 62);
    }
    EXPECT_EQ(count(104), c.no_fuel);
    if (c.no_fuel) {
      EXPECT_EQ(at(8, 18), 104);
    }
    EXPECT_EQ(count(61), c.shot_icons);
    // The third icon starts at 28 + 16 = 44, still inside the 48-pixel canvas.
    for (int32_t i = 0; i < c.shot_icons; ++i) EXPECT_EQ(at(28 + 8 * i, 22), 61);
    // Disabled: the cursor picture at the cell's centre less 12 plus 12, and
    // a circle of 16 round the centre (24, 24), colour 1.
    EXPECT_EQ(count(77), c.disabled ? 1 : 0);
    if (c.disabled) {
      EXPECT_EQ(at(12, 12), 77);
      EXPECT_EQ(at(24, 8), 1);
      EXPECT_EQ(at(8, 24), 1);
    }
  }
  // The icons have their own frame button.
  std::fill(canvas.pixels, canvas.pixels + 48 * 48, 0);
  game.players[0].display_options[7] = 0;
  // Unit 0 is the disabled one of the last case, so this shows that the disabled mark hangs on the
  // button too.
  ut_unit_b(mapview, 0, 1.0);
  EXPECT_EQ(count(62) + count(61) + count(104) + count(77), 0);
  // Another player's ammunition shows only to a mutual ally: 2 of 5 left, 3 shots.
  game.players[0].display_options[7] = 1;
  game.players[0].alliances[1] = 1;
  // Player 0's side of the alliance is set both times. Only when player 1 returns it does the true
  // ammunition count, giving the smaller of 3 and 2; one-sided, the maximum of 5 applies and 3
  // icons show.
  for (const uint8_t theirs : {0, 1}) {
    game.players[1].alliances[0] = theirs;
    std::fill(canvas.pixels, canvas.pixels + 48 * 48, 0);
    game.units.clear();
    typunits& u = unit_at_centre(1);
    u.current_values.shots = 3;
    u.current_values.ammo = 2;
    u.maximum_values.ammo = 5;
    ut_unit_b(mapview, u.id, 1.0);
    // The cast makes a failure print a number, since a uint8_t is streamed as a character.
    EXPECT_EQ(count(61), theirs ? 2 : 3) << int{theirs};
  }
  game.players[0].alliances[1] = game.players[1].alliances[0] = 0;
}

TEST_F(UnitInfo, EachMarkShowsForItsOwnSwitchOrValueAlone) {
  // An own unit at full hits, ammunition and fuel shows nothing with every
  // switch off; each case turns on one thing that asks for a mark.
  struct mark_case {
    const char* what;
    size_t button;  // 0 for none
    int16_t hits, ammo, fuel;
    bool disabled, newer_mark;
  };
  const std::vector<mark_case> cases = {
      {"nothing asks", 0, 10, 4, 100, false, false},
      {"owner frames", 5, 10, 4, 100, false, false},
      {"status icons of a disabled unit", 7, 10, 4, 100, true, false},
      {"hits at a quarter", 0, 2, 4, 100, false, false},
      {"ammunition at a quarter", 0, 10, 1, 100, false, false},
      {"fuel at a quarter", 0, 10, 4, 20, false, false},
      {"a newer mark while an upgrader is selected", 0, 10, 4, 100, false, true},
  };
  for (const mark_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(canvas.pixels, canvas.pixels + 48 * 48, 0);
    game.units.clear();
    // Clearing the types as well makes the unit under test type 0 and the upgrader type 1,
    // matching the two upgrade entries assigned below.
    sysrec.unit_type_table.clear();
    for (int32_t b = 0; b < 12; ++b) game.players[0].display_options[static_cast<size_t>(b)] = 0;
    if (c.button) game.players[0].display_options[c.button] = 1;
    typunits& u = unit_at_centre(0);
    u.maximum_values.hits = 10, u.current_values.hits = c.hits;
    u.maximum_values.ammo = 4, u.current_values.ammo = c.ammo;
    u.current_values.fuel = c.fuel;
    u.disabled_turns = c.disabled ? 1 : 0;
    // The upgrader is selected in every case, so selecting it must not bring up a mark by itself.
    const int32_t sel = put_unit(0, 0, 0, add_type(1u << flag_upgrader, 0, 1), -1, 0);
    game.players[0].upgrades.assign(2, typunupd{});
    game.players[0].upgrades[0].version = c.newer_mark ? 1 : 0;
    game.players[0].selection = {sel};
    ut_unit_b(mapview, u.id, 1.0);
    // Any pixel other than 0 counts as a mark. The disabled flag is left out of the condition
    // because that case already has button 7 set.
    EXPECT_EQ(count(0) < 48 * 48, c.button != 0 || c.hits < 10 || c.ammo < 4 || c.fuel < 100 || c.newer_mark);
  }
  game.players[0].selection = {-1};
}

// The mark needs three things at once: an own unit, a newer version of its type, and a selected
// unit whose type has the research or the upgrader flag. Each of the last three cases takes one of
// them away.
TEST_F(UnitInfo, UpgradeMarkShowsOnOlderUnitsWhileAnUpgraderIsSelected) {
  // At (16 + 8 - 14 - 8, 32 - 14): the mark of a one-cell unit.
  const uint32_t research = 1u << flag_research, upgrader = 1u << flag_upgrader;
  struct mark_case {
    const char* what;
    int32_t owner;
    uint32_t selected_flags;
    int16_t newest;
    bool shown;
  };
  const std::vector<mark_case> cases = {
      {"a research centre selected", 0, research, 1, true},
      {"an upgrading building selected", 0, upgrader, 1, true},
      {"the unit is of the newest mark", 0, research, 0, false},
      {"nothing that upgrades is selected", 0, 0, 1, false},
      {"another player's unit", 1, research, 1, false},
  };
  // The mark does not belong to the status icons and must show with their button off.
  game.players[0].display_options[7] = 0;
  for (const mark_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(canvas.pixels, canvas.pixels + 48 * 48, 0);
    game.units.clear();
    sysrec.unit_type_table.clear();
    typunits& u = unit_at_centre(c.owner);
    const int32_t sel = put_unit(0, 0, 0, add_type(c.selected_flags, 0, 1), -1, 0);
    // All versions start again at zero, so a newer one from the case before cannot carry over.
    for (plrtyp& p : game.players) p.upgrades.assign(2, typunupd{});
    game.players[static_cast<size_t>(c.owner)].upgrades[0].version = c.newest;
    game.players[0].selection = {sel};
    ut_unit_b(mapview, u.id, 1.0);
    EXPECT_EQ(count(130), c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_EQ(at(2, 18), 130);
    }
  }
}

// A locked foreign unit must give the very picture a selected one gives, and needs lock mode and
// the lock together. The entry marks[0] is player 0's lock on the unit.
TEST_F(UnitInfo, LockModeOutlinesTheLockedForeignUnitsLikeTheSelection) {
  ut_circle = 0;
  ut_square = 1;
  ut_col_scan = 9;
  game.players[0].display_options[3] = 1;
  game.players[0].display_options[7] = 0;
  typunits& u = unit_at_centre(1);
  u.maximum_values.scan = 1;
  auto outline = [&](bool lock_mode, bool locked, bool selected) {
    std::fill(canvas.pixels, canvas.pixels + 48 * 48, 0);
    game.players[0].marking = lock_mode ? 1 : 0;
    u.marks[0] = locked ? 1 : 0;
    game.players[0].selection = {selected ? u.id : -1};
    Draw_Ut(mapview, 1.0);
    return picture({{0, '.'}, {9, '#'}});
  };
  const rows selected = outline(false, false, true);
  // Without this check two blank pictures would compare equal and the test would pass.
  EXPECT_GT(std::count(selected[16].begin(), selected[16].end(), '#'), 0);
  EXPECT_EQ(outline(true, true, false), selected);
  const rows none = outline(false, false, false);
  EXPECT_EQ(std::count(none[16].begin(), none[16].end(), '#'), 0);
  EXPECT_EQ(outline(false, true, false), none);  // locked, but lock mode is off
  EXPECT_EQ(outline(true, false, false), none);  // lock mode on, the unit is not locked
  ut_circle = 1;
  ut_col_scan = 0;
}

}  // namespace
