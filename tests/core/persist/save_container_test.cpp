// The container file: what is written, header-only saves, the names of saves
// and the replacement of an old save.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/game_serialisation.h"
#include "core/persist/load_game.h"
#include "core/persist/save_container.h"
#include "core/commands/facade.h"
#include "core/persist/core_hooks.h"
#include "core/rules/turns.h"
#include "foundation/text/cp1251.h"
#include "save_fixture.h"

TEST_F(SaveTest, ContainerGivesBackBothBlocks) {
  build_game({});
  size_t size1 = 0;
  const auto data = blocks(size1, save_version);
  ASSERT_TRUE(write_save_container(save_path("c"), data, size1));
  const std::string file = read_host_file(host_save("c"));
  const std::string s1 = std::to_string(size1);
  EXPECT_EQ(file.substr(0, 7 + s1.size()), "KVNX3" + std::to_string(s1.size()) + file.substr(6, 1) + s1);
  EXPECT_NE(file.find("\n\nKSVX"), std::string::npos);
  std::vector<uint8_t> back;
  int32_t total = 0, first = 0;
  uint32_t time = 0;
  bool has2 = false;
  ASSERT_TRUE(read_save_container(save_path("c"), back, total, first, time, has2, true));
  EXPECT_EQ(back, data);
  EXPECT_EQ(total, static_cast<int32_t>(data.size()));
  EXPECT_EQ(first, static_cast<int32_t>(size1));
  EXPECT_TRUE(has2);
  EXPECT_GT(time, 0u);
  EXPECT_EQ(sysrec.save_compression, 3);
}

TEST_F(SaveTest, HeaderOnlySavesAreListedButNotLoaded) {
  build_game({});
  const std::string file = save_as("full");
  ASSERT_TRUE(write_host_file(host_save("head"), file.substr(0, file.find("\n\nKSVX"))));
  std::vector<uint8_t> back;
  int32_t total = 0, first = 0;
  uint32_t time = 0;
  bool has2 = true;
  ASSERT_TRUE(read_save_container(save_path("head"), back, total, first, time, has2, true));
  EXPECT_FALSE(has2);
  EXPECT_EQ(total, first);
  auto scratch = std::make_unique<gametyp>();
  ASSERT_TRUE(do_load_savefile(*scratch, save_path("head"), 0));
  EXPECT_EQ(scratch->load_flags[0], 1);
  EXPECT_EQ(scratch->player_count, 2);
  EXPECT_FALSE(do_load_savefile(game, save_path("head"), 2));
  EXPECT_EQ(save_hook_calls.back(), "box err|errld-errin " + save_path("head") + " errld-nobody");
}

TEST_F(SaveTest, SavingAgainReplacesTheFileAndAFailedSaveKeepsTheOld) {
  build_game({});
  const std::string first = save_as("slot");
  game.turn = 16;
  const std::string second = save_as("slot");
  EXPECT_NE(first, second);
  // A folder in the way of the temporary file: nothing can be written.
  ASSERT_TRUE(write_host_file(host_save("slot") + ".tmp/x", ""));
  game.turn = 17;
  EXPECT_EQ(save_as("slot"), second);
  EXPECT_EQ(save_hook_calls.back(), "rescan 0");
}

// No save writes through a link: one planted at the temporary name while the
// program runs refuses the save, one at the save's own name is replaced (its
// target untouched), and a folder that a link leads out of takes no save.
TEST_F(SaveTest, SavesNeverWriteThroughALink) {
  namespace fs = std::filesystem;
  temp_dir outside;
  ASSERT_TRUE(write_host_file(outside.path + "target", "precious"));
  build_game({});
  fs::create_symlink(outside.path + "target", host_save("victim") + ".tmp");
  EXPECT_FALSE(SaveGame("data/save/victim.kvs"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(host_save("victim"))));
  EXPECT_TRUE(fs::is_symlink(host_save("victim") + ".tmp"));  // not ours: left alone

  fs::create_symlink(outside.path + "target", host_save("named"));
  EXPECT_TRUE(SaveGame("data/save/named.kvs"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(host_save("named"))));
  EXPECT_EQ(read_host_file(host_save("named")).substr(0, 4), "KVNX");

  fs::create_directory_symlink(outside.path, tmp.path + "data/save/away");
  EXPECT_FALSE(SaveGame("data/save/away/x.kvs"));
  EXPECT_EQ(read_host_file(outside.path + "target"), "precious");
  std::vector<std::string> outside_names;
  for (const auto& e : fs::directory_iterator(outside.path)) outside_names.push_back(e.path().filename().string());
  EXPECT_EQ(outside_names, std::vector<std::string>{"target"});
}

TEST_F(SaveTest, SaveNamesCannotSteerThePath) {
  const std::pair<const char*, const char*> names[] = {
      {"plain", "plain"}, {"a:b", "a_b"}, {"a\\..\\b", "a_.._b"}, {"x/y", "x_y"},
      {"..", "_.."},      {"t\x01\n", "t__"},
  };
  for (const auto& [in, out] : names) EXPECT_EQ(safe_save_name(in), out) << in;
  build_game({});
  SaveGame("data/save/Autosave-..\x02:x.kvs");
  EXPECT_NE(read_host_file(tmp.path + "data/save/autosave-..__x.kvs"), "");
}

TEST_F(SaveTest, FindSaveFileLooksInTheThreeFolders) {
  sysrec.save_folder = kv_str("data/save");
  ASSERT_TRUE(write_host_file(tmp.path + "korvanormis/data/save/a.kvs", "x"));
  ASSERT_TRUE(write_host_file(tmp.path + "b.kvs", "x"));
  ASSERT_TRUE(write_host_file(tmp.path + "data/save/c.kvs", "x"));
  for (const char* found : {"/x/a.kvs", "/y/b.kvs", "/kvrruntime/data/save/c.kvs"}) EXPECT_TRUE(find_save_file(found));
  EXPECT_FALSE(find_save_file("/x/d.kvs"));
  EXPECT_FALSE(find_save_file("b.kvs"));
}

TEST_F(SaveTest, FacadeAndTurnChangeSaveThroughTheHook) {
  install_core_hooks();
  build_game({});
  KV_SaveGame("slot");
  EXPECT_EQ(read_host_file(host_save("slot")).substr(0, 4), "KVNX");
  std::string password;
  ASSERT_TRUE(next_turn(password, true));
  EXPECT_EQ(read_host_file(host_save("autosave-" + std::string("Партия"_cp))).substr(0, 4), "KVNX");
}

namespace {

// The file with a declared size replaced: the digit count at count_at and
// the digits from digits_at.
std::string with_size(std::string f, size_t count_at, size_t digits_at, const std::string& size) {
  const size_t old_digits = static_cast<size_t>(f[count_at] - '0');
  f[count_at] = static_cast<char>('0' + size.size());
  return f.replace(digits_at, old_digits, size);
}

}  // namespace

// A size far beyond what the file's text can expand to is refused before a
// buffer of that size is made, zeroed or checksummed.
TEST_F(SaveTest, DeclaredSizesTheTextCannotGiveAreRefused) {
  build_game({});
  const std::string good = save_as("good");
  const std::string huge = std::to_string(save_container_max);
  const std::string hostile1 = with_size(good, 5, 7, huge);
  const size_t mark = good.find("KSVX");
  const std::string hostile2 = with_size(good, mark + 4, mark + 5, huge);
  std::vector<uint8_t> back;
  int32_t total = 0, first = 0;
  uint32_t time = 0;
  bool has2 = false;
  ASSERT_TRUE(write_host_file(host_save("h1"), hostile1));
  ASSERT_TRUE(write_host_file(host_save("h2"), hostile2));
  for (bool whole : {false, true}) {
    SCOPED_TRACE(whole);
    EXPECT_FALSE(read_save_container(save_path("h1"), back, total, first, time, has2, whole));
    EXPECT_TRUE(back.empty());
  }
  // The list reads no second block, so only a load meets its size.
  EXPECT_TRUE(read_save_container(save_path("h2"), back, total, first, time, has2, false));
  EXPECT_FALSE(read_save_container(save_path("h2"), back, total, first, time, has2, true));
}

// A game the reader would refuse is not written: a block past the reader's
// limit, or blocks whose text makes the file pass it. The old save stays and
// the log says why.
TEST_F(SaveTest, AGameTooLargeToLoadIsNotSaved) {
  build_game({});
  const std::string old = save_as("big");
  ASSERT_TRUE(CreateLog(tmp.path + "kvr.log"));
  const size_t over = static_cast<size_t>(save_container_max) + 1;
  std::vector<uint8_t> noise(static_cast<size_t>(save_container_max) * 3 / 4);
  uint32_t r = 58;
  for (uint8_t& b : noise) b = static_cast<uint8_t>((r = r * 1103515245u + 12345u) >> 23);
  struct oversized {
    std::string what;
    std::vector<uint8_t> blocks;
    size_t size1;
  };
  const oversized cases[] = {
      {"block 1 of " + std::to_string(over), std::vector<uint8_t>(over + 10), over},
      {"block 2 of " + std::to_string(over), std::vector<uint8_t>(over + 200), 200},
      {"the file of ", noise, 200},
  };
  for (const oversized& c : cases) {
    EXPECT_FALSE(write_save_container(save_path("big"), c.blocks, c.size1)) << c.what;
    EXPECT_EQ(read_host_file(host_save("big")), old) << c.what;
    EXPECT_NE(read_host_file(tmp.path + "kvr.log").find("too large to save (" + c.what), std::string::npos)
        << c.what;
  }
}
