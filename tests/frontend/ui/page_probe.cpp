/*
 * Finds out which widgets a point of a page reaches, and compares that with an expected case.
 * Set-up saves the global record pointers and points them at the stage's own records, and
 * tear-down puts them back. A probe presses the mouse at a point, reads which widgets changed
 * state, and then releases and clicks far away to leave no press or text entry behind. Checking a
 * case sets the state and page first, then probes, then compares kind, action number, bound
 * variable and callback name.
 */
#include "page_probe.h"

#include <algorithm>
#include <map>
#include <type_traits>

#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/ui/widgets/widget_input.h"
#include "frontend/platform/shared/widgets.h"

kv_sysrec stage_sys;
// A reference to the shared record and not a copy, so resetting it in the set-up clears that
// record for code that uses it directly.
menusrec& stage_menus = menus;

namespace {

// Callbacks of different types cannot be compared with each other, so the branch is chosen at
// compile time from the type. A null callback gives "none", an unlisted one "other".
template <class P>
std::string callback_name(P proc) {
  if (!proc) return "none";
  if constexpr (std::is_same_v<P, widget_code_proc>) {
    if (proc == button_clicked) return "button_clicked";
    if (proc == scrollbox_changed) return "scrollbox_changed";
  } else if constexpr (std::is_same_v<P, checkbox_change_proc>) {
    if (proc == checkbox_changed) return "checkbox_changed";
  } else {
    if (proc == name_box_changed) return "name_box_changed";
  }
  return "other";
}

// Gives the address of the variable a box edits, picked by its kind. A box that owns its text has
// no outside variable and gives null.
const void* bound(const inputbox_type& b) {
  switch (b.kind) {
    case 1: return b.int_var;
    case 2: return b.real_var;
    case 3: return b.short_var;
    default: return b.owns_text ? nullptr : b.text;
  }
}

int32_t saved_border = 0;
gametyp* saved_game = nullptr;
menusrec* saved_menus = nullptr;
kv_sysrec* saved_sysrec = nullptr;

}  // namespace

void PageTest::SetUp() {
  UiTest::SetUp();
  stage_sys = kv_sysrec{};
  stage_menus = menusrec{};
  // The stage's records, whichever way a module reaches them.
  saved_game = pgame;
  saved_menus = pmenus;
  saved_sysrec = psysrec;
  pgame = &stage_game;
  pmenus = &stage_menus;
  psysrec = &stage_sys;
  // The input boxes' end pieces are 8 px wide in the media set.
  saved_border = inputbox_border;
  inputbox_border = 8;
  // Uses the same offset that the probe adds to its points, so the cases can be written in page
  // coordinates.
  gui_origin_hook = [](int32_t& x, int32_t& y, int32_t& page) {
    x = probe_ox;
    y = probe_oy;
    page = page_now;
  };
}

void PageTest::TearDown() {
  inputbox_border = saved_border;
  pgame = saved_game;
  pmenus = saved_menus;
  psysrec = saved_sysrec;
  UiTest::TearDown();
}

void PageTest::clear_backgrounds() {
  for (auto& state : screen_bg) std::fill(std::begin(state), std::end(state), screen_bg_none);
}

void PageTest::show(int32_t state, int32_t page) {
  stage_game.game_state = state;
  page_now = page;
}

// Values changed by the press are not put back: a box that was hit stays toggled after the probe.
std::vector<reached> PageTest::probe(int32_t x, int32_t y) {
  std::map<const pcheckbox_type, uint8_t> before;
  // A hit on a check box is recognised by its changed value, so the values must be taken before
  // the press.
  for (auto* c : checkbox_list) before[c] = *c->value;
  // An arrow state left from an earlier press would be reported as a hit of this one.
  for (auto* s : scrollbox_list) s->down_state = s->up_state = 0;
  // The widgets' share of the press only: the purchase page's own press
  // handler prepares the screen again, which shows the cargo arrows released.
  mdownint(kf_lbutton, probe_ox + x, probe_oy + y);
  std::vector<reached> out;
  for (auto* b : button_list)
    if (b->pressed) out.push_back({b, "button", b->user, nullptr, callback_name(b->on_click)});
  for (auto* s : scrollbox_list) {
    if (s->down_state) out.push_back({s, "arrow-", s->user, s->value, callback_name(s->on_change)});
    if (s->up_state) out.push_back({s, "arrow+", s->user, s->value, callback_name(s->on_change)});
  }
  for (auto* c : checkbox_list)
    if (*c->value != before[c]) out.push_back({c, "check", c->user, c->value, callback_name(c->on_change)});
  if (text_entry_on && focused_inputbox)
    out.push_back({focused_inputbox, "input", focused_inputbox->user, bound(*focused_inputbox), callback_name(focused_inputbox->on_commit)});
  const int32_t away = -1000;
  release(away, away);
  press(away, away);  // ends any text entry
  release(away, away);
  return out;
}

void PageTest::type_into(int32_t x, int32_t y, const std::string& typed) {
  click_page(x, y);
  // Key 8 is backspace; twelve of them empty a text of up to twelve characters, and a longer one
  // would keep its beginning.
  for (int i = 0; i < 12; ++i) key(8);
  for (char c : typed) key(static_cast<uint8_t>(c));
  key(13);
}

// Gives the labels of one state and page as "x,y text", in the order of the label list. It takes
// both as arguments and does not touch the current page.
std::vector<std::string> labels_on(int32_t state, int32_t page) {
  std::vector<std::string> out;
  for (const auto* l : label_list)
    if (on_page(l->modes, l->pages, state, page))
      out.push_back(std::to_string(l->x) + "," + std::to_string(l->y) + " " + l->text);
  return out;
}

void expect_reached(const std::vector<reached>& got, const point_case& c) {
  const std::string where = std::to_string(c.state) + "/" + std::to_string(c.page) + " at " + std::to_string(c.x) +
                            "," + std::to_string(c.y);
  if (!*c.kind) {
    // The part after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(got.empty()) << where << " reached " << got.front().kind;
    return;
  }
  // Returns from this function before got[0] is read if nothing was reached. A second hit at the
  // same point fails too.
  ASSERT_EQ(got.size(), 1u) << where;
  EXPECT_EQ(got[0].kind, c.kind) << where;
  EXPECT_EQ(got[0].user, c.user) << where;
  EXPECT_EQ(got[0].var, c.var) << where;
  EXPECT_EQ(got[0].callback, c.callback) << where;
}

void PageTest::check_point(const point_case& c) {
  show(c.state, c.page);
  expect_reached(probe(c.x, c.y), c);
}
