#include <gtest/gtest.h>

#include <vector>

#include "foundation/text/stopwatch.h"
#include "platform/platform.h"

namespace {

TEST(Stopwatch, HandsOutSlotsFromTheTopAndNeverSlotZero) {
  EXPECT_EQ(timer_alloc(), 100);
  EXPECT_EQ(timer_alloc(), 99);
  timer_free(100);
  EXPECT_EQ(timer_alloc(), 100);
  timer_free(100);
  timer_free(99);

  std::vector<int32_t> taken;
  for (int i = 0; i < 100; ++i) taken.push_back(timer_alloc());
  EXPECT_EQ(taken.front(), 100);
  EXPECT_EQ(taken.back(), 1);
  EXPECT_EQ(timer_alloc(), 0);  // all taken
  timer_free(0);                // the program clock is never handed out, freed or not
  EXPECT_EQ(timer_alloc(), 0);
  timer_free(37);
  EXPECT_EQ(timer_alloc(), 37);
  for (int32_t slot : taken) timer_free(slot);
}

TEST(Stopwatch, CountsBecomeRoundedMicroseconds) {
  EXPECT_EQ(timer_counts_to_us(1500, 3000000), 500);
  EXPECT_EQ(timer_counts_to_us(1, 2000000), 0);  // 0.5 us: halves go to even
  EXPECT_EQ(timer_counts_to_us(3, 2000000), 2);  // 1.5
  EXPECT_EQ(timer_counts_to_us(5, 2000000), 2);  // 2.5
  EXPECT_EQ(timer_counts_to_us(-1500, 3000000), -500);
  EXPECT_EQ(timer_counts_to_us(int64_t{3600} * 1000000000, 1000000000), int64_t{3600} * 1000000);
}

TEST(Stopwatch, MeasuresFromItsOwnStart) {
  int32_t slot = timer_alloc();
  ASSERT_NE(slot, 0);
  timer_start(slot);
  plat_sleep_ms(3);
  int64_t first = timer_elapsed_us(slot);
  EXPECT_GE(first, 3000);
  EXPECT_GE(timer_elapsed_us(0), first);  // the program clock started before
  timer_free(slot);
  EXPECT_GE(timer_elapsed_us(slot), first);  // readings stay after freeing

  // A slot that was never started measures from counter reading 0.
  int64_t before = timer_counts_to_us(plat_perf_counter(), plat_perf_frequency());
  int64_t never = timer_elapsed_us(1);
  int64_t after = timer_counts_to_us(plat_perf_counter(), plat_perf_frequency());
  EXPECT_GE(never, before);
  EXPECT_LE(never, after);

  // Slot numbers beyond 0..100 touch nothing.
  timer_start(timer_slots);
  timer_free(-1);
  EXPECT_EQ(timer_elapsed_us(timer_slots), 0);
  EXPECT_EQ(timer_elapsed_us(-5), 0);
}

}  // namespace
