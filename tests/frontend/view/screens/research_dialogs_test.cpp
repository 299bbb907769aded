/*
 * Fills player or menu records, draws the research or allocation dialog at corner (X, Y) of an
 * in-memory screen, and reads the result back as text and coloured boxes. The Dialogs fixture
 * gives icon and bar frames their own colours, so the colour of a box tells which frame was drawn
 * and its position tells where. Most tests write the figures straight into the records. One builds
 * units instead and lets the core's recount command produce the figures, so the drawing has to
 * follow that command.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/view/screens/research_dialogs.h"
#include "frontend/view/code_font.h"
#include "frontend/view/frame_fixture.h"
#include "support/core_fixture.h"

namespace {

constexpr int32_t X = 10, Y = 10;
// Ink of the text styles: 0 colour 162, 2 colour 1, 4 colour 163.
constexpr uint8_t ink_plain = 162, ink_warning = 1, ink_figures = 163;

// Icons 2 x 2 with frame f in colour 100 + f; bar frames 100 x 40 with frame r
// in colour 90 + r.
struct Dialogs : FrameScene {
  void SetUp() override {
    FrameScene::SetUp();
    install_code_font();
    make_screen(660, 500);
    strip(2, 30, 2, 2, 100);
    strip(9, 4, 100, 40, 90);
  }
};

TEST_F(Dialogs, ResearchRowsShowCentresLevelAndTurnsOnlyWhereCentresWork) {
  plrtyp& p = game.players[0];
  // Row 1 has 7 turns left but no working centre, so its turns column must stay blank, while rows
  // 0 and 7 show theirs.
  p.working_centres = {2, 0, 0, 0, 0, 0, 0, 12};
  p.research_levels = {3, 1, 0, 0, 0, 0, 0, 0};
  p.turns_left = {4, 7, 0, 0, 0, 0, 0, 15};
  draw_research_dialog(&screen, X, Y);
  // Attack, shots, range, armor, hits, speed, scan, cost.
  const int32_t icons[8] = {20, 10, 24, 16, 0, 6, 18, 14};
  for (int32_t t = 0; t < 8; ++t) {
    const int32_t ry = Y + 70 + 28 * t;
    // The search covers the full width of the 28-pixel row, so a second icon of the same colour
    // anywhere in it would change the box or its count of 4.
    EXPECT_EQ(box_of(static_cast<uint8_t>(100 + icons[t]), 0, ry, 659, ry + 27), (box_rec{X + 160, ry, X + 161, ry + 1, 4}))
        << t;
  }
  struct Case {
    int32_t t;
    std::string centres, level, turns;
  } cases[] = {{0, "2", "+30%", "4"}, {1, "0", "+10%", ""}, {2, "0", "+0%", ""}, {7, "12", "+0%", "15"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    const int32_t ty = Y + 70 + 28 * k.t + 4;
    const read_text_rec centres = read_text(screen, X, X + 100, ty, {ink_figures});
    const read_text_rec level = read_text(screen, X + 200, X + 280, ty, {ink_figures});
    const read_text_rec turns = read_text(screen, X + 281, X + 359, ty, {ink_figures});
    EXPECT_EQ(centres.text, k.centres);
    // The start moves left by one column per character, so figures of different lengths share a
    // right end: "2" starts at X + 57 and "12" at X + 56.
    EXPECT_EQ(centres.x, X + 58 - static_cast<int32_t>(k.centres.size()));
    EXPECT_EQ(level.text, k.level);
    EXPECT_EQ(level.x, X + 275 - static_cast<int32_t>(k.level.size()));
    EXPECT_EQ(turns.text, k.turns);
    if (!k.turns.empty()) {
      EXPECT_EQ(turns.x, X + 330 - static_cast<int32_t>(k.turns.size()));
    }
  }
}

TEST_F(Dialogs, ResearchShowsWhatTheCoreCountedOfTheWorkingCentres) {
  fixture_map({"....", "...."});
  fixture_players(2);
  fixture_add_type({.name = "lab", .size = 1, .flags = {0, 22}});
  struct Lab {
    int32_t x, y, owner;
    int16_t topic;  // 1..8, 0 none
  } labs[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 8}, {3, 0, 0, 0}, {0, 1, 1, 2}};
  // Topics count from 1 but rows from 0: two labs on topic 1 give row 0 a count of 2, and one on
  // topic 8 gives row 7 a count of 1. The lab on topic 2 belongs to player 1 and must not count in
  // player 0's row 1.
  for (const Lab& l : labs) {
    typunits& u = *game.units[static_cast<size_t>(fixture_unit("lab", l.x, l.y, l.owner))];
    u.working = 1, u.research_topic = l.topic;
  }
  game.players[0].research_levels[0] = 3;
  // The recount reads the units, so it runs after their topics are set and before the dialog is
  // drawn.
  core_do_command(cmd_research_recount, 0, 0, 0, 0);
  draw_research_dialog(&screen, X, Y);
  const plrtyp& p = game.players[0];
  struct Case {
    int32_t t;
    std::string centres, level;
    bool turns;
  } cases[] = {{0, "2", "+30%", true}, {1, "0", "+0%", false}, {7, "1", "+0%", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t);
    const int32_t ty = Y + 70 + 28 * k.t + 4;
    EXPECT_EQ(read_text(screen, X, X + 100, ty, {ink_figures}).text, k.centres);
    EXPECT_EQ(read_text(screen, X + 200, X + 280, ty, {ink_figures}).text, k.level);
    EXPECT_EQ(read_text(screen, X + 281, X + 359, ty, {ink_figures}).text,
              k.turns ? std::to_string(p.turns_left[static_cast<size_t>(k.t)]) : "");
  }
  // The loop compares the turns with the record itself, so a recount that left 0 could pass there;
  // this check rules that out.
  EXPECT_GT(p.turns_left[0], 0);
  fixture_clear();
}

struct alloc_case {
  const char* what;
  int32_t r;
  int32_t use, prod, store, cap, prod_max;
  std::string production, balance, stock;
  // Warning ink where stock + production - use passes the capacity: 95 + 7 is over 100, so the
  // forecast is held to (100) and the line changes ink.
  uint8_t stock_ink;
  // Visible lengths of the production, balance and stock bars, 0 none.
  int32_t production_bar, balance_bar, stock_bar;
};

// Production is measured against the most that can be mined, use against production, and stock
// against capacity. Using 5 of 12 gives 100 - R(58.3) = 42; using 15 of 12 is held at 100. Fuel at
// 20 of 40 gives 50 - 29 = 21, and at 10 of 40 the 25 columns vanish within the skipped 29.
TEST_F(Dialogs, AllocationLinesAndBarsPerResource) {
  // Bars are 100 wide: length 100 - R(100 f), less 29 more for fuel.
  const alloc_case cases[] = {
      {"mining 12 of 20, using 5", 0, 5, 12, 50, 100, 20, "12 / 20", "5 (+7 / turn)", "50 (57) / 100", ink_plain, 60,
       42, 50},
      {"using 15: a deficit and a full balance bar", 0, 15, 12, 50, 100, 20, "12 / 20", "15 (-3 / turn)",
       "50 (47) / 100", ink_plain, 60, 100, 50},
      {"surplus past the capacity", 2, 0, 7, 95, 100, 10, "7 / 10", "0 (+7 / turn)", "95 (100) / 100", ink_warning, 70,
       0, 95},
      {"neither production nor use", 2, 0, 0, 40, 80, 0, "0 / 0", "0 (+0 / turn)", "40 / 80", ink_plain, 0, 0, 50},
      {"no stores", 0, 0, 0, 33, 0, 5, "0 / 5", "0 (+0 / turn)", "0 / 0", ink_plain, 0, 0, 0},
      {"mining past the most shows a full bar", 0, 0, 25, 0, 0, 20, "25 / 20", "0 (+25 / turn)", "0 (0) / 0",
       ink_warning, 100, 0, 0},
      {"fuel skips its first 29 columns", 1, 10, 40, 20, 40, 40, "40 / 40", "10 (+30 / turn)", "20 (40) / 40",
       ink_warning, 71, 0, 21},
  };
  for (const alloc_case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto i = static_cast<size_t>(k.r);
    // All three resources are zeroed first, so no figure of the previous case stays in another
    // resource's lines.
    menus.alloc_resv = {}, menus.alloc_prod = {}, menus.alloc_stock = {}, menus.alloc_cap = {}, menus.alloc_mine = {};
    menus.alloc_resv[i] = k.use, menus.alloc_prod[i] = k.prod, menus.alloc_stock[i] = k.store;
    menus.alloc_cap[i] = k.cap, menus.alloc_mine[i] = k.prod_max;
    make_screen(660, 500);
    draw_allocation_dialog(&screen, X, Y);
    const int32_t by = Y + 120 * k.r;
    auto line = [&](int32_t ty, uint8_t ink) { return read_text(screen, X + 200, X + 400, ty, {ink}); };
    auto centred = [](const std::string& s) { return X + 295 - static_cast<int32_t>(s.size()) / 2; };
    EXPECT_EQ(line(by + 77, ink_plain).text, k.production);
    EXPECT_EQ(line(by + 77, ink_plain).x, centred(k.production));
    EXPECT_EQ(line(by + 115, ink_plain).text, k.balance);
    EXPECT_EQ(line(by + 153, k.stock_ink).text, k.stock);
    EXPECT_EQ(line(by + 153, k.stock_ink).x, centred(k.stock));
    const uint8_t bar = static_cast<uint8_t>(90 + k.r);
    // The three bars of a resource lie 38 rows apart, so a window of 38 rows holds one bar and not
    // its neighbours.
    auto bar_box = [&](int32_t gy) { return box_of(bar, 0, gy, 659, gy + 37); };
    auto want = [](int32_t gy, int32_t len) {
      // Only 30 of the frame's 40 rows are expected, hence 30 * len pixels; a bar of length 0 must
      // leave no pixel at all.
      return len ? box_rec{X + 174, gy, X + 173 + len, gy + 29, 30 * len} : box_rec{};
    };
    EXPECT_EQ(bar_box(by + 69), want(by + 69, k.production_bar));
    EXPECT_EQ(bar_box(by + 107), want(by + 107, k.balance_bar));
    EXPECT_EQ(bar_box(by + 145), want(by + 145, k.stock_bar));
  }
}

TEST_F(Dialogs, AllocationShowsAllThreeResourcesAtTheirRows) {
  // Each resource has its own figures, so a swapped row shows: "1 / 4", "2 / 5", "3 / 6".
  menus.alloc_prod = {1, 2, 3};
  menus.alloc_mine = {4, 5, 6};
  draw_allocation_dialog(&screen, X, Y);
  for (int32_t r = 0; r < 3; ++r) {
    const std::string want = std::to_string(r + 1) + " / " + std::to_string(r + 4);
    EXPECT_EQ(read_text(screen, X + 200, X + 400, Y + 120 * r + 77, {ink_plain}).text, want) << r;
  }
}

}  // namespace
