#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/platform.h"

TEST(Platform, ClocksAdvance) {
  uint32_t t0 = plat_tick_ms();
  int64_t c0 = plat_perf_counter();
  plat_sleep_ms(5);
  EXPECT_GE(static_cast<uint32_t>(plat_tick_ms() - t0), 4u);
  EXPECT_GT(plat_perf_counter(), c0);
  EXPECT_GT(plat_perf_frequency(), 0);
  plat_datetime now = plat_local_time();
  EXPECT_GE(now.year, 2020);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.msec >= 0 && now.msec <= 999);
}

TEST(Platform, SemaphoreIsAMutexAnyThreadMayRelease) {
  plat_semaphore* s = plat_sem_create(1, 1);
  ASSERT_NE(s, nullptr);
  plat_sem_wait(s);
  std::thread other([s] { plat_sem_release(s); });
  other.join();
  plat_sem_wait(s);     // released by the other thread
  plat_sem_release(s);
  plat_sem_release(s);  // beyond the maximum: ignored
  plat_sem_wait(s);
  int counter = 0;
  std::thread waiter([&] {
    plat_sem_wait(s);
    ++counter;
    plat_sem_release(s);
  });
  plat_sleep_ms(10);
  EXPECT_EQ(counter, 0);  // still held by this thread
  plat_sem_release(s);
  waiter.join();
  EXPECT_EQ(counter, 1);
  plat_sem_destroy(s);
  EXPECT_EQ(plat_sem_create(2, 1), nullptr);
}

TEST(Platform, ThreadIdsDiffer) {
  uint32_t mine = plat_thread_id();
  uint32_t theirs = 0;
  std::thread t([&] { theirs = plat_thread_id(); });
  t.join();
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine, plat_thread_id());
}

TEST(Platform, ExeDirAndLibraries) {
  std::string dir = plat_exe_dir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.front(), '/');
  EXPECT_EQ(dir.back(), '/');
  EXPECT_EQ(plat_lib_open("libc.so.6"), nullptr);  // relative: never searched
  EXPECT_EQ(plat_lib_open(dir + "no-such-lib.so"), nullptr);
  plat_clipboard_set("abc");
  EXPECT_EQ(plat_clipboard_get(), "abc");
}

// Mapping a buffer's pages ahead changes none of its bytes: a fresh
// zero-filled buffer stays zero and a filled one keeps what it holds, below
// and above the size prefaulting starts at, from a start off a page boundary.
TEST(Platform, PrefaultKeepsEveryByte) {
  for (size_t n : {size_t{100}, size_t{256} << 10, (size_t{3} << 20) + 123}) {
    auto* p = static_cast<uint8_t*>(std::calloc(n + 1, 1));
    ASSERT_NE(p, nullptr);
    plat_prefault(p + 1, n);
    size_t nonzero = 0;
    for (size_t i = 0; i <= n; ++i) nonzero += p[i] != 0;
    EXPECT_EQ(nonzero, 0u) << n;
    for (size_t i = 0; i <= n; ++i) p[i] = static_cast<uint8_t>(i * 7 + 1);
    plat_prefault(p, n + 1);
    size_t changed = 0;
    for (size_t i = 0; i <= n; ++i) changed += p[i] != static_cast<uint8_t>(i * 7 + 1);
    EXPECT_EQ(changed, 0u) << n;
    std::free(p);
  }
}

TEST(TestEnvironment, SdlUsesDummyDrivers) {
  ASSERT_NE(std::getenv("SDL_VIDEODRIVER"), nullptr);
  EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
}
