#include "ui_fixture.h"

#include <cstring>
#include <map>
#include <memory>

#include "core/model/hooks.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/ui_room_hooks.h"

std::vector<std::string> ui_calls;
std::string clipboard;
int32_t page_now = 0;
gametyp stage_game;

namespace {

std::map<std::pair<int32_t, int32_t>, ptypspr> pictures;
// Tests replace hooks freely; each ends with the table as the program starts it.
const ui_hooks_rec start_ui_hooks = ui_hooks;
// The commands reach the core through its own hook record; each test gets it back.
kv_hooks saved_core_hooks;

ptypspr picture(int32_t kind, int32_t index, int32_t w, int32_t h, uint8_t colour) {
  ptypspr& spr = pictures[{kind, index}];
  if (!spr) {
    spr = sprite_new(w, h);
    std::memset(spr->pixels, colour, static_cast<size_t>(w * h));
  }
  return spr;
}

}  // namespace

void UiTest::SetUp() {
  InitRenderTables();
  install_ui_room_hooks();
  ui_calls.clear();
  clipboard.clear();
  stage_game = gametyp{};
  page_now = 0;
  touch_toolbar = 0;
  toolbar_flags = kf_lbutton;
  error_box_shown = swallow_mouse_release = swallow_key_release = toolbar_press = 0;
  ui_hooks.play_sound = [](uint8_t id) { ui_calls.push_back("snd " + std::to_string(id)); };
  saved_core_hooks = hooks;
  record_commands();
  pmenus = nullptr;
  pgame = &stage_game;  // the spine's record is the same game
  screen_width = 640;
  screen_height = 480;
  ui_hooks.strip_frame = [](int32_t s, int32_t f) {
    return picture(0, s * 16 + f, strip_w, strip_h, static_cast<uint8_t>(10 * s + f + 1));
  };
  ui_hooks.frame_sprite = [](int32_t i) {
    return i % 2 ? picture(1, i, 4, 4, static_cast<uint8_t>(i + 1)) : picture(1, i, 20, 6, static_cast<uint8_t>(i + 1));
  };
  ui_hooks.clipboard_text = [](std::string& t) {
    t = clipboard;
    return true;
  };
  gui_origin_hook = [](int32_t& x, int32_t& y, int32_t& page) {
    x = y = 0;
    page = page_now;
  };
  canvas = sprite_new(64, 48);
}

void UiTest::record_commands() {
  hooks.DoCommandProc = [](int32_t c, int32_t a, int32_t b, int32_t d, int32_t e) {
    ui_calls.push_back("cmd " + std::to_string(c) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                       std::to_string(d) + " " + std::to_string(e));
  };
}

void UiTest::TearDown() {
  free_gui();
  ui_hooks = start_ui_hooks;
  hooks = saved_core_hooks;
  sprite_delete(canvas);
  for (auto& [key, spr] : pictures) sprite_delete(spr);
  pictures.clear();
}

void UiTest::event(int32_t kind, int32_t x, int32_t y, int32_t k, uint32_t flags) {
  dispatch_input_event(kind, x, y, k, flags);
}
void UiTest::press(int32_t x, int32_t y, uint32_t flags) { event(ev_mousedown, x, y, 0, flags); }
void UiTest::release(int32_t x, int32_t y, uint32_t flags) { event(ev_mouseup, x, y, 0, flags); }
void UiTest::key(int32_t k, uint32_t flags) {
  event(ev_keydown, 0, 0, k, flags);
  event(ev_keyup, 0, 0, k, flags);
}
void UiTest::clear_canvas() { std::memset(canvas->pixels, 0, static_cast<size_t>(canvas->width * canvas->height)); }
