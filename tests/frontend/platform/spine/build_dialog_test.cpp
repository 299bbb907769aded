#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/ui/input/mouse_down_dialogs.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/view/screens/build_dialog.h"
#include "frontend/view/unit_dialog_scene.h"

namespace {

// The dialog's corner on a 660 x 540 screen. Backgrounds are 4 x 4: the
// factory's in colour 31, the constructor's in 32. Speed buttons are 3 x 3,
// colour 70 up and 71 chosen. Type t has icon colour 40 + t and a large
// picture of colour 41 + t; its graphics title is "T<t>".
constexpr int32_t X = 10, Y = 10;
constexpr uint8_t bracket = 255, queue_line = 60;
// Inks of the styles used: 0 figures and queue titles, 2 queue lines and
// short-of-materials figures, 3 and 4 the chosen and other speed figures,
// 5 and 7 the chosen and other speed names, 4 the list titles.
constexpr uint8_t ink0 = 162, ink2 = 1, ink3 = 2, ink4 = 163, ink5 = 5, ink7 = 165;

struct BuildDialog : UnitDialogScene {
  int32_t builder = -1;
  ui_hooks_rec saved_hooks = ui_hooks;
  uint8_t saved_description = show_description;
  void SetUp() override {
    UnitDialogScene::SetUp();
    install_core_hooks();
    make_screen(660, 540);
    frame_pic(21, 4, 4);
    frame_pic(22, 4, 4);
    strip(21, 2, 3, 3, 70);
    strip(2, 30, 2, 2, 100);
    show_description = 0;
    build_dialog_widgets();
  }
  void TearDown() override {
    free_gui();
    ui_hooks = saved_hooks;
    show_description = saved_description;
    UnitDialogScene::TearDown();
  }
  // Type 0 the builder (a structure for a factory), types 1..n what it
  // builds, costing 5 t each; the build list names them all.
  void scene(bool factory, int32_t n, int16_t rate = 5) {
    add_type(factory ? 1u : 0u);
    for (int32_t t = 1; t <= n; ++t) {
      add_type(0, 1, static_cast<int16_t>(5 * t));
      gfx(t, "T" + std::to_string(t), static_cast<uint8_t>(40 + t));
    }
    builder = put(0, 3, 3);
    unit(builder).maximum_values.prod = rate;
    game.players[0].selection = {builder};
    menus.bm_count = n;
    for (int32_t i = 0; i < n; ++i) {
      bldmnutyp& e = menus.bm_items[static_cast<size_t>(i)];
      e.unit_type_index = i + 1;
      e.base_cost = 5 * (i + 1);
      e.materials = {5 * (i + 1), 12 * (i + 1), 0, 30 * (i + 1)};
      e.turns = {4, 2, 0, 1};
    }
    menus.bm_speed = 1;
  }
  void job(int32_t type, int32_t turns, int32_t mats, int32_t speed, uint8_t reverse) {
    typunits& u = unit(builder);
    bldqtyp& q = u.build_queue[static_cast<size_t>(u.queue_length++)];
    q.type_index = type, q.turns_left = turns, q.materials_left = mats, q.order_speed = speed, q.reverse = reverse;
  }
  void draw() { draw_build_dialog(&screen, X, Y); }
  // A text of n bytes: GuiText starts it at x, two pixels up.
  int32_t text_at(int32_t x, int32_t y, uint8_t ink) const { return run_at(x, y - 2, ink); }
  int32_t centred(int32_t cx, int32_t y, int32_t n, uint8_t ink) const { return run_at(cx - n / 2, y - 2, ink); }
  int32_t right(int32_t x2, int32_t y, int32_t n, uint8_t ink) const { return run_at(x2 - n, y - 2, ink); }
};

// The speed table's rows: name, turns and materials, in the chosen style or not.
struct SpeedRow {
  int32_t y;
  const char* key;
  bool shown, chosen;
};

void expect_speed_rows(const BuildDialog& d, int32_t dy, const std::vector<SpeedRow>& rows,
                       const std::vector<std::pair<std::string, std::string>>& figures) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const SpeedRow& r = rows[i];
    SCOPED_TRACE(r.key);
    const auto n = static_cast<int32_t>(std::string(r.key).size());
    const int32_t y = Y + dy + r.y;
    EXPECT_EQ(d.centred(X + 332, y, n, r.chosen ? ink5 : ink7), r.shown ? n : 0);
    const uint8_t ink = r.chosen ? ink3 : ink4;
    const auto turns = static_cast<int32_t>(figures[i].first.size());
    const auto cost = static_cast<int32_t>(figures[i].second.size());
    EXPECT_EQ(d.right(X + 398, y - 1, turns, ink), r.shown ? turns : 0);
    EXPECT_EQ(d.right(X + 443, y - 1, cost, ink), r.shown ? cost : 0);
    // The speed button: frame 1 for the chosen speed.
    EXPECT_EQ(d.at(X + 293, y - 7), r.chosen ? 71 : 70);
  }
  EXPECT_EQ(d.centred(X + 390, Y + dy + 359, 10, ink7), 10);  // "fbld-turns"
  EXPECT_EQ(d.centred(X + 430, Y + dy + 359, 9, ink7), 9);    // "fbld-cost"
}

TEST_F(BuildDialog, AFactoryShowsItsListSpeedsAndQueue) {
  scene(true, 3);
  menus.bm_sel = 1;  // T2: 10 materials, x1 4 turns / 10, x2 2 / 24, x4 1 / 60
  menus.bm_speed = 2;
  menus.bm_row = 1;
  job(3, 3, 24, 2, 1);
  job(1, 5, 10, 1, 0);
  menus.bq_row = 1;
  draw();
  EXPECT_EQ(at(X, Y), 31);
  expect_speed_rows(*this, 0, {{379, "buildx1", true, false}, {404, "buildx2", true, true}, {429, "buildx4", true, false}},
                    {{"4", "10"}, {"2", "24"}, {"1", "60"}});
  // The list: icons in the owner's colours, titles, turns at rate 5 in style 0.
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int32_t ry = Y + 60 + 32 * i, t = i + 1;
    EXPECT_EQ(at(X + 499, ry + 16), player_ink(0, static_cast<uint8_t>(40 + t)));
    EXPECT_EQ(box_of(ink4, X + 515, ry - 2, X + 597, ry + 22).x1, X + 515);
    EXPECT_EQ(text_at(X + 610, ry + 10, ink0), 1);  // cost 5 t at rate 5: t turns
  }
  // Thin brackets round the marked list row.
  EXPECT_EQ(box_of(bracket, X + 470, Y + 80, X + 520, Y + 130), (box_rec{X + 481, Y + 90, X + 513, Y + 122, 84}));
  // The queue: two jobs, a line above the second and the first empty row.
  EXPECT_EQ(right(X + 453, Y + 60 + 24, 10, ink2), 10);  // "3 (24) 2X*"
  EXPECT_EQ(right(X + 453, Y + 92 + 24, 9, ink2), 9);    // "5 (10) 1X"
  EXPECT_EQ(at(X + 354, Y + 60 + 16), player_ink(0, 43));
  EXPECT_EQ(at(X + 354, Y + 92 + 16), player_ink(0, 41));
  // (The marked row's brackets cross the line below it.)
  for (int32_t i : {1, 2}) {
    const box_rec line = box_of(queue_line, X, Y + 59 + 32 * i, 659, Y + 59 + 32 * i);
    EXPECT_EQ(line.x1, X + 333) << i;
    EXPECT_EQ(line.x2, X + 453) << i;
  }
  EXPECT_EQ(box_of(queue_line).y2, Y + 123);
  // Thick brackets round the marked queue row: a stroke either side of x.
  EXPECT_EQ(at(X + 335, Y + 90 + 5), bracket);
  EXPECT_EQ(at(X + 337, Y + 90 + 5), bracket);
  EXPECT_EQ(box_of(bracket, X + 330, Y + 50, X + 375, Y + 200).y1, Y + 89);
  // The large picture of the chosen type, and the statistics of its type
  // from (x + 15, y + 295): its cost row's figure "10" ends 25 pixels in.
  EXPECT_EQ(box_of(43), (box_rec{X + 11, Y + 13, X + 15, Y + 17, 25}));
  EXPECT_EQ(run_at(X + 15 + 25 - 2, Y + 296, 4), 2);
  // Widgets: the reverse box and queue arrows on, the amount and path off.
  EXPECT_TRUE(build_reverse_check->enabled);
  EXPECT_TRUE(build_reverse_label->visible);
  EXPECT_TRUE(build_scrollbox2->enabled);
  EXPECT_FALSE(build_textbox->visible);
  EXPECT_FALSE(build_scrollbox3->enabled);
  EXPECT_FALSE(build_path_button->enabled);
}

TEST_F(BuildDialog, AConstructorHasNoQueueAndItsSpeedsSitHigher) {
  scene(false, 2);
  unit(builder).res.stock[0] = 30;
  menus.bm_job = 10;
  menus.bm_items[0].base_cost = 25;  // more than the 20 left
  menus.bm_items[1].base_cost = 20;
  menus.bm_items[1].materials = {20, 0, 0, 45};  // no x2
  menus.bm_sel = 1;
  job(1, 3, 24, 2, 1);
  draw();
  EXPECT_EQ(at(X, Y), 32);
  expect_speed_rows(*this, -27, {{379, "buildx1", true, true}, {404, "buildx2", false, false}, {429, "buildx4", true, false}},
                    {{"4", "20"}, {"2", "0"}, {"1", "45"}});
  EXPECT_EQ(text_at(X + 610, Y + 60 + 10, ink2), 1);       // 25: short of materials, 5 turns
  EXPECT_EQ(text_at(X + 610, Y + 92 + 10, ink4), 1);       // 20: affordable, 4 turns
  EXPECT_EQ(box_of(queue_line).count, 0);
  EXPECT_EQ(box_of(ink2, X + 330, Y + 50, X + 460, Y + 260).count, 0);
  EXPECT_EQ(box_of(bracket, X + 330, Y + 50, X + 375, Y + 260).count, 0);
  EXPECT_FALSE(build_reverse_check->enabled);
  EXPECT_FALSE(build_reverse_label->visible);
  EXPECT_FALSE(build_scrollbox2->enabled);
  EXPECT_TRUE(build_textbox->visible);
  EXPECT_TRUE(build_scrollbox3->enabled);
  EXPECT_EQ(build_scrollbox3->max_value, 30);
  EXPECT_EQ(build_amount_text, "10/30");
  EXPECT_FALSE(build_path_button->enabled);  // materials are set aside
  menus.bm_job = 0;
  draw();
  EXPECT_TRUE(build_path_button->enabled);
  EXPECT_EQ(build_amount_text, "0/30");
  sysrec.unit_type_table[2].size = 2;
  draw();
  EXPECT_FALSE(build_path_button->enabled);  // a line only of one-cell types
}

TEST_F(BuildDialog, ArrowMaximaFollowTheQueueAndTheList) {
  scene(true, 23);
  struct Case {
    int32_t jobs, want;
  } cases[] = {{0, -5}, {1, 0}, {5, 0}, {6, 5}, {10, 5}, {11, 10}, {21, 20}};
  for (const Case& c : cases) {
    unit(builder).queue_length = c.jobs;
    draw();
    EXPECT_EQ(build_scrollbox2->max_value, c.want) << c.jobs;
  }
  EXPECT_EQ(build_scrollbox1->max_value, 20);
  menus.bm_count = 30;
  draw();
  EXPECT_EQ(build_scrollbox1->max_value, 30);
}

TEST_F(BuildDialog, TheListShowsElevenRowsFromItsFirstAndStopsAtItsEnd) {
  scene(true, 23);
  menus.bm_first = 0;
  draw();
  int32_t rows = 0;
  for (int32_t i = 0; i < 12; ++i) rows += at(X + 499, Y + 60 + 32 * i + 16) != 0;
  EXPECT_EQ(rows, 11);
  make_screen(660, 540);
  menus.bm_first = 20;  // entries 20..22: types 21..23
  menus.bm_row = 3;     // past the last entry shown: no brackets
  draw();
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(at(X + 499, Y + 60 + 32 * i + 16), i < 3 ? player_ink(0, static_cast<uint8_t>(61 + i)) : 0) << i;
  EXPECT_EQ(box_of(bracket, X + 470, Y + 40, X + 520, Y + 480).count, 0);
}

TEST_F(BuildDialog, QueueRowsPageAndTheMarkStaysOnThePage) {
  scene(true, 3);
  for (int32_t j = 0; j < 6; ++j) job(1 + j % 3, j + 1, 10, 1, 0);
  menus.bq_first = 5;  // the second page: the sixth job alone
  menus.bq_row = 0;
  draw();
  EXPECT_EQ(right(X + 453, Y + 60 + 24, 9, ink2), 9);  // "6 (10) 1X"
  EXPECT_EQ(box_of(ink2, X + 330, Y + 100, X + 460, Y + 260).count, 0);
  const box_rec line = box_of(queue_line);  // only above the first empty row
  EXPECT_EQ(line.y1, Y + 91);
  EXPECT_EQ(line.y2, Y + 91);
  EXPECT_EQ(line.x2, X + 453);
  // An empty queue marks its first row; a mark past the six rows draws none.
  unit(builder).queue_length = 0;
  menus.bq_first = 0;
  menus.bq_row = 4;
  make_screen(660, 540);
  draw();
  EXPECT_EQ(box_of(bracket, X + 330, Y + 50, X + 375, Y + 260).y1, Y + 57);
  EXPECT_EQ(box_of(queue_line).count, 0);
  job(1, 1, 1, 1, 0);
  menus.bq_row = 6;
  make_screen(660, 540);
  draw();
  EXPECT_EQ(box_of(bracket, X + 330, Y + 50, X + 375, Y + 300).count, 0);
}

TEST_F(BuildDialog, DescriptionChosenEntryOutsideTheListAndNoRate) {
  scene(true, 2, 0);  // a builder without a production rate
  sysrec.unit_type_table[1].description = "Desc";
  show_description = 1;
  menus.bm_sel = 0;
  draw();
  // Four letters word-wrapped in 300 x 112, the line centred in its height.
  EXPECT_EQ(run_at(X + 15, Y + 17 + 55, ink0), 4);
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(box_of(ink0, X + 600, Y + 60 + 32 * i, X + 640, Y + 80 + 32 * i).count, 0);
  EXPECT_EQ(box_of(42).count, 25);
  make_screen(660, 540);
  menus.bm_sel = 5;  // outside the list: no picture, no speed figures
  draw();
  EXPECT_EQ(box_of(42).count + box_of(43).count, 0);
  EXPECT_EQ(box_of(ink7, X + 320, Y + 370, X + 345, Y + 440).count, 0);
  EXPECT_EQ(centred(X + 390, Y + 359, 10, ink7), 10);  // the headings stay
  EXPECT_FALSE(build_path_button->enabled);
}

TEST_F(BuildDialog, NothingWithoutASelectedUnitAndIndexesFromASaveAreChecked) {
  scene(true, 2);
  game.players[0].selection = {-1};
  draw();
  EXPECT_EQ(box_of(0).count, 660 * 540);
  game.players[0].selection = {builder};
  unit(builder).queue_length = 40;  // beyond the 21 entries
  menus.bm_count = 5000;            // beyond the list's room
  menus.bm_first = -7;
  draw();
  EXPECT_EQ(at(X, Y), 31);
  EXPECT_EQ(box_of(queue_line).count, 0);  // the queue counts as empty
  EXPECT_EQ(build_scrollbox1->max_value, bm_items_max / 10 * 10);
  // A job whose type names nothing keeps its figures but has no picture.
  make_screen(660, 540);
  unit(builder).queue_length = 0;
  job(99, 1, 2, 4, 0);
  draw();
  EXPECT_EQ(right(X + 453, Y + 60 + 24, 8, ink2), 8);  // "1 (2) 4X"
  EXPECT_EQ(at(X + 354, Y + 60 + 16), 0);
}

std::vector<int32_t> pressed_speeds;

// Each speed button as the media draw it (75 x 26, one row under the next
// button): a press on any pixel of it that shows picks its own speed.
TEST_F(BuildDialog, APressOnADrawnSpeedButtonPicksThatSpeed) {
  pressed_speeds.clear();
  hooks.DoCommandProc = [](int32_t code, int32_t a, int32_t, int32_t, int32_t) {
    if (code == cmd_build_speed) pressed_speeds.push_back(a);
  };
  const int32_t speeds[] = {1, 2, 4};
  scene(true, 2);
  strip(21, 2, 75, 26, 70);
  for (bool factory : {true, false}) {
    sysrec.unit_type_table[0].flags = factory ? 1 : 0;  // a constructor's rows sit higher
    for (int32_t speed : speeds) {
      menus.bm_speed = speed;
      make_screen(660, 540);
      draw();
      const int32_t x = X + 300;  // clear of the row's texts
      int32_t shown = 0;
      for (int32_t y = 0; y < 540; ++y) {
        if (at(x, y) != 71) continue;  // the chosen button's frame
        ++shown;
        pressed_speeds.clear();
        build_press(kf_lbutton, x, y, X, Y);
        EXPECT_EQ(pressed_speeds, std::vector<int32_t>{speed}) << factory << " " << speed << " y " << y - Y;
      }
      EXPECT_GE(shown, 25) << speed;
    }
  }
}

// Through the core: the screen command fills the build menu of a factory
// that builds every type of its class, and the dialog shows its entries.
TEST_F(BuildDialog, OpenedByTheScreenCommandOnAFactory) {
  scene(true, 3);
  menus.bm_count = 0;
  for (size_t t = 1; t < 4; ++t) sysrec.unit_type_table[t].built_by_class = 1;
  sysrec.unit_type_table[0].builds_class = 1;
  unit(builder).res.cap[0] = 200, unit(builder).res.stock[0] = 200;
  for (plrtyp& p : game.players) p.upgrades.resize(4);
  core_do_command(cmd_screen, dlg_build, 0, 0, 0);
  ASSERT_EQ(menus.dialog_id, dlg_build);
  ASSERT_EQ(menus.bm_count, 3);
  draw();
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(at(X + 499, Y + 60 + 32 * i + 16), player_ink(0, static_cast<uint8_t>(41 + i))) << i;
  EXPECT_EQ(box_of(bracket, X + 470, Y + 50, X + 520, Y + 100).x1, X + 481);  // the first row is marked
  const std::string cost = std::to_string(menus.bm_items[0].materials[0]);
  EXPECT_EQ(right(X + 443, Y + 378, static_cast<int32_t>(cost.size()), ink3), static_cast<int32_t>(cost.size()));
}

}  // namespace
