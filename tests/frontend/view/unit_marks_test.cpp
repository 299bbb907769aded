/*
 * Checks the marks painted over the map: path steps, tracks, build queues, selection brackets and
 * unload cells. Each test sets up a small map, fills GUI strips with one-pixel frames of known
 * values, calls one painter and compares canvas pixels, often turned into text by picture. A
 * pixel's value therefore tells which strip frame was drawn, and its position tells the cell. The
 * strips, game, pmenus and frame_time are shared state, so they must be set before the painter
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/core_records.h"
#include "frontend/platform/frame_callback.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/view/map_window.h"
#include "frontend/view/selection_marks.h"
#include "frontend/view/unit_paths.h"
#include "frontend/view/units_layer.h"
#include "units_fixture.h"

namespace {

using rows = std::vector<std::string>;

// GUI strip s of one-pixel frames of the values first, first + 1, ...
void one_pixel_strip(int32_t s, int32_t frames, uint8_t first) {
  // Frames are appended but count is set to frames alone, so the strip must be empty beforehand.
  // The TearDown below sees to that between tests.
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

struct UnitMarks : UnitsScene {
  void TearDown() override {
    for (typuspr& s : gui_strips) sprite_set_empty(&s);
    UnitsScene::TearDown();
  }
  // Path marks: stop marks by direction 30..37, ordinary steps 38..45.
  void path_strip() { one_pixel_strip(0, 16, 30); }
  // A mover at (0, 0) with a path east along row 0 of the given step costs.
  typunits& mover(int16_t max_speed, int16_t speed, const std::vector<float>& costs) {
    // Step 0 is the cell the unit stands on and costs nothing, so costs[i] belongs to step i + 1
    // in column i + 1. Three costs give a step_count of 4.
    add_type(0, 0, 1);
    typunits& u = *game.units[static_cast<size_t>(put_unit(0, 0, 0, 0, -1, 0))];
    u.path.push_back(prec{0, 0, 0, 0, 2});
    for (size_t i = 0; i < costs.size(); ++i)
      u.path.push_back(prec{static_cast<int16_t>(i + 1), 0, costs[i], costs[i], 2});
    u.step_index = 0;
    u.step_count = static_cast<int32_t>(u.path.size());
    u.maximum_values.speed = max_speed;
    u.current_values.speed = speed;
    return u;
  }
  // Direction 2 is east and 6 is west: 'S' is the stop mark 30 + 2, 'W' the stop mark 30 + 6 and
  // 'o' the ordinary step 38 + 2. Cells are 4 pixels wide, so cell 1 starts at character 4.
  std::string row0() { return picture({{0, '.'}, {32, 'S'}, {40, 'o'}, {36, 'W'}})[0]; }
};

TEST_F(UnitMarks, PathStopMarksFallWhereEachTurnsMovementRunsOut) {
  struct path_case {
    const char* what;
    int16_t max_speed, speed;
    std::vector<float> costs;
    int32_t step_count;  // 0: the path's own length
    const char* want;
  };
  // In the first case speed 20 pays for two steps of 10, so the second is a stop; the third is one
  // because the path ends there. With speed 10 the first step is already a stop, and the next
  // turn's movement carries the unit through the second.
  const std::vector<path_case> cases = {
      {"two steps fit, the third starts a turn", 2, 20, {10, 10, 10}, 0, "....o...S...S..."},
      {"all fits: only the last step stops", 4, 40, {10, 10, 10}, 0, "....o...o...S..."},
      {"half the turn spent", 2, 10, {10, 10, 10}, 0, "....S...o...S..."},
      {"no speed at all: no endless turn", 0, 0, {10, 10, 10}, 0, "....o...o...S..."},
      {"a step count from a save past the path", 2, 20, {10, 10, 10}, 99, "....o...S...S..."},
  };
  for (const path_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh scene, because mover adds another type and unit and path_strip
    // appends frames.
    SetUp();
    make_scene(4, 1);
    path_strip();
    typunits& u = mover(c.max_speed, c.speed, c.costs);
    // Overrides the count set by mover: 99 is far beyond the 4 steps stored, and the marks must
    // still match the first case.
    if (c.step_count) u.step_count = c.step_count;
    draw_unit_path(&canvas, mapview, u, 1.0);
    EXPECT_EQ(row0(), c.want);
    TearDown();
  }
}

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
  EXPECT_EQ(canvas.pixels[6 * 32 + 28], 61);
  EXPECT_EQ(std::count(canvas.pixels, canvas.pixels + 32 * 16, 61), 1);
}

TEST_F(UnitMarks, TracksFadeToShadowsAtFiftyAndVanishAtZero) {
  make_scene(4, 1);
  one_pixel_strip(1, 1, 50);
  // Only the strength differs between the tracks in cells 0 to 2: 50.1 still draws the picture
  // (50), exactly 50.0 already draws the shadow (160), and 0 draws nothing.
  game.tracks = {{0, 0, 0, 1, 1, 50.1f}, {1, 0, 0, 1, 1, 50.0f}, {2, 0, 0, 1, 1, 0.0f}, {3, 0, 0, 1, 1, 100.0f}};
  // The track in cell 3 has full strength, so its absence from the expected row comes from the
  // cell being unseen.
  set_seen(0, 3, 0, false);
  draw_unit_tracks(&canvas, mapview, 1.0);
  EXPECT_EQ(picture({{0, '.'}, {50, 'n'}, {160, 'd'}})[1], ".n...d..........");
}

TEST_F(UnitMarks, BuildPathsPointFromTheBuilderAndSkipTheJobUnderWay) {
  make_scene(4, 1);
  path_strip();
  add_type(0, 0, 1);
  const int32_t id = put_unit(0, 1, 0, 0, -1, 0);
  typunits& u = *game.units[static_cast<size_t>(id)];
  // Entry 0, at column 2, is the job under way and gets no mark. Column 3 lies east of the builder
  // and gets 'S', column 0 lies west and gets 'W'.
  u.building = 1;
  u.queue_length = 3;
  u.build_queue[0].site_x = 2;
  u.build_queue[1].site_x = 3;
  u.build_queue[2].site_x = 0;
  game.players[0].selection = {id};
  units_redraw = 1;
  draw_units(&canvas, mapview, 1.0);
  EXPECT_EQ(row0(), "W...........S...");
  std::fill(canvas.pixels, canvas.pixels + 64, 0);
  u.queue_length = 1;
  // Set again before the second call, since without the flag draw_units paints only the selection
  // frames.
  units_redraw = 1;
  draw_units(&canvas, mapview, 1.0);
  EXPECT_EQ(row0(), "................");
}

TEST_F(UnitMarks, BracketsBlinkRoundTheFirstSelectedAndFramesMarkTheGroup) {
  make_map(3, 3, 8, 1);
  set_field(0, 0, 24, 24);
  canvas.pixels = sprite_pixels_new(24, 24);
  canvas.width = canvas.height = 24;
  set_map_zoom(mapview, 1.0);
  int16_t cx = 12, cy = 12;
  // The map is 3 x 8 = 24 pixels wide, as is the canvas, so centring on (12, 12) makes map and
  // canvas pixels coincide. Cell (1, 1) then starts at (8, 8).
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
    // Filled with 1 rather than 0, because the brackets themselves draw colour 0 and it must
    // differ from untouched ground.
    std::fill(canvas.pixels, canvas.pixels + 24 * 24, 1);
    draw_units(&canvas, mapview, 1.0);  // no flag: only the selection frames
  };
  game.players[0].selection = {a};
  frame_time = 0;
  redraw();
  // The brackets span 9 pixels, 8 to 16, one more than the 8-pixel cell.
  const rows brackets = {"AAA---AAA", "A..---..A", "A.A---A.A", "---------", "---------",
                         "---------", "A.A---A.A", "A..---..A", "AAA---AAA"};
  EXPECT_EQ(corner(8, 8, 9), brackets);
  frame_time = 0.3;  // the colours swap every quarter second
  redraw();
  EXPECT_EQ(corner(8, 8, 3), (rows{"...", ".AA", ".A."}));
  game.players[0].selection = {a, b};
  frame_time = 0;
  redraw();
  // The second selected unit, in cell (0, 0), gets a 7 x 7 frame that leaves the cell's last row
  // and column free.
  EXPECT_EQ(corner(0, 0, 8),
            (rows{"ggggggg-", "g-----g-", "g-----g-", "g-----g-", "g-----g-", "g-----g-", "ggggggg-", "--------"}));
  pmenus->dialog_id = 3;  // a dialog hides the brackets, not the frames
  redraw();
  EXPECT_EQ(corner(8, 8, 3), (rows{"ggg", "g--", "g--"}));
  // An id of -1 names no unit, so the whole canvas must keep its fill.
  game.players[0].selection = {-1};
  redraw();
  EXPECT_EQ(corner(0, 0, 24), rows(24, std::string(24, '-')));
}

TEST_F(UnitMarks, UnloadMarksShowOnTheRingCellsTheUnitMayStandOn) {
  make_scene(3, 3);
  one_pixel_strip(4, 5, 70);
  add_type(0, 0, 1);
  const int32_t carrier = put_unit(0, 1, 1, 0, -1, 0);
  const int32_t cargo = put_unit(0, 1, 1, 0, -1, 0);
  game.units[static_cast<size_t>(cargo)]->stored = 1;
  game.units[static_cast<size_t>(cargo)]->carrier = carrier;
  frame_time = 0.25;  // rnd(2) mod 5: frame 2
  // Moves the carrier, redraws, and samples the top left pixel of each 4 x 4 cell on the
  // 12-pixel-wide canvas. The nine characters run row by row; 72 is frame 2 of the strip starting
  // at 70.
  auto marks = [&](int32_t at_x, int32_t at_y) {
    std::fill(canvas.pixels, canvas.pixels + 144, 0);
    typunits& u = *game.units[static_cast<size_t>(carrier)];
    u.x = static_cast<int16_t>(at_x), u.y = static_cast<int16_t>(at_y);
    draw_unit_storageutil(&canvas, mapview, u, 1.0);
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

}  // namespace
