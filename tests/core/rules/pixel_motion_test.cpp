/*
 * Moves tanks over small text maps frame by frame and checks arrival, speed limits, braking,
 * sighting messages and abandoned steps. Each case starts with move_world, then places a tank and
 * advances it through frame, run_until_still or DoMoves. The braking case writes the path state by
 * hand instead of giving an order.
 */
#include "core/rules/pixel_motion.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/model/game_records.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "move_fixture.h"
#include "support/core_fixture.h"

namespace {

using PixelMotion = move_test;

// Every frame rate gets the unit there, never slower than one cell per
// second; at high rates the whole pixels alone would never move it.
TEST_F(PixelMotion, UnitsArriveAtEveryFrameRate) {
  for (double fps : {20.0, 60.0, 144.0, 200.0, 1000.0}) {
    SCOPED_TRACE(fps);
    move_world({".....", "....."});
    int32_t t = place(tank, 0, 0);
    order_move(t, 3, 1);
    typunits& u = *game.units[t];
    double elapsed = 0;
    // The ten-second limit ends the loop for a tank that never arrives; the position checks below
    // then fail instead of the test hanging.
    while (u.moving && elapsed < 10) {
      frame(1.0 / fps);
      elapsed += 1.0 / fps;
      if (u.in_transit) {
        EXPECT_GE(u.pixel_speed, sysrec.minimum_pixel_speed);
        EXPECT_LE(u.pixel_speed, u.maximum_pixel_speed);
      }
    }
    EXPECT_EQ(u.x, 3);
    EXPECT_EQ(u.y, 1);
    EXPECT_LT(elapsed, 3.0);  // three cells, never below one cell per second
  }
}

TEST_F(PixelMotion, BrakingUnitAtMinimumSpeedStillCrosses) {
  for (double fps : {60.0, 200.0, 1000.0}) {
    SCOPED_TRACE(fps);
    move_world({"...", "..."});
    int32_t t = place(tank, 0, 0);
    typunits& u = *game.units[t];
    // The first entry is the cell the tank stands in, so step_index 1 selects the crossing to (1,
    // 0).
    u.path = {prec{0, 0, 0, 0, 2}, prec{1, 0, 10, 10, 2}};
    u.step_count = 2;
    u.step_index = 1;
    u.moving = u.in_transit = u.braking = 1;
    u.next_cell_x = 1;
    u.pixel_speed = static_cast<float>(sysrec.minimum_pixel_speed);
    int32_t frames = 0;
    // DoMoves is called directly here, so the frame time must be set by hand. At 1000 frames per
    // second, 64 pixels per second is only 0.064 pixels a frame, so fractions must add up across
    // frames.
    sysrec.frame_time = 1.0 / fps;
    while (u.in_transit && frames < 5000) {
      DoMoves();
      ++frames;
    }
    EXPECT_EQ(u.x, 1);
    EXPECT_EQ(u.pixel_offset_x, 0);
    EXPECT_EQ(u.pixel_speed, sysrec.minimum_pixel_speed);
    EXPECT_NEAR(frames / fps, 1.0, 0.05);  // 64 pixels at 64 pixels per second
  }
}

TEST_F(PixelMotion, LongPathsAccelerateThenBrakeInTime) {
  move_world({"............"});
  int32_t t = place(tank, 0, 0);
  order_move(t, 11, 0);
  typunits& u = *game.units[t];
  u.current_values.speed = 200;
  float top = 0;
  bool braked_before_last = false;
  for (int i = 0; i < 2000 && u.moving; ++i) {
    frame(1.0 / 60);
    if (u.pixel_speed > top) top = u.pixel_speed;
    // The last crossing runs from x 10 to 11, so braking seen below 10 began at least one crossing
    // earlier.
    if (u.braking && u.x < 10) braked_before_last = true;
  }
  EXPECT_EQ(u.x, 11);
  // As top is the highest speed of any frame, equality shows that the limit was reached and never
  // exceeded.
  EXPECT_EQ(top, u.maximum_pixel_speed);
  EXPECT_TRUE(braked_before_last);
}

// Player 1 sees only (2, 0): the tank comes into his sight there and leaves
// it again on the next crossing; he does not see it arrive.
TEST_F(PixelMotion, CrossingsReportSightingsToOtherPlayers) {
  move_world({"....", "...."});
  auto& seen = game.players[1].scan_counters[0];
  seen.assign(seen.size(), 0);
  // Index 2 is cell (2, 0), as row 0 comes first.
  seen[2] = 1;
  int32_t t = place(tank, 0, 0);
  order_move(t, 3, 0);
  run_until_still(t, dt60);
  ASSERT_EQ(where(t), map_cell({3, 0}));
  std::vector<int> kinds;
  for (const logmsgtyp& m : game.players[1].message_log) kinds.push_back(m.kind);
  EXPECT_EQ(kinds, (std::vector<int>{msg_now_seen, msg_lost_from_sight}));
  EXPECT_TRUE(game.players[0].message_log.empty());
}

TEST_F(PixelMotion, BlockedOrDoomedStepIsAbandoned) {
  for (bool doomed : {false, true}) {
    SCOPED_TRACE(doomed);
    move_world({"....", "...."});
    int32_t t = place(tank, 0, 0);
    order_move(t, 3, 0);
    // Two frames bring the tank partway into the first crossing, so the step is interrupted rather
    // than refused at the start.
    frame(1.0 / 60);
    frame(1.0 / 60);
    typunits& u = *game.units[t];
    ASSERT_TRUE(u.in_transit);
    ASSERT_GT(u.pixel_offset_x, 0);
    if (doomed)
      u.doomed = 1;
    else
      place(tank, 1, 0, 1);
    DoMoves();
    EXPECT_FALSE(u.in_transit);
    EXPECT_EQ(u.pixel_offset_x, 0);
    EXPECT_EQ(u.x, 0);
    // The abandoned step is not counted: the index still points at the cell that was not reached.
    EXPECT_EQ(u.step_index, 1);
  }
}

}  // namespace
