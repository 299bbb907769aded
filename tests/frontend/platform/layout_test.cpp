// The interface layout: both element forms, margins and "Transparent", the
// game field and its canvases, the theme fallback with its error box and
// picture, the halt without a default theme, and margins that leave no field.
#include "frontend/platform/services/layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/text/cp1251.h"
#include "foundation/vfs/vfs.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "spine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Drives the interface layout from theme file to canvases. LoadInt reads basis.rc of the theme
// named in grpcfg.Interface into the margins and int_elems, and InitInt then turns margins and
// screen size into the game field and allocates its canvases. All of these are globals, as are the
// error box and call records the tests inspect, so the fixture resets elements and error count
// before a test and frees the canvases after it.
struct Layout : SpineTest {
  void SetUp() override {
    SpineTest::SetUp();
    record_frontend_hooks();
    // Marker texts make the translated part of an error message recognisable, as in "VKEInit:
    // <stderr> InitInt: ". The table is filled by hand here, so its keys must already be in sorted
    // order for the binary search.
    lang_table = {langtyp{kv_str("err"), kv_str("<err>")}, langtyp{kv_str("stderr"), kv_str("<stderr>")}};
    DefaultSetup();
    // Elements that a file does not place keep their old values, so leftovers from an earlier test
    // would show through.
    for (int_elem_rec& e : int_elems) e = {};
    error_box_shown = 0;
  }
  void TearDown() override {
    for (typspr* c : {&terrain_canvas, &overlay_canvas, &minimap_canvas}) ClearSprite(c);
    gamefield_x = gamefield_y = gamefield_w = gamefield_h = 0;
    lang_table.clear();
    SpineTest::TearDown();
  }
  void theme(const std::string& name, const std::string& text) {
    ASSERT_TRUE(write_host_file(dir.path + "kvmedia/int/" + name + "/basis.rc", text));
  }
};

preca parsed(const std::string& text) { return parse_text(text.data(), static_cast<uint32_t>(text.size()), 1, '=', true); }

struct ElementCase {
  const char* text;
  int_elem_rec want;
};

TEST(LayoutElement, BothFormsAndTheirOrder) {
  // The one-line form gives x, y, top, left, sx, sy, while the record lists the sizes before the
  // flags: "10 20 1 0 64 32" becomes {10, 20, 64, 32, 1, 0}. In the separate form any non-zero
  // flag counts, so "Ut3-top=2" gives 1.
  const ElementCase cases[] = {
      {"Ut3=10 20 1 0 64 32", {10, 20, 64, 32, 1, 0}},
      {"Ut3=10\t20  2 1 64 32", {10, 20, 64, 32, 0, 1}},  // only 1 counts in this form
      {"Ut3-top=2\nUt3-left=0\nUt3-x=5\nUt3-sy=9", {5, 0, 0, 9, 1, 0}},
      {"Ut3=1 2 1 1 3\nUt3-x=7\nUt3-sx=8", {7, 0, 8, 0, 0, 0}},  // five numbers: ignored
      {"Ut3-x=7\nUt3=1 2 1 1 3 4\nUt3-y=99", {1, 2, 3, 4, 1, 1}},  // the one-line form ends the scan
      {"Ut30=1 2 1 1 3 4\nUt3 =1 2 1 1 3 4\nut3-x=4\nUt3-xx=5", {0, 0, 0, 0, 0, 0}},
  };
  for (const ElementCase& c : cases) {
    int_elem_rec e;
    LoadIntElement("Ut3", e, parsed(c.text));
    const int_elem_rec& w = c.want;
    EXPECT_EQ((std::vector<int32_t>{e.x, e.y, e.sx, e.sy, e.top, e.left}),
              (std::vector<int32_t>{w.x, w.y, w.sx, w.sy, w.top, w.left}))
        << c.text;
  }
}

TEST_F(Layout, TheThemeFillsMarginsAndAllElements) {
  std::string text = "GameField-Left=10\nGameField-Top=20\nGameField-Right=30\nGameField-Bottom=40\n"
                     "GameField-Left=12\nTransparent=3\n";
  // Each element gets its own index as x, so a value stored in the wrong slot shows up below.
  for (int i = 0; i < int_elem_count; ++i)
    text += std::string(int_elem_names[i]) + "=" + std::to_string(i) + " 1 1 0 2 3\n";
  grpcfg.Interface = "blue";
  theme("blue", text);
  LoadInt();
  // The margin is given twice, as 10 and then 12, and the later line wins.
  EXPECT_EQ(gamefield_left, 12);
  EXPECT_EQ(gamefield_top, 20);
  EXPECT_EQ(gamefield_right, 30);
  EXPECT_EQ(gamefield_bottom, 40);
  EXPECT_EQ(frame_transparent, 1);
  for (int i = 0; i < int_elem_count; ++i) {
    EXPECT_EQ(int_elems[i].x, i) << int_elem_names[i];
    EXPECT_EQ(int_elems[i].left, 0) << int_elem_names[i];
  }
  // These spot checks pin the order of the name table, since other code may reach an element by
  // its index.
  EXPECT_STREQ(int_elem_names[0], "MiniMap");
  EXPECT_STREQ(int_elem_names[12], "Ut11");
  EXPECT_STREQ(int_elem_names[23], "Turn_num_box");
  EXPECT_STREQ(int_elem_names[31], "Player_num_box");
  EXPECT_EQ(error_box_shown, 0);
  EXPECT_EQ(log_with(std::string("Загрузка конфигурации интерфейса"_cp)).size(), 1u);
  EXPECT_TRUE(log_with("not placed").empty());
}

// A layout file that leaves elements unplaced (damaged, random bytes) is
// named in the log with them; they keep where they stood.
TEST_F(Layout, ElementsTheFileDoesNotPlaceAreNamed) {
  // Ut10 begins with the letters of Ut1, so this line would wrongly place Ut1 if names were
  // compared by prefix.
  std::string text = "GameField-Top=20\nUt10-x=4\n";
  for (int i = 0; i < int_elem_count; ++i)
    if (i > 2) text += std::string(int_elem_names[i]) + "-y=7\n";  // "Ut10-x" places Ut10 only
  grpcfg.Interface = "blue";
  theme("blue", text);
  LoadInt();
  EXPECT_EQ(log_with("interface elements not placed"),
            (Lines{"VKELoadSav|/kvrruntime/kvmedia/int/blue/basis.rc: 3 interface elements not placed (MiniMap, "
                   "Ut0, Ut1)"}));
  std::string noise(2000, '\0');
  // A fixed multiplication scrambles the index, giving the same noise on every run.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 11);
  theme("blue", noise);
  LoadInt();
  EXPECT_EQ(log_with("blue/basis.rc: 32 interface elements not placed (MiniMap, Ut0").size(), 1u);
}

TEST_F(Layout, InitIntDerivesTheFieldAndItsCanvases) {
  struct Case {
    int32_t left, top, right, bottom;
    int32_t x, y, w, h;
  } cases[] = {{0, 0, 0, 0, 0, 0, 320, 200}, {10, 20, 30, 40, 10, 20, 280, 140}};
  screen_width = 320, screen_height = 200;
  // In the second case the width is 320 - 10 - 30 = 280 and the height 200 - 20 - 40 = 140. It
  // also runs with the canvases of the first case still allocated, so InitInt has to replace them
  // with smaller ones.
  for (const Case& c : cases) {
    gamefield_left = c.left, gamefield_top = c.top, gamefield_right = c.right, gamefield_bottom = c.bottom;
    spine_calls.clear();
    InitInt();
    EXPECT_EQ((std::vector<int32_t>{gamefield_x, gamefield_y, gamefield_w, gamefield_h}),
              (std::vector<int32_t>{c.x, c.y, c.w, c.h}));
    for (const typspr* canvas : {&terrain_canvas, &overlay_canvas}) {
      EXPECT_EQ(canvas->width, c.w);
      EXPECT_EQ(canvas->height, c.h);
      EXPECT_EQ(canvas->loaded, 1);
      ASSERT_NE(canvas->pixels, nullptr);
      // For 280 x 140 this reads byte 39199, the last one, which must exist and be cleared.
      EXPECT_EQ(canvas->pixels[c.w * c.h - 1], 0);  // the whole field is there
    }
    // The minimap canvas keeps its size whatever the margins are.
    EXPECT_EQ(minimap_canvas.width, 112);
    EXPECT_EQ(minimap_canvas.height, 112);
    EXPECT_EQ(minimap_canvas.loaded, 1);
    EXPECT_EQ(spine_calls, Lines{"resetgui_hook"});
  }
}

TEST_F(Layout, MarginsThatLeaveNoFieldAreReportedAndNothingIsAllocated) {
  screen_width = 320, screen_height = 200;
  gamefield_left = 200, gamefield_right = 120;  // width 0
  InitInt();
  EXPECT_EQ(error_box_shown, 1);
  EXPECT_THAT(error_box_text, ::testing::StartsWith("VKEInit: <stderr> InitInt: "));
  EXPECT_EQ(terrain_canvas.pixels, nullptr);
  EXPECT_EQ(overlay_canvas.loaded, 0);
  EXPECT_EQ(gamefield_w, 0);
  EXPECT_EQ(spine_calls, Lines{"resetgui_hook"});  // the menus are still built
}

TEST_F(Layout, AMissingThemeFallsBackToDefault) {
  theme("default", "GameField-Top=5\nMiniMap=1 2 1 1 112 112\n");
  // The display is open before LoadInt runs, so that the error box has a screen from which
  // error.bmp can be written.
  OpenScreen(16, 8, 8, 0, "", nullptr, nullptr);
  grpcfg.Interface = "blue";
  LoadInt();
  EXPECT_EQ(error_box_text, "VKELoadSav: <stderr> LoadInt: Interface blue was not found. Using default interface.");
  EXPECT_FALSE(read_host_file(dir.path + "error.bmp").empty());
  CloseDisplay();
  EXPECT_EQ(grpcfg.Interface, "default");
  EXPECT_EQ(gamefield_top, 5);
  EXPECT_EQ(int_elems[0].sx, 112);
  // The fallback replaces the name in grpcfg itself, so saving afterwards stores "default" and not
  // the missing theme.
  VKE_SaveSetup();
  const char* data = nullptr;
  const int32_t length = core_get_graphics_block("vke", data);
  const std::string block(data, static_cast<size_t>(length));
  EXPECT_NE(block.find("\r\nInterface=default\t"), std::string::npos);
}

TEST_F(Layout, AThemeNameThatLeavesItsFolderCountsAsMissing) {
  theme("default", "GameField-Top=5\n");
  // This file really exists where "../evil" would lead from kvmedia/int, so a top margin of 66
  // would show that the name was followed.
  ASSERT_TRUE(write_host_file(dir.path + "kvmedia/evil/basis.rc", "GameField-Top=66\n"));
  grpcfg.Interface = "../evil";
  LoadInt();
  EXPECT_EQ(grpcfg.Interface, "default");
  EXPECT_EQ(gamefield_top, 5);
}

TEST_F(Layout, WithoutTheDefaultThemeTheProgramHalts) {
  grpcfg.Interface = "default";
  // The statement runs in a child process, so neither the closed file system nor the halt touches
  // the other tests. The halt exits with code 0, which alone says little, so the message on stderr
  // is matched too.
  EXPECT_EXIT((vfs_shutdown(), LoadInt()), ::testing::ExitedWithCode(0),
              ::testing::AllOf(::testing::Not(::testing::HasSubstr("Sanitizer")),
                               ::testing::HasSubstr("halts: Default interface was not found (/kvrruntime/")));
}

}  // namespace
