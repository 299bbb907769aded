#include <gtest/gtest.h>

#include <stdexcept>

#include "core/model/guard.h"

TEST(Guard, ReturnsBodyResultOrNeutral) {
  EXPECT_EQ(kv_guard("Units", "Ok", -1, [] { return 7; }), 7);
  EXPECT_EQ(kv_guard("Units", "Fails", -1, []() -> int { throw std::runtime_error("x"); }), -1);
  EXPECT_FALSE(kv_guard("Units", "Fails", false, []() -> bool { throw 3; }));
  bool ran = false;
  kv_guard_void("Units", "Void", [&] {
    ran = true;
    throw std::logic_error("y");
  });
  EXPECT_TRUE(ran);
}
