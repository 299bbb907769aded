// The bytes of a save of a game made by the real start-up on the default
// data set: red and blue on verdane after the purchases and both landings.
// Pinned by size and digest, so a change of the saved layout shows even when
// the reader changes with the writer; a change of the start-up or the data
// set changes them too, and the digest printed here is the new one.
#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_seams.h"
#include "dataset_support.h"
#include "first_base_play.h"
#include "foundation/codecs/md5.h"
#include "foundation/text/unix_time.h"

namespace {

int64_t fixed_clock() { return 1300000000; }

struct StartSave : ::testing::Test, core_on_copy {
  void SetUp() override {
    start();
    SaveClockProc = fixed_clock;
  }
  void TearDown() override {
    SaveClockProc = unix_time_utc;
    stop();
  }
};

TEST_F(StartSave, TheBytesOfAStartedGameStayTheSame) {
  first_base b;
  ASSERT_TRUE(first_base_start(b));
  std::vector<uint8_t> data;
  size_t size1 = 0;
  ASSERT_TRUE(write_save_blocks(data, size1));
  md5_digest d;
  md5_buffer(d, data.data(), static_cast<int64_t>(data.size()));
  EXPECT_EQ(size1, 1109u);
  EXPECT_EQ(data.size(), 241185u);
  EXPECT_EQ(md5_hex(d), "616E62836A5D02D56B5CAEF29A6FBA09");
}

}  // namespace
