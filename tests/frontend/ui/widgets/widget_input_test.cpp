/*
 * Checks how buttons, boxes and scrolling widgets answer the mouse and keyboard. Each test binds
 * widgets to its own local variables, sends input and then reads those variables. Some go through
 * the event dispatcher, while others call handlers such as mdownint or keyint directly, because
 * the returned value, whether the event was taken, is what they check. Callbacks report through
 * clicks and commits, which SetUp resets.
 */
#include "frontend/ui/widgets/widget_input.h"

#include "frontend/graphics/program_events.h"
#include "frontend/ui/widgets/widget_painting.h"
#include "frontend/ui/ui_fixture.h"

namespace {

const byteset menus = byteset_of({0});
const byteset page1 = byteset_of({1});
constexpr uint32_t lb = 0x200;

std::vector<std::string> clicks;
void record_click(int32_t user, int32_t code) { clicks.push_back(std::to_string(user) + ":" + std::to_string(code)); }
int32_t commits = 0;
void count_commit(pinputbox_type) { ++commits; }

struct WidgetInput : UiTest {
  void SetUp() override {
    UiTest::SetUp();
    clicks.clear();
    commits = 0;
    page_now = 1;
  }
  // The typed keys of text, one press and release each.
  void type(const std::string& text) {
    // The cast keeps characters above 127 from turning into negative key codes.
    for (char c : text) key(static_cast<uint8_t>(c));
  }
};

TEST_F(WidgetInput, CheckBoxesToggleWithTheirLinkedBox) {
  uint8_t yes = 1, no = 0;
  pcheckbox_type a = new_checkbox(menus, page1, 0, 0, 1, nullptr, &yes, nullptr, 0);
  // Only the second box names the first as its link, yet ticking it must clear the first.
  new_checkbox(menus, page1, 30, 0, 1, a, &no, nullptr, 0);
  click(30 + strip_w, strip_h);  // far corner is inside
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(ui_calls, std::vector<std::string>{"snd 4"});
  // The box covers x 30 to 40 with both ends included, so 41 is the first pixel to miss.
  click(30 + strip_w + 1, 0);
  EXPECT_EQ(no, 1);
}

// Both buttons cover (5, 5). The release fires the first and stops there, so the second stays down
// until the next release.
TEST_F(WidgetInput, OverlappingButtonsBothPressOnlyTheFirstFires) {
  new_button(menus, page1, 0, 0, 3, 0, 1, 0, 0, 0, 1, 0, 0, "a", record_click, 7);
  pbutton_type second = new_button(menus, page1, 2, 2, 3, 0, 1, 0, 0, 0, 1, 0, 0, "b", record_click, 8);
  press(5, 5);
  EXPECT_TRUE(second->pressed);
  release(5, 5);
  EXPECT_EQ(clicks, std::vector<std::string>{"7:0"});
  EXPECT_TRUE(second->pressed);
  press(50, 40);
  release(50, 40);  // released elsewhere: the second is let go without firing
  EXPECT_FALSE(second->pressed);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(WidgetInput, TypingEditingAndCommitting) {
  int32_t n = 5;
  // The box starts with the text of n, "5", and the caret behind it.
  pinputbox_type box = new_inputbox(menus, page1, 0, 0, 40, 1, &n, count_commit, 0, "");
  press(10, 10);
  release(10, 10);
  EXPECT_EQ(text_entry_on, 1);
  EXPECT_EQ(input_cursor, 1);
  type("1234567");  // width 40 takes five characters
  EXPECT_EQ(*box->text, "51234");
  // The caret steps left from 5 to 4, so the erase removes the 3 before it and not the final 4.
  key(276);
  key(8);
  EXPECT_EQ(*box->text, "5124");
  key(273);
  key(8);  // caret at the start: nothing
  EXPECT_EQ(*box->text, "5124");
  key(274);
  key(27);  // Esc commits like Enter
  EXPECT_EQ(n, 5124);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(text_entry_on, 0);
  *box->text = "12a";
  // Text that is not wholly a number gives 0, not the 12 it begins with.
  sync_inputbox(box, 0);
  EXPECT_EQ(n, 0);
}

TEST_F(WidgetInput, TypedCharacters) {
  struct Case {
    int32_t key;
    uint32_t flags;
    uint8_t c;
  };
  // Shift picks the upper character and Ctrl leaves the letter as it is. Keys 31, 150 and 200 have
  // no character and give 0.
  const Case cases[] = {{'a', 0, 'a'}, {'a', kf_shift, 'A'}, {'1', kf_shift, '!'}, {'2', kf_shift, '@'},
                        {'0', kf_shift, ')'}, {'/', kf_shift, '?'}, {'v', kf_ctrl, 'v'}, {127, 0, 127},
                        {31, 0, 0}, {150, 0, 0}, {186, 0, ';'}, {222, kf_shift, '"'}, {200, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(typed_char(c.key, c.flags), c.c) << c.key;
}

TEST_F(WidgetInput, PressElsewhereCommitsAndIsTaken) {
  std::string s;
  new_inputbox(menus, page1, 0, 0, 170, 0, &s, count_commit, 0, "");
  EXPECT_TRUE(mdownint(lb, 5, 5));
  type("hi");
  // No widget lies at (300, 300). The press is still taken because it closes the open box, and
  // after that keys are no longer taken.
  EXPECT_TRUE(mdownint(lb, 300, 300));
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(s, "hi");
  EXPECT_FALSE(keyint('x', 0));
}

TEST_F(WidgetInput, PasteIsCutToTheRoomAndDropsControlBytes) {
  std::string s = "ab";
  new_inputbox(menus, page1, 0, 0, 40, 0, &s, nullptr, 0, "");
  press(5, 5);
  // Two of the five places are used. Control bytes are dropped before the cut and use up no room:
  // cutting first would keep only c, tab and d and give "abcd".
  clipboard = "c\td\ne\x01fgh";
  key('v', kf_ctrl);
  EXPECT_EQ(s, "abcde");
}

TEST_F(WidgetInput, APageSwitchEndsTheEntryOnTheHiddenBox) {
  std::string s;
  pinputbox_type box = new_inputbox(menus, page1, 0, 0, 170, 0, &s, count_commit, 0, "");
  press(5, 5);
  page_now = 2;
  // The first key after the switch is what ends the entry. It is not taken and adds no text, but
  // the commit callback still runs once.
  EXPECT_FALSE(keyint('x', 0));
  EXPECT_EQ(s, "");
  EXPECT_EQ(text_entry_on, 0);
  EXPECT_FALSE(box->focused);
  EXPECT_EQ(commits, 1);
}

TEST_F(WidgetInput, ScrollBoxStepsOnReleaseWithinItsRange) {
  int32_t v = 8;
  pscrollbox_type s = new_scrollbox(menus, page1, 2, 0, 0, 0, 20, 0, 3, 0, 10, &v,
                                    [](int32_t, int32_t dir) { clicks.push_back(std::to_string(dir)); }, 0);
  press(40, 40);
  release(25, 4);  // over the increasing arrow, pressed elsewhere
  // 8 plus the step of 3 would be 11 and is held at the upper end, 10.
  EXPECT_EQ(v, 10);
  release(25, 4);
  EXPECT_EQ(v, 10);
  release(5, 4);
  EXPECT_EQ(v, 7);
  // Three releases leave two entries: the one made at 10 changed nothing and so called nothing
  // back.
  EXPECT_EQ(clicks, (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(s->up_state + s->down_state, 0);
}

TEST_F(WidgetInput, ScrollAreaDragAndWheel) {
  int32_t v = 5;
  new_scrollarea(menus, page1, -1, 0, 0, 40, 10, 2, 0, 100, &v, nullptr, 0, nullptr);
  // With -1 the area ignores dragging, and the wheel adds the step: 5 + 2 = 7.
  EXPECT_FALSE(mmoveint(lb, 20, 5));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(mwheelint(0, 20, 5, 1));
  EXPECT_EQ(v, 7);
  // Removes the first area, which covers the same place and would otherwise share the events.
  free_gui();
  new_scrollarea(menus, page1, 2, 0, 0, 40, 10, 2, 0, 100, &v, nullptr, 0, nullptr);
  EXPECT_TRUE(mmoveint(lb, 10, 5));
  // x 10 is a quarter of the width of 40, which gives 25 of 100. The same wheel direction now
  // subtracts: 25 - 2 = 23.
  EXPECT_EQ(v, 25);
  EXPECT_TRUE(mwheelint(0, 10, 5, 1));
  EXPECT_EQ(v, 23);
  EXPECT_FALSE(mmoveint(0, 10, 5));
}

TEST_F(WidgetInput, ScrollBarEdgesGiveTheRangeEnds) {
  float f = 0.5f;
  new_scrollbar(menus, page1, 4, 10, 20, 1.0f, 3.0f, &f);
  press(10, 20);
  EXPECT_EQ(f, 1.0f);
  press(30, 18);
  EXPECT_EQ(f, 3.0f);
  // The bar runs from x 10 to x 30, so 20 is halfway: 1 + 0.5 * 2 = 2. The presses at y 18 and 22
  // show that a little above or below y 20 still counts.
  press(20, 22);
  EXPECT_EQ(f, 2.0f);
}

TEST_F(WidgetInput, InputBoxOfWidth100IsItsEndPiecesOnly) {
  std::string s = "x";
  sprite_delete(canvas);
  // The stage's canvas is 64 wide and the right end piece starts at 106. The base tear-down
  // deletes this replacement.
  canvas = sprite_new(160, 30);
  inputbox_border = 6;
  new_inputbox(menus, page1, 0, 0, 100, 0, &s, nullptr, 0, "");
  invalidate_gui();
  draw_gui(canvas);
  // Put back here because the base tear-down leaves the border alone.
  inputbox_border = default_inputbox_border;
  EXPECT_EQ(pixel(0, 0), 151);  // strip 15, frame 0
  EXPECT_EQ(pixel(10, 0), 0);   // no middle piece
  EXPECT_EQ(pixel(105, 0), 0);
  EXPECT_EQ(pixel(106, 0), 152);  // right end at border + width
}

}  // namespace
