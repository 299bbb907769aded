// Interface assets from small media folders: the look-up chain of one
// picture, the resource sheet, the loading screen and the stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas_grid.h"
#include "frontend/graphics/first_game_loaders.h"
#include "frontend/graphics/font_writer.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/game_field.h"
#include "media_fixture.h"

namespace {

// The trace hook is global, so its lines are collected in a global too; SetUp clears it for each
// test.
std::vector<std::string> traced;
void keep_trace(const char* tag, const std::string& text) { traced.push_back(std::string(tag) + "|" + text); }

// Runs each test on the temp folder of MediaFolder with three picture folders set: the theme
// "blue", the default theme and the graph folder. The trace hook is replaced meanwhile, so tests
// can compare the exact log lines.
struct GuiAssets : MediaFolder {
  gfx_trace_proc saved_trace = graphics_trace;
  void SetUp() override {
    MediaFolder::SetUp();
    traced.clear();
    graphics_trace = keep_trace;
    // Reset so that a tile size or screen pointer set by an earlier test does not carry over.
    graph_cfg = graph_setup{};
    graph_cfg.interface_name = "blue";
    asset_dirs.theme_dir = "/kvrruntime/kvmedia/int/blue/";
    asset_dirs.default_theme_dir = "/kvrruntime/kvmedia/int/default/";
    asset_dirs.graph_dir = "/kvrruntime/kvmedia/grp/";
  }
  void TearDown() override {
    graphics_trace = saved_trace;
    // The stores are emptied while the base fixture is still up, in the reverse order of SetUp.
    FreeGraphics();
    MediaFolder::TearDown();
  }
  // Writes the marker pictures BuildResourceSheet needs. Each kind has its own fill value, so a
  // pixel of the sheet tells which file it came from. With all false just goldmk15 is left out,
  // which makes the set incomplete by one file.
  void markers(bool all) {
    old_image("korvan/fuelmk0", 8, 8, 7);
    for (int n = 1; n < 16; ++n) {
      const std::string s = std::to_string(n);
      if (all || n < 15) old_image("korvan/goldmk" + s, 8, 8, 9);
      old_image("korvan/rawmsk" + s, 8, 8, 48);
      old_image("korvan/fuelmk" + s, 8, 8, 5);
    }
  }
};

TEST_F(GuiAssets, FramePictureComesFromThemeDefaultThemeOrEarlierGame) {
  const gl_rec& build = frame_table[21];
  // The files are added from the lowest priority to the highest and none is removed, so each step
  // also shows that the new file wins over those before it. The widths 6, 4 and 3 tell which one
  // was read.
  struct step {
    const char* file;
    int32_t width;  // of the picture then found
  } steps[] = {{"korvan/facbuild", 6}, {"kvmedia/int/default/build.png", 4}, {"kvmedia/int/blue/build.png", 3}};
  // With no file at all the result is the shared no_picture, not null, plus one log line. The
  // tests hand only loaded sprites to sprite_delete and never this shared one.
  ptypspr none = LoadGlEntry(build);
  EXPECT_EQ(none, &no_picture);
  EXPECT_EQ(none->width, 0);
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0], "VKEInit|Cannot load \"build.png\":\"facbuild\"");
  for (const auto& s : steps) {
    // rfind from position 0 works as a "starts with" test; names under korvan/ are written in the
    // earlier game's format, the others as BMP data.
    if (std::string(s.file).rfind("korvan/", 0) == 0) old_image(s.file, s.width, 2, 3);
    else bmp(s.file, s.width, 2, 3);
    ptypspr spr = LoadGlEntry(build);
    EXPECT_EQ(spr->width, s.width) << s.file;
    sprite_delete(spr);
  }
  // Still the one line from the first call: a fall-back that finds a picture logs nothing.
  EXPECT_EQ(traced.size(), 1u);
}

TEST_F(GuiAssets, UnnamedFramesStaySilentAndKeyedCursorLosesItsKey) {
  EXPECT_EQ(LoadGlEntry(frame_table[10]), &no_picture);
  EXPECT_TRUE(traced.empty());
  // The whole picture has the value 77, so a first pixel of 0 after loading shows that this value
  // was cleared.
  old_image("korvan/enmy_ptr", 2, 2, 77);
  ptypspr c = LoadGlEntry(cursor_table[7]);
  ASSERT_NE(c->pixels, nullptr);
  EXPECT_EQ(c->pixels[0], 0);
  sprite_delete(c);
}

TEST_F(GuiAssets, ClanPictureIsLookedForInGraphFolderOnly) {
  // A picture in the theme folder must not satisfy this entry; the same picture in the graph
  // folder does.
  bmp("kvmedia/int/blue/clan.png", 3, 3, 1);
  EXPECT_EQ(LoadGlEntry(frame_table[19]), &no_picture);
  bmp("kvmedia/grp/clan.png", 3, 3, 1);
  ptypspr spr = LoadGlEntry(frame_table[19]);
  EXPECT_EQ(spr->width, 3);
  sprite_delete(spr);
}

TEST_F(GuiAssets, ResourceSheetHoldsCentredMarkersWithoutTheirClearValue) {
  graph_cfg.tile_size = 32;
  markers(true);
  ptypspr sheet = BuildResourceSheet();
  // 16 cells of 32 pixels across and four bands of 32 down give 512 x 128.
  ASSERT_EQ(sheet->width, 512);
  ASSERT_EQ(sheet->height, 128);
  // Markers of 8 pixels are halved to 4 and centred at 14..17 of each cell.
  auto at = [&](int band, int cell, int x, int y) {
    // Turns a place inside a cell into an index of the sheet: band 3, cell 15, pixel (17, 17) is
    // row 113, column 497.
    return sheet->pixels[(band * 32 + y) * 512 + cell * 32 + x];
  };
  // Cell 0 of band 0 holds fuelmk0, the one marker numbered 0, with fill 7. Pixel 13 is just left
  // of the centred marker and stays 0.
  EXPECT_EQ(at(0, 0, 14, 14), 7);
  EXPECT_EQ(at(0, 0, 13, 14), 0);
  EXPECT_EQ(at(1, 3, 15, 15), 0);  // raw-material markers drop 48
  EXPECT_EQ(at(2, 3, 15, 15), 5);
  // The last cell of the last band comes from goldmk15, and 17 is the last marker pixel in both
  // directions.
  EXPECT_EQ(at(3, 15, 17, 17), 9);
  EXPECT_EQ(at(3, 15, 18, 17), 0);
  sprite_delete(sheet);
}

TEST_F(GuiAssets, ThemeResourceSheetOfAnotherSizeIsScaledOrReplaced) {
  graph_cfg.tile_size = 32;
  markers(true);
  bmp("kvmedia/int/blue/res.png", 64, 16, 4);  // 4:1, scaled
  // 64 x 16 has the sheet's shape and is enlarged eight times. Pixel 0 tells the two sources
  // apart: it is 4 in the theme picture and 0 in the built sheet, whose first marker starts at 14.
  ptypspr scaled = LoadGlEntry(frame_table[27]);
  EXPECT_EQ(scaled->width, 512);
  EXPECT_EQ(scaled->height, 128);
  EXPECT_EQ(scaled->pixels[0], 4);
  sprite_delete(scaled);
  bmp("kvmedia/int/blue/res.png", 30, 30, 4);  // wrong shape: the built sheet
  ptypspr built = LoadGlEntry(frame_table[27]);
  EXPECT_EQ(built->width, 512);
  EXPECT_EQ(built->pixels[0], 0);
  sprite_delete(built);
}

// A picture past what its use can need is refused before it is decoded and
// named in the log: the frames of the screen (2048 x 2048 at the least), a
// strip of such frames, the resource sheet of the largest tile size.
TEST_F(GuiAssets, PicturesLargerThanTheirUseAreRefusedAndNamed) {
  // One pixel wider than the least limit of 2048.
  bmp("kvmedia/int/blue/build.png", 2049, 2, 3);
  EXPECT_EQ(LoadGlEntry(frame_table[21]), &no_picture);
  EXPECT_EQ(traced, (std::vector<std::string>{
                        "VKEGraph|/kvrruntime/kvmedia/int/blue/build.png: picture of 2049 x 2 refused, its use needs "
                        "at most 2048 x 2048",
                        "VKEInit|Cannot load \"build.png\":\"facbuild\""}));
  // A screen 2100 wide raises the width limit above 2049, so the picture refused a moment ago now
  // loads. Its height of 600 does not lower the other limit.
  typspr screen;
  screen.width = 2100;
  screen.height = 600;
  graph_cfg.screen = &screen;
  ptypspr spr = LoadGlEntry(frame_table[21]);
  EXPECT_EQ(spr->width, 2049);
  sprite_delete(spr);
  // screen is a local, so its address must not stay in graph_cfg; the limits below are again those
  // without a screen.
  graph_cfg.screen = nullptr;

  traced.clear();
  // A strip of two frames may be 2 x 2048 = 4096 high, and this one is a row over. The default
  // theme's 4096 rows just fit.
  bmp("kvmedia/int/blue/btn_big.png", 10, 4097, 3);
  LoadGuiStrip("btn_big.png", 20, 2);
  EXPECT_FALSE(gui_strips[20].loaded);
  bmp("kvmedia/int/default/btn_big.png", 10, 4096, 3);
  LoadGuiStrip("btn_big.png", 20, 2);
  EXPECT_TRUE(gui_strips[20].loaded);
  EXPECT_EQ(gui_strips[20].frames.size(), 2u);
  // Both calls try the theme file first, so its refusal is logged twice, also when the default
  // theme then supplies the strip.
  EXPECT_EQ(std::count(traced.begin(), traced.end(),
                       "VKEGraph|/kvrruntime/kvmedia/int/blue/btn_big.png: picture of 10 x 4097 refused, its use needs "
                       "at most 2048 x 4096"),
            2);

  traced.clear();
  graph_cfg.tile_size = 32;
  markers(true);
  // 2052 x 513 is exactly 4:1, so the shape is right and only the size can refuse it. The limit of
  // 2048 x 512 is 16 by 4 cells of 128 pixels.
  bmp("kvmedia/int/blue/res.png", 2052, 513, 4);
  ptypspr built = LoadGlEntry(frame_table[27]);
  EXPECT_EQ(built->width, 512);
  EXPECT_EQ(built->pixels[0], 0);
  sprite_delete(built);
  EXPECT_EQ(traced, (std::vector<std::string>{"VKEGraph|/kvrruntime/kvmedia/int/blue/res.png: picture of 2052 x 513 "
                                              "refused, its use needs at most 2048 x 512"}));

  // The default theme in use is read (and named) once.
  traced.clear();
  // Both look-ups now lead to the same folder, and a refused file must still give one line, not
  // two.
  asset_dirs.theme_dir = asset_dirs.default_theme_dir;
  bmp("kvmedia/int/default/build.png", 2049, 2, 3);
  EXPECT_EQ(LoadGlEntry(frame_table[21]), &no_picture);
  // The 4096 rows accepted above for two frames are too many for one, whose limit is 2048.
  LoadGuiStrip("btn_big.png", 20, 1);
  EXPECT_EQ(traced, (std::vector<std::string>{
                        "VKEGraph|/kvrruntime/kvmedia/int/default/build.png: picture of 2049 x 2 refused, its use "
                        "needs at most 2048 x 2048",
                        "VKEInit|Cannot load \"build.png\":\"facbuild\"",
                        "VKEGraph|/kvrruntime/kvmedia/int/default/btn_big.png: picture of 10 x 4096 refused, its use "
                        "needs at most 2048 x 2048"}));
}

// A file that is there but cannot be read is named in the log, whatever its
// format: theme pictures, the earlier game's pictures and sprite sets,
// animations. Good and missing files add no such line.
TEST_F(GuiAssets, DamagedFilesAreNamedInTheLog) {
  // The PNG signature is followed by text, so the picture is recognised by its start and fails
  // only when it is decoded.
  place("kvmedia/int/blue/build.png", "\x89PNG\r\n\x1a\n not a picture after all");
  place("korvan/facbuild", "nor this");
  EXPECT_EQ(LoadGlEntry(frame_table[21]), &no_picture);
  ptypuspr set = &gui_strips[5];
  // place returns the virtual path, so each file is written and handed to its loader in one step.
  // The expected log lines below follow the order of these calls.
  LoadFirstGameSpriteSet(place("korvan/bldexpld", std::string(40, '\x01')), set, 64);
  LoadFirstGameShadowSet(place("korvan/s_powgen", std::string(3, '\x02')), &gui_strips[13], 64);
  shortvid8typ anim;
  LoadFlcAnim(place("kvmedia/flic/saveload.flc", std::string(200, '\x07')), saveload_anim_limits, anim);
  EXPECT_EQ(anim.loaded, 0);
  // A good picture and, further down, a path with no file: neither may add a line to the expected
  // list.
  bmp("kvmedia/int/blue/conbuild.png", 3, 3, 1);
  sprite_delete(LoadGlEntry(frame_table[22]));
  LoadFlcAnim("/kvrruntime/kvmedia/flic/missing.flc", saveload_anim_limits, anim);
  EXPECT_EQ(traced, (std::vector<std::string>{
                        "VKEGraph|/kvrruntime/kvmedia/int/blue/build.png: damaged picture, not loaded",
                        "VKEGraph|/kvrruntime/korvan/facbuild: damaged picture, not loaded",
                        "VKEInit|Cannot load \"build.png\":\"facbuild\"",
                        "VKEGraph|/kvrruntime/korvan/bldexpld: damaged sprite set, not loaded",
                        "VKEGraph|/kvrruntime/korvan/s_powgen: damaged shadow set, not loaded",
                        "VKEGraph|/kvrruntime/kvmedia/flic/saveload.flc: damaged animation (or one larger than "
                        "640 x 480), not loaded"}));
}

TEST_F(GuiAssets, MissingMarkerOrFontFailsInitGraph) {
  graph_cfg.tile_size = 32;
  markers(false);
  // BuildResourceSheet reports the absent marker by throwing. sprite_delete would free the sheet
  // if it did return one.
  EXPECT_THROW(sprite_delete(BuildResourceSheet()), std::exception);
  graph_setup s;
  // InitGraph turns a failed load into false, and the font picture slot must then point at
  // no_picture.
  EXPECT_FALSE(InitGraph(s));  // no fonts in the folder
  EXPECT_EQ(font_pictures[0], &no_picture);
}

// A missing or short palette is told in the log and marked, so that the
// start-up can report it; a whole one is not.
TEST_F(GuiAssets, MissingOrShortPaletteIsTraced) {
  // Markers and fonts are complete here, so InitGraph can succeed and the palette is the one thing
  // that varies.
  markers(true);
  std::vector<uint8_t> fon;
  // One glyph 4 wide and 8 high, with one ink byte per pixel: 32 bytes. The same font serves all
  // seven slots.
  ASSERT_TRUE(encode_font(make_font(8, 1, {font_glyph_ink{4, std::vector<uint8_t>(32, 1)}}), fon));
  for (int i = 0; i < 7; ++i) place("kvmedia/grp/font" + std::to_string(i) + ".fon", std::string(fon.begin(), fon.end()));
  struct Case {
    int32_t bytes;  // -1: no file
    bool whole;
  } cases[] = {{-1, false}, {100, false}, {768, true}};
  // The case without a file has to come first, because nothing removes the palette once a case has
  // written it. FreeGraphics undoes the InitGraph of the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    FreeGraphics();
    traced.clear();
    if (c.bytes >= 0) place("kvmedia/grp/korvan.pal", std::string(static_cast<size_t>(c.bytes), '\x20'));
    graph_setup s;
    // A bad palette does not fail InitGraph; palette_complete and the log line are what tell of
    // it.
    ASSERT_TRUE(InitGraph(s));
    EXPECT_EQ(palette_complete, c.whole ? 1 : 0);
    // No file counts as 0 bytes read, hence the max with -1. A whole palette is 256 x 3 = 768
    // bytes.
    const std::string line = "VKEGraph|Palette /kvrruntime/kvmedia/grp/korvan.pal: " +
                             std::to_string(std::max(c.bytes, 0)) + " of 768 bytes";
    EXPECT_EQ(std::count(traced.begin(), traced.end(), line), c.whole ? 0 : 1);
  }
}

TEST_F(GuiAssets, LoadingBarOnA640By480ScreenReachesItsFraction) {
  test_canvas screen(640, 480);
  graph_cfg.screen = screen;
  font_step_done = 0;
  DrawLoadingScreen(0.5);
  // Colours are given blue, green, red and matched against the fixture's grey palette. The
  // weighted greys are about 163.6, 117.1 and 171, which land on the searched entries 164, 160 and
  // 171, so the three checks below can tell bar, panel and outline apart.
  const uint8_t bar = NearestColor(crgb{255, 100, 255});
  const uint8_t panel = NearestColor(crgb{255, 100, 100});
  const uint8_t outline = NearestColor(crgb{50, 255, 50});
  EXPECT_EQ(screen.at(220, 299), outline);
  EXPECT_EQ(screen.at(230, 250), panel);
  // At 0.5 the bar fills the 100 columns 221 to 320, and column 321 still shows the panel. Row 298
  // lies just above the bar.
  EXPECT_EQ(screen.at(221, 299), bar);
  EXPECT_EQ(screen.at(320, 309), bar);
  EXPECT_EQ(screen.at(321, 299), panel);
  EXPECT_EQ(screen.at(221, 298), panel);
  EXPECT_EQ(screen.at(240, 170), outline);
  // The canvas is a local of this test, so the pointer is dropped before TearDown runs.
  graph_cfg.screen = nullptr;
}

TEST_F(GuiAssets, StoreLookUpsGiveEmptyPicturesInsideAndNullOutside) {
  for (typspr* c : {&terrain_canvas, &overlay_canvas, &minimap_canvas}) {
    // Allocated with sprite_pixels_new because FreeGraphics has to release them as canvas pixels.
    c->pixels = sprite_pixels_new(4, 3);
    c->width = 4;
    c->height = 3;
    c->loaded = 1;
  }
  FreeGraphics();
  for (typspr* c : {&terrain_canvas, &overlay_canvas, &minimap_canvas}) {
    EXPECT_EQ(c->pixels, nullptr);
    EXPECT_EQ(c->width, 0);
  }
  // The look-ups tell an unused slot from a bad index: 14 is inside and gives no_picture, 15 is
  // outside and gives null.
  EXPECT_EQ(cursor_sprite(14), &no_picture);
  EXPECT_EQ(cursor_sprite(15), nullptr);
  EXPECT_EQ(frame_sprite(60), &no_picture);
  EXPECT_EQ(frame_sprite(-1), nullptr);
  // Strip 15 has no frames after FreeGraphics, so even frame 0 is outside.
  EXPECT_EQ(strip_frame(15, 0), nullptr);
}

}  // namespace

namespace {

// The colour tables as BuildColorTables makes them from game_palette now.
std::vector<uint8_t> fresh_tables() {
  BuildColorTables();
  return std::vector<uint8_t>(&color_tables[0][0], &color_tables[0][0] + sizeof color_tables);
}

// Copies the tables without rebuilding them. It has to be called before fresh_tables, which
// overwrites color_tables and would hide stale ones.
std::vector<uint8_t> tables_now() {
  return std::vector<uint8_t>(&color_tables[0][0], &color_tables[0][0] + sizeof color_tables);
}

TEST_F(GuiAssets, TheColourTablesFollowEveryNewPalette) {
  pallette3 saved;
  // This local hides the fixture's member of the same name and keeps the grey palette that SetUp
  // installed.
  std::copy(game_palette, game_palette + 256, saved);
  std::string pal(sizeof(pallette3), '\0');
  for (size_t i = 0; i < pal.size(); ++i) pal[i] = static_cast<char>(i * 7 % 256);
  place("kvmedia/grp/korvan.pal", pal);
  // Zeroed so that tables left from an earlier build cannot pass for new ones.
  std::fill(&color_tables[0][0], &color_tables[0][0] + sizeof color_tables, uint8_t{0});
  graph_setup s;
  EXPECT_FALSE(InitGraph(s));  // the palette comes first; the fonts are missing
  // Entry 1 starts at byte 3 with its blue, and the file holds 3 x 7 = 21 there.
  EXPECT_EQ(game_palette[1].b, 21);  // byte 3 of the file
  const std::vector<uint8_t> after_load = tables_now();
  EXPECT_EQ(after_load, fresh_tables());
  // A map's colour bank in the map list changes the palette as well.
  map_palettes.assign(1, map_pal{});
  // A ramp of blue only, so the tables must differ from those of the file's palette.
  for (int32_t i = 0; i < 256; ++i) map_palettes[0].c[i] = crgb{static_cast<uint8_t>(i), 0, 0};
  set_map_palette(0);
  const std::vector<uint8_t> after_bank = tables_now();
  // Without this check, a bank that changed nothing would pass the comparison below.
  EXPECT_NE(after_bank, after_load);
  EXPECT_EQ(after_bank, fresh_tables());
  map_palettes.clear();
  std::copy(saved, saved + 256, game_palette);
  // The tables are derived from game_palette, so they are rebuilt once the palette is put back.
  BuildColorTables();
}

}  // namespace
