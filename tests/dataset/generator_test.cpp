// The generator writes the same bytes on every run, and the rules file holds
// the defaults of the rules block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dataset_support.h"
#include "foundation/text/cp1251.h"
#include "support/test_support.h"

namespace {

// Runs the generator as a separate program into an empty temporary folder, then walks the data set
// in use and compares each regular file with the one at the same relative path in the new output.
TEST(Generator, ASecondRunWritesTheSameFiles) {
  temp_dir out;
  // Each path stands in quotes so that a folder name with spaces reaches the generator as one
  // argument.
  const std::string command = std::string("\"") + KO_MAKE_DATASET + "\" \"" + KO_SOURCE_DIR "/dataset\" \"" + out.path + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(data_dir())) {
    if (!e.is_regular_file()) continue;
    const std::string rel = std::filesystem::relative(e.path(), data_dir()).string();
    // EXPECT_TRUE around the comparison, not EXPECT_EQ, keeps the bytes of a differing binary file
    // out of the failure message.
    EXPECT_TRUE(read_host_file(e.path().string()) == read_host_file(out.path + "data/" + rel)) << rel << " differs";
    ++files;
  }
  // Without this floor an empty data folder would pass, as the loop would have nothing to compare.
  EXPECT_GT(files, 80);
  // The loop skips directories, so the save folder needs a check of its own.
  EXPECT_TRUE(std::filesystem::is_directory(data_dir() + "save"));
}

// The values are compared as text, so a number must also be written in exactly this form.
TEST(Generator, RulesFileHoldsTheDefaultsWithCrLfLines) {
  const std::string bytes = read_host_file(data_dir() + "rules.cfg");
  ASSERT_FALSE(bytes.empty());
  // The assertion above has to come first: on an empty string size() - 2 wraps round to a huge
  // position and substr throws.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const preca rules = parsed(data_dir() + "rules.cfg", false);
  EXPECT_EQ(value_of(rules, std::string("Юнисет"_cp)), "original");
  EXPECT_EQ(value_of(rules, std::string("Колворес"_cp)), "120");
  EXPECT_EQ(value_of(rules, std::string("Колвозол"_cp)), "250") << "a new game's players start with credits";
  EXPECT_EQ(value_of(rules, std::string("Топливо"_cp)), "1");
  EXPECT_EQ(value_of(rules, std::string("Выгрузка"_cp)), "0");
  const char* const factors[][2] = {{"hits", "32"}, {"armor", "32"}, {"ammo", "32"}, {"attk", "16"},
                                    {"speed", "16"}, {"shot", "16"},  {"range", "8"}, {"scan", "8"},
                                    {"fuel", "8"},   {"cost", "8"},   {"res_mat", "2"}, {"res_fuel", "2"},
                                    {"res_gold", "2"}};
  for (const auto& [key, value] : factors) EXPECT_EQ(value_of(rules, key), value) << key;
}

}  // namespace
