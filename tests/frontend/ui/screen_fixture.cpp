/*
 * Prepares a small game and a screen for page tests and reports which widgets a press at a point
 * reaches. SetUp swaps the sound, command and page preparation hooks for recorders that share one
 * list, so the order between the three kinds can be checked too. The method reached works on the
 * widgets a page has already built, comparing their state before and after a press. TearDown
 * restores the hooks and tables and leaves the record pointers null.
 */
#include "screen_fixture.h"

#include <array>

#include "core/model/hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/ui/ui_room_hooks.h"
#include "frontend/ui/widgets/widget_input.h"
#include "gui_pictures.h"
#include "support/core_fixture.h"

std::vector<std::string> screen_calls;

namespace {

// Copied during static initialisation, before a test can replace a hook.
const ui_hooks_rec start_ui_hooks = ui_hooks;
// The commands reach the core through its own hook record; each test gets it back.
kv_hooks saved_core_hooks;

// Owns the sprites made here; frame_sprs only borrows them.
std::vector<ptypspr> pictures;
// The asset store's frame pictures as the program starts them.
const std::array<ptypspr, frame_pic_count> start_frame_sprs = frame_sprs;

ptypspr picture(int32_t w, int32_t h) {
  pictures.push_back(sprite_new(w, h));
  return pictures.back();
}

uint8_t blank(int32_t, int32_t) { return 0; }

// Puts a space before each number, so a tag can be joined straight on: cmd with 3 and 1 reads "cmd
// 3 1".
std::string numbers(std::initializer_list<int32_t> values) {
  std::string s;
  for (int32_t v : values) s += " " + std::to_string(v);
  return s;
}

}  // namespace

void ScreenTest::SetUp() {
  InitRenderTables();
  install_ui_room_hooks();
  fixture_map({"........", "........", "........", "........"});
  fixture_players(2);
  pgame = &game;
  pmenus = &menus;
  psysrec = &sysrec;
  screen_calls.clear();
  screen(640, 480);
  lang_table.clear();  // every key shows itself
  ui_hooks.play_sound = [](uint8_t id) { screen_calls.push_back("snd" + numbers({id})); };
  // Taken after the map set-up, so it holds the hooks as that call left them.
  saved_core_hooks = hooks;
  hooks.DoCommandProc = [](int32_t c, int32_t a, int32_t b, int32_t d, int32_t e) {
    screen_calls.push_back("cmd" + numbers({c, a, b, d, e}));
  };
  fill_gui_strips(16, 10, 8, blank);
  inputbox_border = 10;  // the end pieces are strip frames too
  // One picture fills all the slots. Deletion therefore goes through the pictures list, where it
  // stands once, and not through the table.
  frame_sprs.fill(picture(100, 6));
  frame_sprs[44] = picture(4, 4);  // the scroll bars' knob
  frame_prepare_hook = [](int32_t mode, int32_t page, int32_t step) {
    screen_calls.push_back("prep" + numbers({mode, page, step}));
  };
}

void ScreenTest::TearDown() {
  free_gui();
  frame_prepare_hook = PrepareScreen;
  ui_hooks = start_ui_hooks;
  hooks = saved_core_hooks;
  inputbox_border = default_inputbox_border;
  clear_gui_strips();
  lang_table.clear();
  // Restored before the sprites are deleted, so that no slot is left with a freed one.
  frame_sprs = start_frame_sprs;
  for (ptypspr spr : pictures) sprite_delete(spr);
  pictures.clear();
  fixture_clear();
  pgame = nullptr;
  pmenus = nullptr;
  psysrec = nullptr;
}

void ScreenTest::screen(int32_t w, int32_t h) {
  screen_width = w;
  screen_height = h;
}

// Gives the hits as a comma-separated text, or an empty one when nothing was reached. The press is
// a real one: a checkbox it toggles or a slider it moves keeps the new value, so asking twice
// about the same checkbox toggles it back.
std::string ScreenTest::reached(int32_t x, int32_t y) {
  std::vector<uint8_t> checks;
  for (auto* c : checkbox_list) checks.push_back(*c->value);
  std::vector<float> sliders;
  for (auto* s : scrollbar_list) sliders.push_back(*s->value);
  mdownint(kf_lbutton, x, y);
  std::vector<std::string> out;
  // Buttons and arrows show a hit only while held, so they are read between the press and the
  // release.
  for (auto* b : button_list)
    if (b->pressed) out.push_back((b->on_click == button_clicked ? "button " : "own ") + std::to_string(b->user));
  for (auto* s : scrollbox_list) {
    if (s->down_state) out.push_back("arrow " + std::to_string(s->user) + " -");
    if (s->up_state) out.push_back("arrow " + std::to_string(s->user) + " +");
  }
  // Released far off every widget, so a held button is let go without running its action.
  mupint(0, -1000, -1000);
  // Values are matched to the earlier copies by index, which holds as long as the press neither
  // adds nor removes a widget.
  for (size_t i = 0; i < checkbox_list.size(); ++i) {
    const checkbox_type& c = *checkbox_list[i];
    if (*c.value == checks[i]) continue;
    out.push_back("check " + std::to_string(c.user) + (c.on_change == checkbox_changed ? " action" : ""));
  }
  // A press on the spot where the slider already stands changes nothing and is not reported.
  for (size_t i = 0; i < scrollbar_list.size(); ++i)
    if (*scrollbar_list[i]->value != sliders[i]) out.push_back("slider");
  // The entry is closed by hand, without its commit callback, so that the next call starts with no
  // box in focus.
  if (focused_inputbox) {
    out.push_back("input " + std::to_string(focused_inputbox->user));
    focused_inputbox->focused = false;
    focused_inputbox = nullptr;
    text_entry_on = 0;
  }
  std::string joined;
  for (const std::string& s : out) joined += (joined.empty() ? "" : ", ") + s;
  return joined;
}
