// The program's real start-up on a copy of the generated data and media set
// (dummy video driver): nothing is reported missing, and every picture store
// of the interface, the map list and the loading screen is filled from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/codecs/bmp.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/prog_dir.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/language.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/spine/program_entry.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string program_dir = KO_PROGRAM_DIR;

struct MediaStartup : ::testing::Test {
  temp_dir tmp;
  std::string saved_prog_dir = prog_dir;
  void SetUp() override {
    for (const char* d : {"data", "kvmedia", "korvan"})
      fs::copy(program_dir + "/" + d, tmp.path + d, fs::copy_options::recursive);
    prog_dir = tmp.path;
    png_init();
    pcx_init();
    bmp_init();
    core_install_modules();
    init_frontend_modules();
    InitVKE();
    OpenScreen(screen_width, screen_height, 8, 0, "start-up test", FrameCallback, EventCallback);
    InitLoad();
  }
  void TearDown() override {
    ShutdownVKE();
    core_release_modules();
    image_formats_release();
    prog_dir = saved_prog_dir;
  }
  std::vector<std::string> log_lines() const {
    std::vector<std::string> lines;
    const std::string text = read_host_file(tmp.path + "kvr.log");
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
};

bool has_picture(ptypspr spr) { return spr != nullptr && spr->pixels != nullptr && spr->width > 0; }

TEST_F(MediaStartup, TracesNothingMissing) {
  const std::string missing[] = {"Cannot load", "Bad font", std::string("Нет "_cp), "missing",
                                 std::string("Ошибка"_cp), "Failed"};
  const std::vector<std::string> lines = log_lines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines)
    for (const std::string& m : missing) EXPECT_EQ(line.find(m), std::string::npos) << line;
}

TEST_F(MediaStartup, EveryInterfaceStoreIsFilledFromTheDefaultTheme) {
  for (int32_t i = 0; i < cursor_count; ++i) EXPECT_TRUE(has_picture(cursor_sprs[i])) << "cursor " << i;
  for (int32_t i = 0; i < frame_pic_count; ++i) {
    const bool named = frame_table[i].new_name[0] != '\0' || frame_table[i].old_name[0] != '\0';
    EXPECT_EQ(has_picture(frame_sprs[i]), named) << "frame " << i;
  }
  for (int32_t i = 0; i < font_picture_count; ++i) EXPECT_TRUE(has_picture(font_pictures[i])) << "font " << i;
  for (int32_t i = 0; i < picture_count; ++i) {
    ASSERT_TRUE(has_picture(picture_sprs[i])) << "picture " << i;
    EXPECT_EQ(picture_sprs[i]->width, screen_width - 10);
    EXPECT_EQ(picture_sprs[i]->height, screen_height - 10);
  }
  for (int32_t i = 0; i < clan_logo_count; ++i) EXPECT_TRUE(has_picture(clan_logo_sprs[i])) << "logo " << i;
  for (const auto& b : clan_button_sprs) EXPECT_TRUE(has_picture(b[0]) && has_picture(b[1]));
  // The theme strips hold two frames, the three scroll buttons and the class
  // box four; every other strip holds at least one.
  for (int32_t i = 0; i < gui_strip_count; ++i) {
    ASSERT_TRUE(gui_strips[i].loaded) << "strip " << i;
    if (i >= 15) EXPECT_EQ(gui_strips[i].count, i >= 29 && i <= 31 ? 4 : 2) << "strip " << i;
    else EXPECT_GE(gui_strips[i].count, 1) << "strip " << i;
  }
  // The saved-games screen's animation, from the flic folder.
  EXPECT_TRUE(saveload_anim.loaded);
  EXPECT_EQ(saveload_anim.frame_count, 16);
  const int32_t resource_tile = 64;  // the default tile size
  EXPECT_EQ(frame_sprs[27]->width, 16 * resource_tile);
  EXPECT_EQ(frame_sprs[27]->height, 4 * resource_tile);
}

TEST_F(MediaStartup, EveryMapListsWithItsMinimapAndGreyCopy) {
  ASSERT_GT(map_count, 0);
  for (int32_t i = 0; i < map_count; ++i) {
    ASSERT_TRUE(has_picture(map_minimaps[i])) << map_names[i];
    EXPECT_EQ(map_minimaps[i]->width, 112);
    EXPECT_EQ(map_minimaps[i]->height, 112);
    EXPECT_TRUE(has_picture(map_minimaps_grey[i])) << map_names[i];
  }
}

TEST_F(MediaStartup, LoadingScreenShowsItsLinesInWhite) {
  DrawLoadingScreen(1.0);
  const int32_t cx = screen_spr.width / 2, cy = screen_spr.height / 2;
  // Style 2 writes in colour 1; one band per line of the panel.
  for (int32_t line = 0; line < 4; ++line) {
    const int32_t top = cy - 30 + 20 * line - 4;
    int32_t ink = 0;
    for (int32_t y = top; y < top + 10; ++y)
      for (int32_t x = cx - 95; x < cx + 95; ++x) ink += screen_spr.pixels[y * screen_spr.width + x] == 1;
    EXPECT_GT(ink, 10) << "line " << line;
  }
}

// Every caption the page builders ask for is a key of the language file, so
// no page shows a bare key: a caption or label in the form of a key (lower
// case, digits and dashes) is the translation of some key, or one of the texts
// the pages show as they are (the size sign, the player and unit set names).
bool key_shaped(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

TEST_F(MediaStartup, EveryPageCaptionIsInTheLanguageFile) {
  ResetGUIWidgets();
  std::vector<std::string> shown;
  for (const auto* b : button_list) shown.push_back(b->caption);
  for (const auto* l : label_list) shown.push_back(l->text);
  ASSERT_GT(shown.size(), 100u);
  std::vector<std::string> as_they_are = {"x", kv_text(psysrec->rules.unit_set)};
  for (const plrtyp& p : pgame->players) as_they_are.push_back(kv_text(p.name));
  for (const std::string& text : shown) {
    if (!key_shaped(text) || std::find(as_they_are.begin(), as_they_are.end(), text) != as_they_are.end()) continue;
    const bool translated =
        std::any_of(lang_table.begin(), lang_table.end(), [&](const langtyp& e) { return kv_view(e.text) == text; });
    EXPECT_TRUE(translated) << text;
  }
}

}  // namespace
