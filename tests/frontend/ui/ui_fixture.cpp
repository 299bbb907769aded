/*
 * Gives each widget test a clean set of UI globals and turns sounds and core commands into text
 * lines. SetUp saves the core's hooks before replacing them, and TearDown puts hooks, language
 * table and pictures back, so a test may change these freely. The input helpers all end in one
 * event call to the program's dispatcher, which makes a test follow the same route as real input.
 */
#include "ui_fixture.h"

#include <cstring>
#include <array>
#include <memory>

#include "core/model/hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/ui_room_hooks.h"
#include "gui_pictures.h"

std::vector<std::string> ui_calls;
std::string clipboard;
int32_t page_now = 0;
// A reference and not a copy: clearing it in SetUp clears the core's own record.
gametyp& stage_game = game;

namespace {

std::vector<ptypspr> pictures;
// The asset store's frame pictures as the program starts them.
const std::array<ptypspr, frame_pic_count> start_frame_sprs = frame_sprs;
// Tests replace hooks freely; each ends with the table as the program starts it.
const ui_hooks_rec start_ui_hooks = ui_hooks;
const frontend_hooks_rec start_fe_hooks = fe_hooks;
// The commands reach the core through its own hook record; each test gets it back.
kv_hooks saved_core_hooks;

// Strip 15, frame 0 gives 151. Strips have 16 frames but stand only 10 colours apart, so
// neighbours overlap: strip 0, frame 10 and strip 1, frame 0 are both 11.
uint8_t strip_colour(int32_t s, int32_t f) { return static_cast<uint8_t>(10 * s + f + 1); }

void fill_frame_pictures() {
  for (int32_t i = 0; i < frame_pic_count; ++i) {
    // Counting from 1 keeps picture 0 distinct from a cleared canvas, whose pixels are 0.
    const uint8_t colour = static_cast<uint8_t>(i + 1);
    pictures.push_back(i % 2 ? flat_picture(4, 4, colour) : flat_picture(20, 6, colour));
    frame_sprs[static_cast<size_t>(i)] = pictures.back();
  }
}

}  // namespace

void bracket_keys(std::initializer_list<const char*> keys) {
  for (const char* key : keys) lang_table.push_back({kv_str(key), kv_str("<" + std::string(key) + ">")});
  // The last index is inclusive, hence the minus one. The whole table is sorted again, so the
  // function can be called more than once in a test.
  SortLangTable(0, static_cast<int32_t>(lang_table.size()) - 1);
}

void UiTest::SetUp() {
  InitRenderTables();
  lang_table.clear();
  install_ui_room_hooks();
  ui_calls.clear();
  clipboard.clear();
  stage_game = gametyp{};
  page_now = 0;
  touch_toolbar = 0;
  toolbar_flags = kf_lbutton;
  error_box_shown = swallow_mouse_release = swallow_key_release = toolbar_press = 0;
  ui_hooks.play_sound = [](uint8_t id) { ui_calls.push_back("snd " + std::to_string(id)); };
  // Must come before record_commands, or TearDown would restore the recorder in place of the
  // core's dispatcher.
  saved_core_hooks = hooks;
  record_commands();
  pmenus = nullptr;
  pgame = &stage_game;  // the spine's record is the same game
  screen_width = 640;
  screen_height = 480;
  fill_gui_strips(strip_frames, strip_w, strip_h, strip_colour);
  fill_frame_pictures();
  ui_hooks.clipboard_text = [](std::string& t) {
    t = clipboard;
    return true;
  };
  // With the origin at 0, 0 widget coordinates equal event coordinates. The page is read at each
  // call, so a test switches pages by assigning page_now.
  gui_origin_hook = [](int32_t& x, int32_t& y, int32_t& page) {
    x = y = 0;
    page = page_now;
  };
  // Much smaller than the 640 x 480 screen. The pixel helper checks no bounds, so a test that
  // looks further out needs a larger canvas.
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
  fe_hooks = start_fe_hooks;
  lang_table.clear();
  hooks = saved_core_hooks;
  sprite_delete(canvas);
  clear_gui_strips();
  // The table lets go of the pictures before they are deleted.
  frame_sprs = start_frame_sprs;
  for (ptypspr spr : pictures) sprite_delete(spr);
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
// Counts on one byte a pixel and rows without padding, as pixel does.
void UiTest::clear_canvas() { std::memset(canvas->pixels, 0, static_cast<size_t>(canvas->width * canvas->height)); }
