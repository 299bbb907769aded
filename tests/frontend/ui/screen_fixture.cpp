#include "screen_fixture.h"

#include "frontend/platform/core_records.h"
#include "frontend/platform/display.h"
#include "frontend/platform/program_entry.h"
#include "frontend/ui/button_actions.h"
#include "frontend/ui/screen_helpers.h"
#include "frontend/ui/ui_hooks.h"
#include "frontend/ui/widgets.h"
#include "support/core_fixture.h"

std::vector<std::string> screen_calls;

namespace {

int32_t stage_w = 640, stage_h = 480;
const ui_hooks_rec start_ui_hooks = ui_hooks;

std::string numbers(std::initializer_list<int32_t> values) {
  std::string s;
  for (int32_t v : values) s += " " + std::to_string(v);
  return s;
}

}  // namespace

void ScreenTest::SetUp() {
  init_frontend_modules();
  fixture_map({"........", "........", "........", "........"});
  fixture_players(2);
  pgame = &game;
  pmenus = &menus;
  psysrec = &sysrec;
  screen_calls.clear();
  screen(640, 480);
  ui_hooks.game = [] { return pgame; };
  ui_hooks.menus = [] { return pmenus; };
  ui_hooks.screen_size = [](int32_t& w, int32_t& h) {
    w = stage_w;
    h = stage_h;
  };
  ui_hooks.play_sound = [](uint8_t id) { screen_calls.push_back("snd" + numbers({id})); };
  ui_hooks.do_command = [](int32_t c, int32_t a, int32_t b, int32_t d, int32_t e) {
    screen_calls.push_back("cmd" + numbers({c, a, b, d, e}));
  };
  frame_prepare_hook = [](int32_t mode, int32_t page, int32_t step) {
    screen_calls.push_back("prep" + numbers({mode, page, step}));
  };
}

void ScreenTest::TearDown() {
  free_gui();
  frame_prepare_hook = PrepareScreen;
  ui_hooks = start_ui_hooks;
  fixture_clear();
  pgame = nullptr;
  pmenus = nullptr;
  psysrec = nullptr;
}

void ScreenTest::screen(int32_t w, int32_t h) {
  stage_w = screen_width = w;
  stage_h = screen_height = h;
}
