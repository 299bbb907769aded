// The settings block "vke": the block written from the defaults byte for byte,
// a round trip of edited values, the reading rules (blanks, repeated keys,
// densities, names that would leave their folder) and the clamps.
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/settings.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1251.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/display/display.h"
#include "spine_fixture.h"

namespace {

using Settings = SpineTest;

std::string golden(const std::string& name) {
  return read_host_file(KO_TESTS_DIR "/frontend/platform/golden/" + name);
}

std::string stored_block() {
  const char* data = nullptr;
  const int32_t n = core_get_graphics_block("vke", data);
  return data != nullptr ? std::string(data, static_cast<size_t>(n)) : std::string();
}

void store_block(std::string_view text) {
  core_set_graphics_block("vke", text.data(), static_cast<int32_t>(text.size()));
}

TEST_F(Settings, TheBlockFromTheDefaultsIsTheGoldenFile) {
  DefaultSetup();
  VKE_SaveSetup();
  const std::string want = golden("vke_defaults.txt");
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(stored_block(), want);
}

TEST_F(Settings, EditedValuesComeBack) {
  DefaultSetup();
  window_x = 12, window_y = -7;
  screen_width = 640, screen_height = 480;
  fullscreen = Double_Buffering = 1;
  FPS_Limit = 45;
  vke_checkres = mapedge = 0;
  fog_density = 0.725f;  // written as 72
  shadow_density = 0.33f;
  ut_circle = ut_square = ut_offset = 0;
  grpcfg = {"other set", "eng", "blue", 0, 0, 1, 0, 1};
  sound_on = music_on = 0;
  path_graph = "g", path_maps = "m", path_lingvo = "l/x", path_int = "i", path_sound = "s";
  path_flic = "f", path_music = "mu", path_units = "u";
  show_fps = mem_short = all_scale = up_scale = 1;
  center_zoom = 0;
  zoom_speed = 1.5f;
  runcnt = 99;
  VKE_SaveSetup();
  DefaultSetup();
  VKE_LoadSetup();
  EXPECT_EQ(window_x, 12);
  EXPECT_EQ(window_y, -7);
  EXPECT_EQ(screen_width, 640);
  EXPECT_EQ(screen_height, 480);
  EXPECT_EQ(fullscreen, 1);
  EXPECT_EQ(Double_Buffering, 1);
  EXPECT_EQ(FPS_Limit, 45);
  EXPECT_EQ(vke_checkres, 0);
  EXPECT_EQ(mapedge, 0);
  EXPECT_EQ(fog_density, 0.72f);
  EXPECT_EQ(shadow_density, 0.33f);
  EXPECT_EQ(ut_circle + ut_square + ut_offset, 0);
  EXPECT_EQ(grpcfg.UnitGraphSet, "otherset");  // blanks are dropped on reading
  EXPECT_EQ(grpcfg.language, "eng");
  EXPECT_EQ(grpcfg.Interface, "blue");
  EXPECT_EQ(grpcfg.fog_of_war + grpcfg.unit_shadows + grpcfg.system_cursor, 0);
  EXPECT_EQ(grpcfg.edge_scrolling + grpcfg.minimap_control, 2);
  EXPECT_EQ(sound_on + music_on, 0);
  EXPECT_EQ(path_graph + path_maps + path_lingvo + path_int + path_sound + path_flic + path_music + path_units,
            "gml/xisfmuu");
  EXPECT_EQ(show_fps + mem_short + all_scale + up_scale, 4);
  EXPECT_EQ(center_zoom, 0);
  EXPECT_EQ(zoom_speed, 1.5f);
  EXPECT_EQ(runcnt, 99);
  EXPECT_EQ(path_unitsgrp, "kvmedia/unitsgrp");  // never stored
}

TEST_F(Settings, ReadingRules) {
  DefaultSetup();
  store_block("Прочее:\r\n"
              "Center Zoom = 0\r\n"       // blanks around and inside the key
              "Zoom Speed=2.25\r\n"
              "runcnt=3\r\nruncnt=8\r\n"  // the later wins
              "FOW=abc\r\n"               // not a number: 0
              "ПлотТени=55\r\n"
              "Язык=  ukr \r\n"
              "unknown=5\r\n"
              "Maps=my maps\r\n"_cp);
  VKE_LoadSetup();
  EXPECT_EQ(center_zoom, 0);
  EXPECT_EQ(zoom_speed, 2.25f);
  EXPECT_EQ(runcnt, 8);
  EXPECT_EQ(grpcfg.fog_of_war, 0);
  EXPECT_EQ(shadow_density, 0.55f);
  EXPECT_EQ(grpcfg.language, "ukr");
  EXPECT_EQ(path_maps, "mymaps");
  EXPECT_EQ(grpcfg.Interface, "default");  // the block has no "Interface"
  EXPECT_EQ(fog_density, 0.72f);
}

TEST_F(Settings, WithoutABlockTheDefaultsStay) {
  DefaultSetup();
  zoom_speed = 3;  // not a default: must survive a missing block
  VKE_LoadSetup();
  EXPECT_EQ(zoom_speed, 3.0f);
  EXPECT_EQ(grpcfg.Interface, "default");
  EXPECT_EQ(FPS_Limit, 31);
  EXPECT_EQ(dim_factor, 0.5f);
  EXPECT_EQ(map_background, 48);
}

// A size below the smallest screen (0 and -5 made a 1024 x 1 or an
// invisible 1 x 1 window, and were written back as 1) keeps the default.
TEST_F(Settings, TheScreenAskedIsCutToTheDesktopAndTheFrameRateIsAtLeastOne) {
  // The dummy driver reports no desktop: 800 x 600 stands in. A window keeps
  // room for a window manager's frame; full screen takes the desktop.
  struct Case {
    const char* block;
    int32_t w, h, fps;
  } cases[] = {
      {"", 784, 520, 31},
      {"Полноэкран=1\r\n", 800, 600, 31},
      {"РазпоX=1024\r\nРазпоY=500\r\nFPS_Limit=0\r\n", 784, 500, 1},
      {"РазпоX=320\r\nРазпоY=9999\r\nFPS_Limit=-5\r\n", 784, 520, 1},
      {"РазпоX=1024\r\nРазпоY=0\r\n", 784, 520, 31},
      {"РазпоX=0\r\nРазпоY=-5\r\n", 784, 520, 31},
      {"РазпоX=640\r\nРазпоY=479\r\n", 640, 520, 31},
      {"РазпоX=800\r\nРазпоY=600\r\n", 784, 520, 31},
      {"Полноэкран=1\r\nРазпоX=800\r\nРазпоY=600\r\n", 800, 600, 31},
  };
  for (const Case& c : cases) {
    DefaultSetup();
    if (*c.block != 0) {
      std::string utf8 = c.block, text;
      ASSERT_TRUE(utf8_to_cp1251(utf8, text));
      store_block(text);
    }
    VKE_LoadSetup();
    EXPECT_EQ(screen_width, c.w) << c.block;
    EXPECT_EQ(screen_height, c.h) << c.block;
    EXPECT_EQ(FPS_Limit, c.fps) << c.block;
  }
  VKE_SaveSetup();
  EXPECT_NE(stored_block().find(std::string("РазпоY=600\r\n"_cp)), std::string::npos);
}

// The densities (0-100) and the zoom speed (0-3) keep their defaults when a
// value lies outside.
TEST_F(Settings, ValuesOutsideTheirRangeKeepTheDefault) {
  DefaultSetup();
  std::string text;
  ASSERT_TRUE(utf8_to_cp1251("ПлотFOW=150\r\nПлотТени=-1\r\nZoom Speed=7.5\r\n", text));
  store_block(text);
  VKE_LoadSetup();
  EXPECT_FLOAT_EQ(fog_density, 0.72f);
  EXPECT_FLOAT_EQ(shadow_density, 0.70f);
  EXPECT_FLOAT_EQ(zoom_speed, 1.0f);
  ASSERT_TRUE(utf8_to_cp1251("ПлотFOW=100\r\nПлотТени=0\r\nZoom Speed=3\r\n", text));
  store_block(text);
  VKE_LoadSetup();
  EXPECT_FLOAT_EQ(fog_density, 1.0f);
  EXPECT_FLOAT_EQ(shadow_density, 0.0f);
  EXPECT_FLOAT_EQ(zoom_speed, 3.0f);
}

TEST_F(Settings, NamesAndFoldersThatLeaveTheirFolderKeepTheDefault) {
  DefaultSetup();
  store_block("Interface=../secret\r\nЯзык=/etc/passwd\r\nUnitGraphSet=..\r\n"
              "Lingvo=kvmedia/../../up\r\nInt=\\abs\r\nGraph=kvmedia/grp2\r\n"_cp);
  VKE_LoadSetup();
  EXPECT_EQ(grpcfg.Interface, "default");
  EXPECT_EQ(grpcfg.language, "rus");
  EXPECT_EQ(grpcfg.UnitGraphSet, "korvanoriginal");
  EXPECT_EQ(path_lingvo, "kvmedia/lng");
  EXPECT_EQ(path_int, "kvmedia/int");
  EXPECT_EQ(path_graph, "kvmedia/grp2");
  EXPECT_EQ(log_with("refused").size(), 5u);
}

TEST(SettingName, StaysInside) {
  for (const char* ok : {"default", "kvmedia/lng", "a..b", "x/..y", "a/b/c"}) EXPECT_TRUE(setting_name_stays_inside(ok)) << ok;
  for (const char* bad : {"", "..", "/abs", "\\abs", "a/..", "a\\..\\b", "../x", "a/../b"})
    EXPECT_FALSE(setting_name_stays_inside(bad)) << bad;
}

}  // namespace
