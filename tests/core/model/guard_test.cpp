/*
 * Checks that a guard runs its body and hands back the result, or the caller's neutral value when
 * the body throws, and that the exception goes no further. The first test looks at the returned
 * values alone. The second opens a log first and compares the bytes that a failing call adds to
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "core/model/core_log.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "support/test_support.h"

TEST(Guard, ReturnsBodyResultOrNeutral) {
  EXPECT_EQ(kv_guard("Units", "Ok", -1, [] { return 7; }), 7);
  // A body that does nothing but throw would be deduced as returning void, so the return type is
  // spelled out.
  EXPECT_EQ(kv_guard("Units", "Fails", -1, []() -> int { throw std::runtime_error("x"); }), -1);
  // An int is thrown here, so catching std::exception alone would not be enough.
  EXPECT_FALSE(kv_guard("Units", "Fails", false, []() -> bool { throw 3; }));
  bool ran = false;
  kv_guard_void("Units", "Void", [&] {
    ran = true;
    throw std::logic_error("y");
  });
  // The flag is set before the throw, so it proves that the body was entered and not skipped.
  EXPECT_TRUE(ran);
}

// Each failing guard writes exactly one error line under its tag and gives its
// neutral result.
TEST(Guard, FailureLogsOneLineAndGivesNeutral) {
  temp_dir dir;
  // The expected lines hold the bare key "stderr", so no translation of it may be loaded.
  clear_sysrec();
  ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
  struct Case {
    const char* proc;
    std::function<bool()> run;  // true when the neutral result came back
    const char* line;
  };
  const Case cases[] = {
      {"CreateUnit",
       [] {
         return kv_guard("Units", "CreateUnit", -1,
                         []() -> int { throw std::runtime_error("x"); }) == -1;
       },
       "|      Units| stderr CreateUnit\r\n"},
      {"takeres", [] { return !kv_guard("Resman", "takeres", false, []() -> bool { throw 1; }); },
       "|     Resman| stderr takeres\r\n"},
      {"LoadGame",
       [] {
         return kv_guard("VKELoadSav", "LoadGame", std::string(),
                         []() -> std::string { throw std::bad_alloc(); })
             .empty();
       },
       "| VKELoadSav| stderr LoadGame\r\n"},
      {"LoadAIPlugin",
       [] {
         kv_guard_void("Plugins", "LoadAIPlugin", [] { throw std::logic_error("y"); });
         // The void guard has no neutral value; getting as far as this return is the proof that it
         // swallowed the exception.
         return true;
       },
       "|    Plugins| stderr LoadAIPlugin\r\n"},
  };
  for (const Case& c : cases) {
    // The log grows from case to case, so its size is taken first and the bytes after it are
    // compared. Matching them whole, CR LF included, rules out a second line.
    size_t before = read_host_file(dir.path + "kvr.log").size();
    EXPECT_TRUE(c.run()) << c.proc;
    std::string added = read_host_file(dir.path + "kvr.log").substr(before);
    ASSERT_GE(added.size(), 19u) << c.proc;
    EXPECT_EQ(added.substr(19), c.line);  // after the time stamp
  }
  clear_sysrec();
}
