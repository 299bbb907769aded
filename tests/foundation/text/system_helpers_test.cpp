/*
 * Checks the helpers that touch the system or raw memory: clock and time stamp, byte copies,
 * packed colours, semaphores and the program folder. Clock results change from run to run, so they
 * are compared by tolerance or by shape, not by value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "foundation/text/colours.h"
#include "foundation/text/prog_dir.h"
#include "foundation/text/raw_text.h"
#include "foundation/text/semaphores.h"
#include "foundation/text/unix_time.h"

TEST(UnixTime, DateTimesAndTheClock) {
  // Day 25569 is 1 January 1970 when days are counted from 30 December 1899, and half a day is
  // 43200 seconds.
  EXPECT_EQ(datetime_to_unix(25569.0), 0);
  EXPECT_EQ(datetime_to_unix(25569.5), 43200);
  EXPECT_EQ(datetime_to_unix(25568.0), -86400);
  // Only the standard bias is applied, so daylight-saving time may add an hour.
  int64_t diff = unix_time_utc() - static_cast<int64_t>(time(nullptr));
  EXPECT_LE(std::abs(diff), 3600 + 5);
}

TEST(UnixTime, TimestampKeepsLeadingZeros) {
  std::string t = timestamp_str();
  ASSERT_EQ(t.size(), 19u);
  std::string shape = t;
  for (char& c : shape)
    if (isdigit(static_cast<unsigned char>(c))) c = '9';
  EXPECT_EQ(shape, "999999_99-99-99-999");
}

TEST(RawText, CopiesAndNameLists) {
  EXPECT_EQ(last_backslash_pos("no slash"), 0);
  EXPECT_EQ(last_backslash_pos("a\\b\\"), 4);
  EXPECT_EQ(last_backslash_pos("\\x"), 1);
  char buf[8] = "abcdef";
  // The source comes first. A plain forward copy would reread bytes it had just written and smear
  // the a over the buffer.
  move_bytes(buf, buf + 1, 5);  // overlapping
  EXPECT_STREQ(buf, "aabcde");
  move_bytes(buf, buf + 1, -3);
  EXPECT_STREQ(buf, "aabcde");
  char z[4];
  str_to_pchar(z, "xyz");
  EXPECT_STREQ(z, "xyz");
  std::vector<char> b;
  str_to_buffer(b, 5, "ab");
  EXPECT_EQ(std::string(b.begin(), b.end()), std::string("ab\0\0\0", 5));
  str_to_buffer(b, 2, "abcd");
  EXPECT_EQ(std::string(b.begin(), b.end()), "ab");
  str_to_buffer(b, -1, "abcd");
  EXPECT_TRUE(b.empty());
  const uint8_t none[4] = {0, 0, 0, 0};
  EXPECT_TRUE(pchar_list_to_astr(none).empty());
  // Each entry is a four-byte little-endian length, the text and a zero byte; a length of zero
  // ends the list.
  const uint8_t two[] = {2, 0, 0, 0, 'h', 'i', 0, 3, 0, 0, 0, 'y', 'o', 'u', 0, 0, 0, 0, 0};
  EXPECT_EQ(pchar_list_to_astr(two), (astr{"hi", "you"}));
}

TEST(Colours, ArgumentsRedFirstRecordsBlueFirst) {
  crgb c = make_crgb(1, 2, 3);
  uint8_t bytes[3];
  std::memcpy(bytes, &c, 3);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], 1);
  crgba a = make_crgba(1, 2, 3, 4);
  EXPECT_EQ(a.b, 3);
  EXPECT_EQ(a.r, 1);
  EXPECT_EQ(a.a, 4);
  static_assert(sizeof(crgb) == 3 && sizeof(crgba) == 4);
}

TEST(SystemHelpers, SemaphoreAndProgramFolder) {
  plat_semaphore* s = semaphore_create();
  ASSERT_NE(s, nullptr);
  // No release comes before this wait, so the semaphore must start with one unit or the test would
  // hang.
  semaphore_wait(s);
  semaphore_release(s);
  semaphore_release(s);  // never above one
  semaphore_wait(s);
  semaphore_release(s);
  plat_sem_destroy(s);
  EXPECT_EQ(current_thread_id(), plat_thread_id());
  ASSERT_FALSE(prog_dir.empty());
  EXPECT_EQ(prog_dir.back(), '/');
}
