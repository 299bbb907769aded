// Nearest-colour searches against a brute-force search written from the
// rules, the colour tables, remapping and quantising.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "frontend/graphics/palette_tools.h"
#include "foundation/text/rounding.h"

namespace {

// Both ends are included.
struct range {
  int first, last;
};

// Lowest index of the smallest weighted distance; weights on the wanted
// colour's blue, green and red bytes; crosswise pairs its blue with the
// entry's red.
int brute_nearest(crgb c, const crgb* pal, std::vector<range> ranges, int wb, int wg, int wr,
                  bool crosswise = false) {
  // No real distance is negative, so -1 stands for "none yet"; found stays -1 when no index is
  // searched.
  long best = -1;
  int found = -1;
  for (int i = 0; i < 256; ++i) {
    bool searched = false;
    for (const range& r : ranges) searched = searched || (i >= r.first && i <= r.last);
    if (!searched) continue;
    int pb = crosswise ? pal[i].r : pal[i].b, pr = crosswise ? pal[i].b : pal[i].r;
    long d = wb * long(c.b - pb) * (c.b - pb) + wg * long(c.g - pal[i].g) * (c.g - pal[i].g) +
             wr * long(c.r - pr) * (c.r - pr);
    // Strictly less, so on equal distances the lower index found first is kept.
    if (best < 0 || d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

// The index ranges each search may answer with. The map search adds 64..95 and 128..159 to the
// colour ranges, and the remap search adds 7 and 8. Entries outside are never chosen, even on an
// exact match.
const std::vector<range> color_ranges{{0, 6}, {32, 63}, {160, 255}};
const std::vector<range> map_ranges{{0, 6}, {32, 95}, {128, 255}};
const std::vector<range> remap_ranges{{0, 8}, {32, 63}, {160, 255}};

// The reference for NearestColor. It reads game_palette at the time of the call, so it follows
// changes made in place.
int ref_color(crgb c) { return brute_nearest(c, game_palette, color_ranges, 11, 59, 30); }

void random_palette(std::mt19937& rng, crgb* pal) {
  // Few levels, so that ties and equal entries are common.
  std::uniform_int_distribution<int> level(0, 7);
  for (int i = 0; i < 256; ++i)
    pal[i] = crgb{static_cast<uint8_t>(level(rng) * 36), static_cast<uint8_t>(level(rng) * 36),
                  static_cast<uint8_t>(level(rng) * 36)};
}

crgb random_colour(std::mt19937& rng) {
  std::uniform_int_distribution<int> byte(0, 255);
  // The braces fix the order of the draws as blue, green, red.
  return crgb{static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
              static_cast<uint8_t>(byte(rng))};
}

// The searches and tables work on global state, so the palette and both densities are put back
// after each test. The densities are copied when the fixture is built, before a test can change
// them.
struct Palette : ::testing::Test {
  pallette3 saved{};
  float saved_fog = fog_density, saved_shadow = shadow_density;
  void SetUp() override { std::copy(game_palette, game_palette + 256, saved); }
  void TearDown() override {
    std::copy(saved, saved + 256, game_palette);
    fog_density = saved_fog;
    shadow_density = saved_shadow;
  }
};

TEST_F(Palette, FourSearchesMatchTheBruteForceSearch) {
  std::mt19937 rng(7);
  pallette3 other{};
  for (int trial = 0; trial < 300; ++trial) {
    // Both palettes change in every trial, so an answer kept from an earlier palette would show up
    // as well.
    random_palette(rng, game_palette);
    random_palette(rng, other);
    crgb c = random_colour(rng);
    ASSERT_EQ(NearestColor(c), ref_color(c));
    ASSERT_EQ(NearestMapColor(c, other), brute_nearest(c, other, map_ranges, 11, 59, 30));
    // Remapping and quantising weigh blue by 30 and red by 11, the reverse of the other two
    // searches. The last argument 1 pairs the wanted blue with the entry's red.
    ASSERT_EQ(NearestRemapColor(c, other, 0), brute_nearest(c, other, remap_ranges, 30, 59, 11));
    ASSERT_EQ(NearestRemapColor(c, other, 1),
              brute_nearest(c, other, remap_ranges, 30, 59, 11, true));
    ASSERT_EQ(NearestQuantColor(c, other), brute_nearest(c, other, color_ranges, 30, 59, 11));
  }
}

TEST_F(Palette, TiesGoToTheLowerIndexAndUnsearchedEntriesNeverWin) {
  for (int i = 0; i < 256; ++i) game_palette[i] = crgb{255, 255, 255};
  crgb want{10, 20, 30};
  game_palette[10] = want;   // exact, but 7..31 are not searched
  game_palette[90] = want;   // nor 64..159, but the map search reaches 90
  game_palette[200] = want;
  // Entries 45, 90 and 200 are now equal; both searches reach 45 and take it as the lowest.
  game_palette[45] = want;
  EXPECT_EQ(NearestColor(want), 45);
  EXPECT_EQ(NearestMapColor(want, game_palette), 45);
  // With 45 gone, the colour search skips 90 and goes on to 200, while the map search stops at 90.
  game_palette[45] = crgb{255, 255, 255};
  EXPECT_EQ(NearestColor(want), 200);
  EXPECT_EQ(NearestMapColor(want, game_palette), 90);
}

TEST_F(Palette, WeightsSitOnTheBytesTheirSearchNames) {
  for (int i = 0; i < 256; ++i) game_palette[i] = crgb{255, 255, 255};
  // The two candidates change places with the weights: entry 33 costs 1100 or 3000 and entry 34
  // costs 1920 or 704, depending on whether blue is weighed by 11 or by 30.
  game_palette[33] = crgb{10, 0, 0};  // blue off by 10
  game_palette[34] = crgb{0, 0, 8};   // red off by 8
  crgb black{0, 0, 0};
  EXPECT_EQ(NearestColor(black), 33);  // 11 x 100 < 30 x 64
  EXPECT_EQ(NearestRemapColor(black, game_palette, 0), 34);  // 11 x 64 < 30 x 100
  EXPECT_EQ(NearestQuantColor(black, game_palette), 34);
}

TEST_F(Palette, ColourTablesFollowTheirRules) {
  std::mt19937 rng(11);
  random_palette(rng, game_palette);
  game_palette[33] = crgb{0, 0, 40};  // red 40 x 8 wraps to 64 in table 4
  fog_density = 0.72f;
  shadow_density = 0.70f;
  BuildColorTables();
  auto scaled = [](const crgb& e, float f) {
    // The product is taken in float and only then widened, because a product in double could round
    // to a different byte.
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(round_even(double(float(v) * f))); };
    return crgb{s(e.b), s(e.g), s(e.r)};
  };
  for (int i = 0; i < 256; ++i) {
    const crgb e = game_palette[i];
    // Keeps the low byte, so a channel that overflows wraps instead of stopping at 255: 36 x 8 =
    // 288 gives 32.
    auto w = [](int v) { return static_cast<uint8_t>(v & 255); };
    // The blue byte with its two top bits set, so at least 192. Table 1 puts it in red beside the
    // plain blue value, table 2 uses it as red alone.
    uint8_t hi = static_cast<uint8_t>(e.b | 0xC0);
    EXPECT_EQ(color_tables[0][i], ref_color(scaled(e, 0.5f))) << i;
    EXPECT_EQ(color_tables[1][i], ref_color(crgb{e.b, e.b, hi})) << i;
    EXPECT_EQ(color_tables[2][i], ref_color(crgb{0, 0, hi})) << i;
    EXPECT_EQ(color_tables[3][i], ref_color(scaled(e, 0.72f))) << i;
    EXPECT_EQ(color_tables[4][i], ref_color(crgb{w(e.b * 2), w(e.g * 2), w(e.r * 8)})) << i;
    EXPECT_EQ(color_tables[5][i], ref_color(crgb{w(e.b * 2), w(e.g * 8), w(e.r * 8)})) << i;
    EXPECT_EQ(color_tables[6][i], ref_color(crgb{w(e.b * 2), w(e.g * 4), w(e.r * 2)})) << i;
    EXPECT_EQ(color_tables[7][i], ref_color(crgb{w(e.b * 4), w(e.g * 2), w(e.r * 2)})) << i;
    EXPECT_EQ(color_tables[9][i], ref_color(scaled(e, 0.70f))) << i;
    // Each channel is scaled by its own weight and the parts are not added up: 100, 100, 100 gives
    // 11, 59, 30.
    crgb grey{static_cast<uint8_t>(round_even(e.b * 0.11)), static_cast<uint8_t>(round_even(e.g * 0.59)),
              static_cast<uint8_t>(round_even(e.r * 0.30))};
    EXPECT_EQ(color_tables[10][i], ref_color(grey)) << i;
  }
  EXPECT_EQ(color_tables[4][33], ref_color(crgb{0, 0, 64}));
  // Table 8 works on the index and not on the colour: it takes 10 off and stops at 0, so 11 gives
  // 1 and 255 gives 245.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(color_tables[8][i], 0);
  EXPECT_EQ(color_tables[8][10], 0);
  EXPECT_EQ(color_tables[8][11], 1);
  EXPECT_EQ(color_tables[8][255], 245);
}

TEST_F(Palette, FullFogMapsSearchedEntriesToThemselvesOrAnEqualLowerOne) {
  for (int i = 0; i < 256; ++i)
    game_palette[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i / 2), static_cast<uint8_t>(i % 7)};
  // Blue equals the index, so the entries are distinct until this line makes 50 a copy of 40.
  game_palette[50] = game_palette[40];
  // A density of 1 leaves the colours as they are, so a searched entry finds itself at distance 0.
  fog_density = 1.0f;
  BuildColorTables();
  EXPECT_EQ(color_tables[3][40], 40);
  // The copy ties with 40, and the lower index wins.
  EXPECT_EQ(color_tables[3][50], 40);
  EXPECT_EQ(color_tables[3][200], 200);
  EXPECT_EQ(color_tables[3][20], ref_color(game_palette[20]));
  // Entry 20 is outside the searched ranges, so it cannot map to itself.
  EXPECT_NE(color_tables[3][20], 20);
}

TEST_F(Palette, RemapIntoAnEqualPaletteKeepsSearchedPixels) {
  pallette3 pal{};
  for (int i = 0; i < 256; ++i)
    pal[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i ^ 0x55)};
  // All of these lie in the remap ranges, with the edges 8, 32, 63 and 160 among them.
  std::vector<uint8_t> px{0, 5, 8, 32, 63, 160, 255, 200};
  std::vector<uint8_t> want = px;
  RemapPalette(px.data(), 4, 2, pal, pal, 0);
  EXPECT_EQ(px, want);
  // The same palette given red first is matched crosswise.
  pallette3 rgb{};
  for (int i = 0; i < 256; ++i) rgb[i] = crgb{pal[i].r, pal[i].g, pal[i].b};
  // px still holds the same indices; swap 1 undoes the exchanged bytes, so each pixel finds its
  // own entry again.
  RemapPalette(px.data(), 4, 2, rgb, pal, 1);
  EXPECT_EQ(px, want);
}

// The remap tables kept per pair of palettes and the colours NearestColor
// keeps: each answer as the search gives it, when a palette comes back, when
// the target or one entry of game_palette changed in place since, and for a
// picture already in its target palette.
TEST_F(Palette, KeptRemapsAndColoursFollowThePalettesInPlace) {
  std::mt19937 rng(11);
  pallette3 sources[3]{}, target{};
  for (pallette3& p : sources) random_palette(rng, p);
  random_palette(rng, target);
  std::vector<uint8_t> picture(29 * 13);
  for (uint8_t& v : picture) v = static_cast<uint8_t>(rng());
  for (int round = 0; round < 40; ++round) {
    const crgb* src = sources[round % 3];
    // The source changes each round and swap every three, so all six combinations come back after
    // six rounds.
    const uint8_t swap = static_cast<uint8_t>(round / 3 % 2);
    // One target entry changes in place every seventh round. The address stays the same, so a
    // table kept by address alone would give old answers.
    if (round % 7 == 6) target[rng() % 256] = random_colour(rng);
    std::vector<uint8_t> px = picture;
    RemapPalette(px.data(), 29, 13, src, target, swap);
    for (size_t i = 0; i < px.size(); ++i)
      ASSERT_EQ(px[i], brute_nearest(src[picture[i]], target, remap_ranges, 30, 59, 11, swap == 1))
          << "round " << round << " pixel " << i;
  }
  // Into its own palette of distinct colours: runs of searched indices stay,
  // a single index outside the searched ranges among them is matched.
  pallette3 own{};
  for (int i = 0; i < 256; ++i)
    own[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i ^ 0x55)};
  const uint8_t searched[] = {0, 8, 32, 63, 160, 255, 40, 200};
  for (uint8_t& v : picture) v = searched[rng() % 8];
  // Puts values from 9 to 31, which are not searched, at the first pixel, the last one and two
  // between, so runs of unchanged pixels are broken at their ends and inside.
  for (size_t at : {size_t{0}, size_t{17}, size_t{47}, picture.size() - 1}) picture[at] = static_cast<uint8_t>(9 + rng() % 23);
  // 64 and 159 are the two edges of the other gap in the searched ranges.
  picture[100] = 64, picture[200] = 159;
  std::vector<uint8_t> px = picture;
  RemapPalette(px.data(), 29, 13, own, own, 0);
  for (size_t i = 0; i < px.size(); ++i)
    ASSERT_EQ(px[i], brute_nearest(own[picture[i]], own, remap_ranges, 30, 59, 11)) << "own palette, pixel " << i;
  random_palette(rng, game_palette);
  const crgb asked[] = {{0, 0, 0}, {255, 255, 255}, {40, 90, 200}, {128, 128, 128}};
  for (int round = 0; round < 60; ++round) {
    // Only entries from 160 up change, all of them searched, so a colour kept from an earlier
    // round may now have a nearer match. The same four colours are asked each round to bring that
    // out.
    if (round % 5 == 4) game_palette[160 + rng() % 96] = random_colour(rng);
    for (const crgb& c : asked) ASSERT_EQ(NearestColor(c), ref_color(c)) << "round " << round;
  }
}

TEST_F(Palette, QuantizeMatchesEveryPixelByItsColour) {
  std::mt19937 rng(3);
  random_palette(rng, game_palette);
  std::vector<crgba> picture(37 * 11);
  for (crgba& p : picture) {
    crgb c = random_colour(rng);
    // Alpha is 0 or 255 at random and plays no part in the expected index.
    p = crgba{static_cast<uint8_t>(c.b & 0xF0), c.g, c.r, static_cast<uint8_t>(rng() & 1 ? 0 : 255)};
  }
  // QuantizeRGBA allocates the indices itself and the caller releases them with free.
  uint8_t* out = nullptr;
  QuantizeRGBA(picture.data(), out, 37, 11, game_palette);
  ASSERT_NE(out, nullptr);
  for (size_t i = 0; i < picture.size(); ++i) {
    crgb c{picture[i].b, picture[i].g, picture[i].r};
    ASSERT_EQ(out[i], brute_nearest(c, game_palette, color_ranges, 30, 59, 11)) << i;
  }
  std::free(out);
  // out still holds the freed address, so the null below must have been set by this call for the
  // empty picture.
  QuantizeRGBA(picture.data(), out, 0, 11, game_palette);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
