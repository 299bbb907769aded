/*
 * Checks how interface widgets are created, painted and freed by reading single pixels back from a
 * canvas. Widgets are created over the test's own variables, and draw_gui paints those whose sets
 * hold the current game state and page and that are due for repainting. State, page and widget
 * lists are globals, so they are set before each drawing.
 */
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/shared/widgets.h"

#include "frontend/ui/widgets/widget_painting.h"
#include "frontend/ui/ui_fixture.h"

namespace {

// The constructors take the game states first, then the pages: these two sets allow painting only
// in state 0 on page 3.
const byteset menus = byteset_of({0});
const byteset page3 = byteset_of({3});

using Widgets = UiTest;

TEST_F(Widgets, PageRuleNeedsStateAndPageInTheSets) {
  struct Case {
    int32_t state, page;
    bool painted;
  };
  // 256 lies just past a byte: state 256 cut to eight bits would read as 0 and match menus.
  const Case cases[] = {{0, 3, true}, {1, 3, false}, {0, 4, false}, {0, 256, false}, {256, 3, false}};
  for (const Case& c : cases) {
    free_gui();
    uint8_t v = 1;
    new_checkbox(menus, page3, 2, 2, 1, nullptr, &v, nullptr, 0);
    stage_game.game_state = c.state;
    page_now = c.page;
    clear_canvas();
    invalidate_gui();
    draw_gui(canvas);
    EXPECT_EQ(pixel(2, 2) == 12, c.painted) << c.state << " " << c.page;
  }
}

TEST_F(Widgets, NewWidgetsWaitForAChangeOrInvalidationButLabelsPaintAtOnce) {
  uint8_t v = 0;
  new_checkbox(menus, page3, 0, 0, 1, nullptr, &v, nullptr, 0);
  page_now = 3;
  draw_gui(canvas);
  EXPECT_EQ(pixel(0, 0), 0);
  // The widget watches v through its pointer, so the new value alone makes the next draw_gui paint
  // it.
  v = 1;
  draw_gui(canvas);
  EXPECT_EQ(pixel(0, 0), 12);
  clear_canvas();
  draw_gui(canvas);  // unchanged: nothing drawn the second time
  EXPECT_EQ(pixel(0, 0), 0);
  invalidate_gui();
  draw_gui(canvas);
  EXPECT_EQ(pixel(0, 0), 12);
  EXPECT_TRUE(new_label(menus, page3, 0, 0, 0, "x", 0, 1, 0, 0)->dirty);
}

TEST_F(Widgets, RepaintMarkSurvivesExtremeValues) {
  // No int32_t lies above INT32_MAX, and adding 1 to 3.4e38f leaves it unchanged, so a repaint
  // mark made by shifting the remembered value would fail here.
  int32_t v = INT32_MAX;
  float f = 3.4e38f;
  new_scrollbox(menus, page3, 2, 0, 0, 0, 20, 0, 1, 0, INT32_MAX, &v, nullptr, 0);
  new_scrollbar(menus, page3, 4, 30, 20, 0, 1, &f);
  page_now = 3;
  invalidate_gui();
  draw_gui(canvas);
  EXPECT_EQ(pixel(0, 0), 22);   // decreasing arrow, frame 1
  EXPECT_EQ(pixel(20, 0), 24);  // increasing arrow pressed at the maximum, frame 3
  EXPECT_EQ(pixel(40, 20), 5);  // track
  EXPECT_EQ(pixel(49, 18), 6);  // knob centred on the right end (30 + 20 - 2)
}

TEST_F(Widgets, OverlappingWidgetsPaintInCreationOrder) {
  uint8_t a = 1, b = 0;
  new_checkbox(menus, page3, 0, 0, 1, nullptr, &a, nullptr, 0);
  // Starts at x = 5, over the first box: pixel 5 shows 21 only if this one is painted later.
  new_checkbox(menus, page3, 5, 0, 2, nullptr, &b, nullptr, 0);
  page_now = 3;
  invalidate_gui();
  draw_gui(canvas);
  EXPECT_EQ(pixel(4, 0), 12);
  EXPECT_EQ(pixel(5, 0), 21);
}

TEST_F(Widgets, InputBoxTextCellsByKind) {
  std::string s = "own", sh = std::string(70, 'q');
  int32_t i = -42;
  double r1 = 2.5, r2 = 3;
  // Kind 0 uses the caller's string itself, hence the pointer comparison, or the default text when
  // given none. Kinds 1 and 2 turn numbers into text; kind 3 cuts 70 characters to 64.
  EXPECT_EQ(new_inputbox(menus, page3, 0, 0, 170, 0, &s, nullptr, 0, "dflt")->text, &s);
  EXPECT_EQ(*new_inputbox(menus, page3, 0, 0, 170, 0, nullptr, nullptr, 0, "dflt")->text, "dflt");
  EXPECT_EQ(*new_inputbox(menus, page3, 0, 0, 170, 1, &i, nullptr, 0, "")->text, "-42");
  EXPECT_EQ(*new_inputbox(menus, page3, 0, 0, 170, 2, &r1, nullptr, 0, "")->text, "2.5");
  EXPECT_EQ(*new_inputbox(menus, page3, 0, 0, 170, 2, &r2, nullptr, 0, "")->text, "3");
  EXPECT_EQ(new_inputbox(menus, page3, 0, 0, 170, 3, &sh, nullptr, 0, "")->text->size(), 64u);
}

TEST_F(Widgets, TextMacros) {
  kv_assign(stage_game.players[1].name, "Anna");
  stage_game.player_count = 2;
  stage_game.current_player = 1;
  stage_game.turn = 7;
  cur_map_text = "Isles";
  const std::pair<std::string, std::string> cases[] = {
      {"%", "%"}, {"%nomacro", "%nomacro"}, {"%turn", "7"}, {"%curplrname", "Anna"},
      {"%curmapname", "Isles"}, {"plain", "plain"}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(expand_text_macro(text), shown) << text;
  // With two players the valid indexes are 0 and 1, so 2 is the first bad one.
  stage_game.current_player = 2;
  EXPECT_EQ(expand_text_macro("%curplrname"), "Error: bad curplr");
  pgame = nullptr;
  EXPECT_EQ(expand_text_macro("%curplrname"), "Error: No interface");
  EXPECT_EQ(expand_text_macro("%turn"), "%turn");
}

TEST_F(Widgets, FreeGuiEmptiesEverythingAndKeepsTheVariables) {
  uint8_t v = 1;
  std::string s = "keep";
  pcheckbox_type handle = new_checkbox(menus, page3, 0, 0, 1, nullptr, &v, nullptr, 0);
  register_gui_handle(handle);
  focused_inputbox = new_inputbox(menus, page3, 0, 0, 170, 0, &s, nullptr, 0, "");
  new_textbox(menus, page3, 0, 0, 170, false, 0, nullptr, "owned");
  new_label(menus, page3, 0, 0, 0, "l", 0, 1, 0, 0);
  text_entry_on = 1;
  input_cursor = 3;
  free_gui();
  // The registration refers to a local variable, so it must go before the test returns, but only
  // after free_gui has used it to null the handle.
  gui_handles.clear();
  EXPECT_EQ(handle, nullptr);
  EXPECT_TRUE(checkbox_list.empty() && inputbox_list.empty() && textbox_list.empty() && label_list.empty());
  EXPECT_EQ(focused_inputbox, nullptr);
  EXPECT_EQ(text_entry_on, 0);
  EXPECT_EQ(input_cursor, 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(s, "keep");
}

}  // namespace
