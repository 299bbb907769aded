// The page painters on the default data set: the program folder the build
// wrote is mounted as start-up mounts it, and the rules, the unit set
// "original" with its clans and both language tables (English) are loaded
// into the core records, over the flat pictures and one-pixel font of the
// frame scene. The screen is 700 x 560.
#pragma once

#include <cstdint>
#include <string>

#include "frame_fixture.h"
#include "frontend/platform/services/ui_hooks.h"
#include "support/test_support.h"

struct DataSetScene : FrameScene {
  temp_dir log_dir;
  std::string saved_lingvo, saved_language;
  ui_hooks_rec saved_hooks;
  int32_t ox = 0, oy = 0;  // the page corner, by origin()
  void SetUp() override;
  void TearDown() override;
  // The corner of the page the game state and page ids name on the
  // 700 x 560 screen.
  void origin();
  // The index of a unit type of the set; fails the test when it is missing.
  int32_t type_index(const std::string& name) const;
  // The run of a text drawn by the interface forms (two pixels up) with its
  // top-left at (x, y): as many pixels as the text has bytes.
  bool gui_text_at(int32_t x, int32_t y, const std::string& text, uint8_t colour) const;
  // The same for a right-aligned text ending at x.
  bool gui_right_at(int32_t x, int32_t y, const std::string& text, uint8_t colour) const;
};
