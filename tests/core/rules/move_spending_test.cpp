/*
 * Checks what a step costs a unit and which marks it leaves on the ground. SpendMoves is given a
 * unit and a cost and changes the unit's current speed, fuel and shots according to the rules in
 * game and sysrec. AddTrack adds marks to game.tracks, or does nothing where the ground or the
 * unit leaves none. Both are called directly, without a route or a frame.
 */
#include "core/rules/move_spending.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/rules/tracks.h"
#include "move_fixture.h"
#include "support/core_fixture.h"

namespace {

using MoveSpending = move_test;

TEST_F(MoveSpending, StepCostsSpeedFuelAndShots) {
  struct spend_case {
    const char* name;
    int16_t speed, fuel, shots;  // current (tenths for speed and fuel)
    int16_t max_speed, max_fuel, max_shots;
    bool fuel_rule, firing_uses_fuel, independent_fire, realtime;
    float cost;
    int16_t speed_after, fuel_after, shots_after;
  };
  // The rest is rounded, not the cost: 100 less 14.2 is 85.8 and gives 86, while 105 less 10.5 is
  // 94.5 and goes to the even 94. Shots are the maximum times the share of speed left, cut down: 2
  // times 110 out of 120 gives 1. For 184 out of 90 that would be 2, so the maximum of 1 applies.
  const spend_case cases[] = {
      {"diagonal", 100, 0, 0, 10, 0, 0, false, false, false, false, 14.2f, 86, 0, 0},
      {"half rounds to even", 105, 0, 0, 10, 0, 0, false, false, false, false, 10.5f, 94, 0, 0},
      {"priced-up cost clamps, no wrap", 100, 0, 0, 10, 0, 0, false, false, false, false,
       1000000.0f, 0, 0, 0},
      {"fuel under the rule", 100, 50, 0, 10, 5, 0, true, false, false, false, 10.0f, 90, 40, 0},
      {"large cost empties the tank", 100, 50, 0, 10, 5, 0, true, false, false, false, 70000.0f, 0,
       0, 0},
      {"no fuel rule", 100, 50, 0, 10, 5, 0, false, false, false, false, 10.0f, 90, 50, 0},
      {"shots follow speed", 120, 0, 2, 12, 0, 2, false, false, false, false, 10.0f, 110, 0, 1},
      // Speed carried over from the last turn lies above a turn's worth: the
      // shots it pays for are still no more than the unit's maximum.
      {"shots never above the maximum", 194, 0, 1, 9, 0, 1, false, false, false, false, 10.0f, 184, 0, 1},
      {"independent fire keeps shots", 120, 0, 2, 12, 0, 2, false, false, true, false, 10.0f, 110,
       0, 2},
      {"empty tank stops firing", 100, 10, 2, 12, 5, 2, true, true, false, false, 10.0f, 90, 0, 0},
      {"realtime debug", 100, 50, 2, 10, 5, 2, true, false, false, true, 14.2f, 100, 50, 2},
  };
  for (const spend_case& c : cases) {
    SCOPED_TRACE(c.name);
    move_world({"..."});
    game.rules.fuel = c.fuel_rule;
    game.rules.firing_uses_fuel = c.firing_uses_fuel;
    sysrec.realtime_debug = c.realtime;
    // The switch belongs to the type, not the unit, and move_world makes the types anew, so it has
    // to be set after that call.
    sysrec.unit_type_table[type_of(tank)].independent_fire_switch = c.independent_fire;
    int32_t t = place(tank, 0, 0);
    typunits& u = *game.units[t];
    u.current_values.speed = c.speed, u.current_values.fuel = c.fuel;
    u.current_values.shots = c.shots;
    u.maximum_values.speed = c.max_speed, u.maximum_values.fuel = c.max_fuel;
    u.maximum_values.shots = c.max_shots;
    SpendMoves(t, c.cost);
    EXPECT_EQ(u.current_values.speed, c.speed_after);
    EXPECT_EQ(u.current_values.fuel, c.fuel_after);
    EXPECT_EQ(u.current_values.shots, c.shots_after);
  }
}

// Land, water and coast side by side. The cell is passed separately from the unit, so the tank can
// be tried on all three while it stands on the first.
TEST_F(MoveSpending, TracksOnlyOnLandFromLandUnits) {
  move_world({".~,"});
  fixture_add_type({"hover", 0, 3, 1, {8}, {}});
  int32_t t = place(tank, 0, 0);
  int32_t s = place(ship, 1, 0);
  int32_t h = place("hover", 0, 0);
  // The frame is the direction plus 2, and 4 more when the last argument is true: direction 1
  // gives 3 and 7, and direction 4 gives 6 further down. Direction 9 lies outside the eight and
  // gives frame 0.
  AddTrack(0, 0, t, 1, false);  // frame 3
  AddTrack(0, 0, t, 1, true);   // frame 7
  AddTrack(0, 0, t, 9, true);   // frame 0
  AddTrack(1, 0, t, 1, true);   // water: none
  AddTrack(2, 0, t, 1, true);   // coast: none
  AddTrack(0, 0, s, 1, true);   // a ship: none
  AddTrack(0, 0, h, 1, true);   // flag 8: none
  std::vector<int> frames;
  for (const trktyp& m : game.tracks) {
    frames.push_back(m.frame);
    EXPECT_EQ(m.life, track_life);
    EXPECT_GE(m.jitter_x, -2);
    EXPECT_LE(m.jitter_x, 2);
    EXPECT_GE(m.jitter_y, -2);
    EXPECT_LE(m.jitter_y, 2);
  }
  EXPECT_EQ(frames, (std::vector<int>{3, 7, 0}));
  // A faded mark's slot is taken again.
  game.tracks[1].life = -0.5f;
  AddTrack(0, 0, t, 4, false);
  ASSERT_EQ(game.tracks.size(), 3u);
  EXPECT_EQ(game.tracks[1].frame, 6);
  EXPECT_EQ(game.tracks[1].life, track_life);
}

}  // namespace
