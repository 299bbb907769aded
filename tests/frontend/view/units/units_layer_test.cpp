/*
 * Draws small scenes of units and compares the canvas, read back as rows of letters, with the
 * expected picture; other cases step the animation and check the unit's offsets or whether it is
 * still on the map. A test builds the scene first, then graphics entries and types, then units,
 * because put_unit reads the size of a type that must already exist. draw_units repaints the layer
 * according to its flags, while draw_one_unit and anim_one_unit take a single id. Records,
 * graphics and flags are global, so loops that build a new scene for each case clear the previous
 * one.
 */
#include "frontend/platform/services/frame_state.h"
#include "frontend/view/units/units_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/persist/core_hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/view/units/unit_animation.h"
#include "frontend/view/units/unit_drawing.h"
#include "frontend/view/units_fixture.h"

namespace {

constexpr uint32_t flag_bit(int n) { return 1u << n; }

struct UnitsLayer : UnitsScene {};

using rows = std::vector<std::string>;

// Each of the first three cells stacks two units so that one ordering rule decides the picture. In
// cell (0, 0) id 0 has layer 6 and covers id 1 of layer 0 although it was made first; in cell (1,
// 0) both have layer 2 and id 3 covers id 2; in cell (2, 0) layer 6 of id 4 beats layer 5 of id 5.
TEST_F(UnitsLayer, LayersThenIdsThenRememberedUnitsOverEverything) {
  make_scene(4, 2);
  add_gfx(0, {{4, 4, 2, 2, 1}});
  add_gfx(1, {{2, 2, 1, 1, 2}});
  add_gfx(2, {{6, 6, 3, 3, 3}});
  for (int i = 0; i < 3; ++i) add_type(0, 0, 1);
  put_unit(0, 0, 0, 0, 1, 6);  // small, layer 6: over the big one of layer 0
  put_unit(0, 0, 0, 0, 0, 0);
  put_unit(1, 1, 0, 0, 0, 2);  // same layer: the higher id on top
  put_unit(0, 1, 0, 0, 1, 2);
  put_unit(0, 2, 0, 0, 1, 6);
  put_unit(1, 2, 0, 0, 0, 5);
  // Cell (3, 0) is out of sight; player 0 remembers a large sprite of player 1 there.
  set_seen(0, 3, 0, false);
  // The memory grid is indexed by column, then row: four columns of two cells.
  game.players[0].reconnaissance.assign(4, std::vector<razvedtyp>(2));
  razvedtyp& m = game.players[0].reconnaissance[3][0];
  m.seen = 1;
  m.memory.push_back({1, 2, 0, 1});
  units_redraw = 1;
  draw_units(&canvas, mapview, 1.0);
  // The remembered sprite overhangs into column 11 of cell (2, 0).
  const rows want = {
      "aaaacccccccrrrrr",  //
      "abbacbbccbbrrrrr",  //
      "abbacbbccbbrrrrr",  //
      "aaaacccccccrrrrr",  //
      "...........rrrrr",  //
      "................",  //
      "................",  //
      "................",
  };
  // The remembered frame has value 3; player 1's colours make it 23 and the shadow table adds 100,
  // hence 123. Its 6 x 6 pixels, with the hot spot (3, 3) on the cell centre (14, 2), span columns
  // 11 to 16 and rows -1 to 4, so the canvas edge cuts off the top row and the right column.
  EXPECT_EQ(picture({{0, '.'}, {11, 'a'}, {12, 'b'}, {21, 'c'}, {123, 'r'}}), want);
  EXPECT_EQ(units_redraw, 0);
  EXPECT_EQ(units_dirty, 0);
}

// With both flags at zero the canvas must stay blank; then units_dirty alone is enough for a
// repaint, which clears it again.
TEST_F(UnitsLayer, NothingIsRepaintedWithoutAFlag) {
  make_scene(1, 1);
  add_gfx(0, {{4, 4, 2, 2, 1}});
  add_type(0, 0, 1);
  put_unit(0, 0, 0, 0, 0, 0);
  units_dirty = units_redraw = 0;  // placing the view marks the layer
  draw_units(&canvas, mapview, 1.0);
  EXPECT_EQ(picture({{0, '.'}}), rows(4, "...."));
  units_dirty = 1;
  draw_units(&canvas, mapview, 1.0);
  EXPECT_EQ(picture({{11, 'a'}}), rows(4, "aaaa"));
  EXPECT_EQ(units_dirty, 0);
}

TEST_F(UnitsLayer, WorkMarksShowOnlyOnThePlayersOwnUnitsAtWork) {
  // Past the unit zoom a finished job pulses over the body (31); below it a
  // bulldozer clearing rubble shows its box (6) while the numbers are on.
  struct work_case {
    // Text for SCOPED_TRACE, so that a failure names its case.
    const char* what;
    int32_t owner;
    uint8_t job_done, queue, clearing;
    double unit_zoom;
    uint8_t colour;
    bool shown;
  };
  const std::vector<work_case> cases = {
      {"own job done", 0, 1, 1, 0, 0.5, 31, true},
      {"another player's job done", 1, 1, 1, 0, 0.5, 31, false},
      {"own job done, nothing queued", 0, 1, 0, 0, 0.5, 31, false},
      {"own bulldozer clearing", 0, 0, 0, 1, 2, 6, true},
      {"another player's bulldozer clearing", 1, 0, 0, 1, 2, 6, false},
  };
  for (const work_case& c : cases) {
    SCOPED_TRACE(c.what);
    // make_scene allocates a new canvas without freeing the one before it, so the old pixels go
    // first.
    std::free(canvas.pixels);
    make_scene(3, 1, 16);
    add_gfx(0, {{8, 8, 4, 4, 1}});
    add_type(flag_bit(flag_bulldozer), 0, 1);
    // The unit stands in the middle cell of three, which leaves room for marks wider than its
    // body.
    typunits& u = *game.units[static_cast<size_t>(put_unit(c.owner, 1, 0, 0, 0, 0))];
    u.job_done = c.job_done, u.queue_length = c.queue, u.clearing = c.clearing;
    game.players[0].display_options[11] = 1;
    // The scene is drawn at zoom 1, so a limit of 0.5 puts it past the unit zoom and a limit of 2
    // below it.
    mapview.unit1_zoom = c.unit_zoom;
    units_redraw = 1;
    draw_units(&canvas, mapview, 1.0);
    // Only the presence of the colour is checked, not its shape. The body shows as 11 or 21 here,
    // so neither 31 nor 6 can come from it.
    EXPECT_EQ(std::count(canvas.pixels, canvas.pixels + 48 * 16, c.colour) > 0, c.shown);
    // Units, types and graphics must go together: the next case addresses its type and graphics
    // entry as index 0 again.
    game.units.clear();
    sysrec.unit_type_table.clear();
    clear_eunitsdb();
  }
}

TEST_F(UnitsLayer, AtTheGridZoomHighLayersBecomeSilhouettesWithoutShadows) {
  make_scene(2, 1);
  add_gfx(0, {{4, 4, 2, 2, 1}});
  add_gfx(1, {{2, 2, 1, 1, 2}}, {{2, 2, 1, 1, 9}});
  // Both units share this type, so its layer cannot tell them apart; they differ in the layer
  // given to put_unit.
  add_type(0, 2, 1);
  const int32_t plane = put_unit(0, 0, 0, 0, 1, 3);
  game.units[static_cast<size_t>(plane)]->movement_class = move_air;
  game.units[static_cast<size_t>(plane)]->altitude = 1;  // the shadow one pixel right and down
  put_unit(0, 1, 0, 0, 0, 2);
  // At drawing zoom 1 a grid zoom of 1.5 is not yet reached and full sprites appear; setting it to
  // 1.0 below reaches it.
  mapview.grid_zoom = 1.5;
  for (int32_t id = 0; id < 2; ++id) draw_one_unit(&canvas, mapview, id, 1.0);
  const std::map<uint8_t, char> legend = {{0, '.'}, {11, 'a'}, {12, 'b'}, {100, 's'}, {5, '5'}};
  // The shadow frame's own value 9 never shows: the ground pixel 0 goes through the shadow table
  // and becomes 100. The body covers columns and rows 1 to 2 and the shadow 2 to 3, so three
  // shadow pixels stay visible.
  EXPECT_EQ(picture(legend), (rows{"....aaaa", ".bb.aaaa", ".bbsaaaa", "..ssaaaa"}));
  std::fill(canvas.pixels, canvas.pixels + 32, 0);
  mapview.grid_zoom = 1.0;
  for (int32_t id = 0; id < 2; ++id) draw_one_unit(&canvas, mapview, id, 1.0);
  // The silhouette takes 5 from player 0's colour_indexes in place of the sprite's 11. The unit of
  // layer 2 leaves no pixel at all.
  EXPECT_EQ(picture(legend), (rows{"........", ".55.....", ".55.....", "........"}));
}

TEST_F(UnitsLayer, AnInvisibleUnitIsNotDrawnAndA2x2UnitIsSeenByAnyOfItsCells) {
  make_scene(3, 2);
  add_gfx(0, {{8, 8, 4, 4, 1}});
  add_type(0, 0, 2);
  put_unit(0, 0, 0, 0, 0, 0);
  // Only cell (1, 1), the corner farthest from the unit's own position (0, 0), stays in sight.
  for (int32_t x = 0; x < 2; ++x)
    for (int32_t y = 0; y < 2; ++y) set_seen(0, x, y, x == 1 && y == 1);
  draw_one_unit(&canvas, mapview, 0, 1.0);
  EXPECT_EQ(picture({{11, 'a'}, {0, '.'}})[0], "aaaaaaaa....");
  std::fill(canvas.pixels, canvas.pixels + 96, 0);
  // With its last visible cell gone the unit is skipped, even though it belongs to the current
  // player.
  set_seen(0, 1, 1, false);
  draw_one_unit(&canvas, mapview, 0, 1.0);
  EXPECT_EQ(picture({{0, '.'}}), rows(8, "............"));
}

// One moment of an explosion: the type's blast time, the unit's timer, and whether a frame should
// appear.
struct ExplosionCase {
  double duration, timer;
  bool drawn;
};

TEST_F(UnitsLayer, ExplosionsWithoutBlastTimeOrPastTheStripAreSafe) {
  make_scene(1, 1);
  add_gfx(0, {{4, 4, 2, 2, 1}});
  const int32_t t = add_type(0, 0, 1);
  const int32_t id = put_unit(0, 0, 0, t, 0, 0);
  typunits& u = *game.units[static_cast<size_t>(id)];
  u.body_direction = 16;  // nothing but the explosion
  u.doomed = 1;
  // The explosion strip gets a single 2 x 2 frame, so an index above 0 lies past its end.
  typuspr& land = gui_strips[6];
  typspr f;
  f.pixels = sprite_pixels_new(2, 2);
  std::fill(f.pixels, f.pixels + 4, 7);
  f.width = f.height = 2, f.hot_x = f.hot_y = 1, f.loaded = 1;
  land.frames = {f};
  land.count = 1, land.loaded = 1;
  // A duration of 0 must still give the first frame, although no fraction of it can be formed. A
  // timer of 0.5 out of 1 is already past the one-frame strip and draws nothing, while a timer of
  // 0 shows frame 0.
  for (const ExplosionCase& c : {ExplosionCase{0, 5, true}, ExplosionCase{1, 0.5, false}, ExplosionCase{1, 0, true}}) {
    SCOPED_TRACE(c.timer);
    std::fill(canvas.pixels, canvas.pixels + 16, 0);
    sysrec.unit_type_table[static_cast<size_t>(t)].blast_time = c.duration;
    u.blast_timer = c.timer;
    draw_one_unit(&canvas, mapview, id, 1.0);
    const rows want = c.drawn ? rows{"....", ".xx.", ".xx.", "...."} : rows(4, "....");
    // The explosion keeps its raw value 7; player colours would have made it 17.
    EXPECT_EQ(picture({{0, '.'}, {7, 'x'}}), want);
  }
  // The strip is global and outlives this test, so it is emptied here.
  sprite_set_empty(&land);
}

// A unit's movement class, terrain and altitude, with the frame time and the offsets expected from
// successive calls.
struct BobCase {
  const char* what;
  uint8_t move_class;
  uint8_t terrain;
  int16_t altitude;
  double dt;
  std::vector<std::pair<int32_t, int32_t>> offsets;  // after each frame
};

// The boat's seventeen offsets run through a circle of sixteen steps and into the next one, where
// (0, 0) comes again. With frames of 0.5 seconds the time adds up over calls: the first changes
// nothing, the second takes a step, the third waits and the fourth reaches (1, -1).
TEST_F(UnitsLayer, BobbingFollowsItsTablesAndPeriods) {
  const std::vector<BobCase> cases = {
      {"boat on water, one slow step a second",
       move_water,
       1,
       0,
       1.0,
       {{0, 0},
        {1, -1},
        {0, 0},
        {1, 0},
        {0, 0},
        {1, 1},
        {0, 0},
        {0, 1},
        {0, 0},
        {-1, 1},
        {0, 0},
        {-1, 0},
        {0, 0},
        {-1, -1},
        {0, 0},
        {0, -1},
        {0, 0}}},
      {"boat, half a period", move_water, 1, 0, 0.5, {{5, 5}, {0, 0}, {0, 0}, {1, -1}}},
      {"landed aircraft", move_air, 0, 0, 0.1, {{5, 5}, {5, 5}}},
      {"flying aircraft, fast steps",
       move_air,
       0,
       8,
       0.1,
       {{0, -2}, {0, -1}, {0, 0}, {1, -1}, {2, -2}, {1, -1}, {0, 0}, {1, 0}}},
      {"amphibian on land keeps its offset", move_amphibious, 0, 0, 1.0, {{5, 5}, {5, 5}}},
      {"ship on coast", move_water_coast, 2, 0, 1.0, {{5, 5}}},
  };
  for (const BobCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs its own SetUp and TearDown inside the pair that the test framework already
    // calls, so both must bear being repeated.
    SetUp();
    make_scene(1, 1);
    // This must follow make_scene, which fills the terrain classes with 0. The map has one tile,
    // so one entry covers it.
    game.terrain = {c.terrain};
    add_gfx(0, {{4, 4, 2, 2, 1}});
    add_type(0, 0, 1);
    const int32_t id = put_unit(0, 0, 0, 0, 0, 0);
    typunits& u = *game.units[static_cast<size_t>(id)];
    u.movement_class = c.move_class;
    u.altitude = c.altitude;
    // No expected bobbing step equals (5, 5), so an offset left alone can be told from one set to
    // (0, 0).
    u.drawing_values = {5, 5};
    frame_delta = c.dt;
    std::vector<std::pair<int32_t, int32_t>> got;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      anim_one_unit(mapview, id, 1.0);
      got.emplace_back(bob_dx(u), bob_dy(u));
    }
    EXPECT_EQ(got, c.offsets);
    TearDown();
  }
}

TEST_F(UnitsLayer, ABobStepFromASavePastTheTableStartsTheCircleAgain) {
  make_scene(1, 1);
  game.terrain = {1};
  add_gfx(0, {{4, 4, 2, 2, 1}});
  add_type(0, 0, 1);
  const int32_t id = put_unit(0, 0, 0, 0, 0, 0);
  typunits& u = *game.units[static_cast<size_t>(id)];
  u.movement_class = move_water;
  // A saved phase of 200 is far outside the table; the step must land on 0 instead of reading at
  // 201.
  u.animation_phase = 200;
  frame_delta = 1.0;
  anim_one_unit(mapview, id, 1.0);
  EXPECT_EQ(u.animation_phase, 0);
  EXPECT_EQ(bob_dy(u), -1);
}

TEST_F(UnitsLayer, AnEffectUnitEndsOnTheFirstFrameAfterItsAnimation) {
  install_core_hooks();
  make_scene(1, 1);
  typeunitsdb& g = add_gfx(0, {{4, 4, 2, 2, 1}});
  g.frames_anim = {0, 9, 2};
  add_type(flag_bit(28), 0, 1);
  const int32_t id = put_unit(0, 0, 0, 0, 0, 0);
  // put_unit leaves view_time at -1, and the first call replaces it with the current frame time as
  // the start of the animation.
  frame_time = 10.0;
  anim_one_unit(mapview, id, 1.0);
  EXPECT_DOUBLE_EQ(game.units[static_cast<size_t>(id)]->view_time, 10.0);
  // 18 x 0.5277 is 9.4986 and rounds to 9; 18 x 0.5278 is 9.5004 and rounds to 10, which ends the
  // unit.
  frame_time = 10.5277;  // rnd(18 t) = 9: the last frame still shows
  anim_one_unit(mapview, id, 1.0);
  EXPECT_TRUE(UnitOnMap(id));
  frame_time = 10.5278;
  anim_one_unit(mapview, id, 1.0);
  EXPECT_FALSE(UnitOnMap(id));
}

}  // namespace

namespace {

// A neighbour's owner and type flags, whether connector frames exist, and the expected pixel row
// through the anchors.
struct ConnectorCase {
  const char* what;
  int16_t neighbour_owner;
  uint32_t neighbour_flags;
  bool conn_frames;
  const char* row2;
};

TEST_F(UnitsLayer, NeighbouringBuildingsOfOneOwnerAreJoined) {
  const std::vector<ConnectorCase> cases = {
      {"same owner: east piece and west piece", 0, 1, true, ".aE..aW."},
      {"another owner", 1, 1, true, ".aa..cc."},
      {"a vehicle beside", 0, 0, true, ".aa..aa."},
      {"no connector frames", 0, 1, false, ".aa..aa."},
  };
  for (const ConnectorCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    make_scene(2, 1);
    // Body 1; connector pieces 0..3 (north, east, south, west) of one pixel at the anchor.
    typeunitsdb& g = add_gfx(0, {{2, 2, 1, 1, 1}, {1, 1, 0, 0, 2}, {1, 1, 0, 0, 3}, {1, 1, 0, 0, 4}, {1, 1, 0, 0, 5}});
    // The connector frames start at index 1, after the body, and there are four of them.
    if (c.conn_frames) g.frames_conn = {1, 4, 2};
    add_type(1, 3, 1);
    add_type(c.neighbour_flags, 3, 1);
    put_unit(0, 0, 0, 0, 0, 3);
    put_unit(c.neighbour_owner, 1, 0, 1, 0, 3);
    // put_unit adds a unit to game.units only, so the cell lists have to be filled by hand.
    game.cell_unit_lists.assign(2, std::vector<aunu>(1));
    game.cell_unit_lists[0][0] = {{0, 0}};
    game.cell_unit_lists[1][0] = {{0, 1}, {0, 77}};  // an id from a save that names no unit
    for (int32_t id = 0; id < 2; ++id) draw_one_unit(&canvas, mapview, id, 1.0);
    // Row 2 holds both anchors, at columns 2 and 6. Frame values 3 and 5 become 13 and 15 in
    // player 0's colours, so E sits on the left unit and W on the right one.
    EXPECT_EQ(picture({{0, '.'}, {11, 'a'}, {13, 'E'}, {15, 'W'}, {21, 'c'}})[2], c.row2);
    TearDown();
  }
}

}  // namespace
