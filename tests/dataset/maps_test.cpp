// The generated maps as the map loader and the front end read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dataset_support.h"
#include "foundation/codecs/bmp.h"
#include "support/test_support.h"

namespace {

// The raw files of one map: a tile number for each cell, a terrain class byte for each tile
// number, the tile pictures and the minimap. Terrain is found in two steps, from cell to tile and
// from tile to class.
struct map_files {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint16_t> tiles;
  std::string passage, blocks, minimap;
  uint8_t terrain(int x, int y) const {
    const uint16_t t = tiles[x + y * width];
    // A tile number beyond the passage table gives 255, which the tests' limit of 4 classes then
    // rejects.
    return t < passage.size() ? static_cast<uint8_t>(passage[t]) : 255;
  }
};

// The .cfg names the other files, so they are found as the records say and not by a naming rule.
map_files read_map(const std::string& cfg) {
  const std::string dir = data_dir() + "maps/";
  const preca records = parsed(dir + cfg, false);
  map_files m;
  m.name = cfg.substr(0, cfg.size() - 4);
  // atoi gives 0 for text that is not a number, which the tests' minimum size of 112 catches.
  m.width = std::atoi(value_of(records, "sizex").c_str());
  m.height = std::atoi(value_of(records, "sizey").c_str());
  const std::string cells = read_host_file(dir + value_of(records, "map"));
  // Two bytes make a tile number, low byte first: 0x2C, 0x01 gives 0x012C = 300. The casts to
  // uint8_t stop bytes above 127 from being sign-extended, and a single leftover byte is ignored.
  for (size_t i = 0; i + 1 < cells.size(); i += 2)
    m.tiles.push_back(static_cast<uint16_t>(static_cast<uint8_t>(cells[i]) | static_cast<uint8_t>(cells[i + 1]) << 8));
  m.passage = read_host_file(dir + value_of(records, "passage"));
  m.blocks = read_host_file(dir + value_of(records, "blocks"));
  m.minimap = read_host_file(dir + value_of(records, "minimap"));
  return m;
}

// Landing centres whose 3 x 3 block is land, picked row by row at least 20
// cells from each other.
std::vector<std::pair<int, int>> landings(const map_files& m) {
  std::vector<std::pair<int, int>> picked;
  for (int y = 1; y + 1 < m.height; ++y)
    for (int x = 1; x + 1 < m.width; ++x) {
      bool land = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) land = land && m.terrain(x + dx, y + dy) == 0;
      bool apart = true;
      // Each candidate is measured against all cells picked so far, with 20 itself allowed: after
      // (1, 1), the cell (21, 1) can be picked but (20, 1) cannot.
      for (const auto& [px, py] : picked) apart = apart && std::hypot(px - x, py - y) >= 20.0;
      if (land && apart) picked.emplace_back(x, y);
    }
  return picked;
}

// The parameter is a file name with its ending, such as "verdane.cfg".
class Maps : public ::testing::TestWithParam<std::string> {};

// Not parameterised, so it still runs and fails when the folder has no maps and the Maps suite
// would have no cases.
TEST(MapList, AtLeastThreeMapsEachWithItsTexts) {
  const std::vector<std::string> cfgs = files_with(data_dir() + "maps", ".cfg");
  EXPECT_GE(cfgs.size(), 3u);
  for (const std::string& cfg : cfgs) {
    const preca text = parsed(data_dir() + "maps/" + cfg.substr(0, cfg.size() - 4) + ".txt", true);
    EXPECT_FALSE(value_of(text, "Text").empty()) << cfg;
    EXPECT_FALSE(value_of(text, "Text-Rus").empty()) << cfg;
  }
}

TEST_P(Maps, TileMapAndPassageHoldEveryTerrainAndTheLandings) {
  const map_files m = read_map(GetParam());
  ASSERT_GE(m.width, 112);
  ASSERT_GE(m.height, 112);
  ASSERT_EQ(m.tiles.size(), static_cast<size_t>(m.width) * m.height);
  int seen[4] = {0, 0, 0, 0};
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const uint8_t t = m.terrain(x, y);
      // Has to stop the test before the next line, where a class of 4 or more would index past the
      // end of seen.
      ASSERT_LT(t, 4) << x << "," << y;
      ++seen[t];
    }
  for (int c = 0; c < 4; ++c) EXPECT_GT(seen[c], 0) << "terrain class " << c;
  EXPECT_EQ(m.terrain(100, 100), 0) << "the computer player lands on land";
  EXPECT_GE(landings(m).size(), 20u);
}

TEST_P(Maps, TilePicturesUseOnlyTheMapColoursAndTheMinimapCarriesThem) {
  const map_files m = read_map(GetParam());
  ASSERT_FALSE(m.blocks.empty());
  ASSERT_EQ(m.blocks.size() % 4096, 0u);
  // Each picture takes 4096 bytes. Spare pictures are allowed, a tile number without one is not.
  EXPECT_GE(m.blocks.size() / 4096, m.passage.size()) << "a picture for every tile";
  std::vector<int> used(256, 0);
  for (unsigned char c : m.blocks) ++used[c];
  // Only the 96 palette entries from 64 to 159 may appear in the pictures, and at least 60 of them
  // must.
  for (int i = 0; i < 256; ++i)
    if (i < 64 || i > 159) {
      EXPECT_EQ(used[i], 0) << "index " << i;
    }
  int distinct = 0;
  for (int i = 64; i <= 159; ++i) distinct += used[i] > 0;
  EXPECT_GE(distinct, 60) << "shaded, not flat";

  int32_t w = 0, h = 0;
  uint8_t* pixels = nullptr;
  // Holds 256 entries of four bytes, blue first and red third, so entry 100 has its blue at 400
  // and its red at 402.
  uint8_t palette[1024] = {};
  const auto* data = reinterpret_cast<const uint8_t*>(m.minimap.data());
  bmp_decode_memory_indexed(data, m.minimap.size(), false, false, crgb{}, w, h, pixels, palette, 0);
  // Takes over the decoder's buffer before the first ASSERT, so that an early return still frees
  // it; a null pointer is not passed to free.
  std::unique_ptr<uint8_t, decltype(&std::free)> owned(pixels, &std::free);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, m.width);
  EXPECT_EQ(h, m.height);
  for (int32_t i = 0; i < w * h; ++i) ASSERT_TRUE(pixels[i] >= 64 && pixels[i] <= 159);
  // Water (the cycled entries) is blue-ish, land is not black.
  EXPECT_GT(palette[4 * 100 + 0], palette[4 * 100 + 2]) << "entry 100: more blue than red";
  EXPECT_GT(palette[4 * 70 + 1], 0) << "entry 70 is a land colour";
}

// Called while the test cases are being set up, so the data set must exist before the first test
// runs.
std::vector<std::string> map_names() { return files_with(data_dir() + "maps", ".cfg"); }

INSTANTIATE_TEST_SUITE_P(Generated, Maps, ::testing::ValuesIn(map_names()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           // Test names may hold only letters, digits and underscores, so the
                           // ".cfg" ending with its dot is cut off.
                           return i.param.substr(0, i.param.size() - 4);
                         });

}  // namespace
