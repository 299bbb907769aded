// The colour picker of the set-up page, the colour settings and the
// alliances dialog on the scene's flat pictures and one-pixel font: cells,
// swatches, frames and texts at the places the dialogs' rules give.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "foundation/text/cp1251.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/view/frame_fixture.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/screens/colour_dialogs.h"

namespace {

constexpr int32_t screen_w = 640, screen_h = 480;
// Dialogs of 400 x 422 sit in the middle of the screen.
constexpr int32_t dx0 = screen_w / 2 - 200, dy0 = screen_h / 2 - 211;

std::vector<std::string> preparations;

void record_prepare(int32_t mode, int32_t page, int32_t step) {
  preparations.push_back(std::to_string(mode) + " " + std::to_string(page) + " " + std::to_string(step));
}

bool selectable(int32_t k) { return k <= 6 || (k >= 32 && k <= 63) || k >= 160; }

uint8_t ink(int32_t style) { return text_styles[style].colour; }

struct ColourDialogs : FrameScene {
  ui_hooks_rec saved_hooks = ui_hooks;
  fe_prepare_proc saved_prepare = fe_hooks.PrepareScreen;
  pallette3 saved_palette{};
  void SetUp() override {
    FrameScene::SetUp();
    std::copy(std::begin(game_palette), std::end(game_palette), std::begin(saved_palette));
    // A grey ramp, as the display has until a palette file is loaded.
    for (int32_t i = 0; i < 256; ++i) {
      const auto v = static_cast<uint8_t>(i);
      game_palette[i] = crgb{v, v, v};
    }
    screen_width = screen_w, screen_height = screen_h;
    fe_hooks.PrepareScreen = record_prepare;
    preparations.clear();
    make_screen(screen_w, screen_h);
    colour_row = 0;
  }
  void TearDown() override {
    for (auto* grid : {&diplo_labels, &diplo_status})
      for (auto& row : *grid) row.fill(nullptr);
    for (auto& row : diplo_checks) row.fill(nullptr);
    std::copy(std::begin(saved_palette), std::end(saved_palette), std::begin(game_palette));
    fe_hooks.PrepareScreen = saved_prepare;
    ui_hooks = saved_hooks;
    colour_row = 0;
    FrameScene::TearDown();
  }
  // n players named "P0", "P1", ...; player p sees player q in colour 170 + q
  // and its map grid in colour 160 + p.
  void players(int32_t n) {
    game.player_count = n;
    for (int32_t p = 0; p < n; ++p) {
      plrtyp& pl = game.players[static_cast<size_t>(p)];
      pl.present = 1;
      pl.kind = 1;
      kv_assign(pl.name, "P" + std::to_string(p));
      pl.colour_indexes.assign(static_cast<size_t>(n + 1), 0);
      pl.seen_colours.assign(static_cast<size_t>(n + 1), crgb{});
      pl.colour_indexes[0] = static_cast<uint8_t>(160 + p);
      for (int32_t q = 0; q < n; ++q) pl.colour_indexes[static_cast<size_t>(q + 1)] = static_cast<uint8_t>(170 + q);
    }
  }
};

TEST_F(ColourDialogs, SetUpGridOffersOnlyTheSelectableEntries) {
  game.game_state = 3;
  game.players[0].colour_number = 37;
  frame_pic(25, 30, 20);
  const int32_t x0 = 100, y0 = 20;
  bg_redraw = 1;
  draw_colour_picker(&screen, x0, y0);
  EXPECT_EQ(preparations, std::vector<std::string>{"3 4 0"});
  EXPECT_EQ(box_of(35, x0, y0, x0 + 60, y0 + 200), (box_rec{x0 + 12, y0 + 177, x0 + 41, y0 + 196, 600}));
  EXPECT_EQ(box_of(37, x0, y0 + 100, x0 + 220, y0 + 150), (box_rec{x0 + 14, y0 + 115, x0 + 204, y0 + 135, 191 * 21}));
  // Cells overlap on their shared edge: read each at its top-left pixel.
  int32_t coloured = 0, blank = 0;
  for (int32_t i = 0; i < 16; ++i)
    for (int32_t j = 0; j < 16; ++j) {
      const int32_t k = 16 * i + j;
      const uint8_t want = selectable(k) ? static_cast<uint8_t>(k) : 0;
      EXPECT_EQ(at(x0 + 42 + 15 * j, y0 + 217 + 10 * i), want) << k;
      (selectable(k) ? coloured : blank) += 1;
    }
  EXPECT_EQ(coloured, 135);
  EXPECT_EQ(blank, 121);
  // The last cell reaches (57 + 225, 227 + 150); nothing beyond it.
  EXPECT_EQ(at(x0 + 57 + 225, y0 + 227 + 150), 255);
  EXPECT_EQ(at(x0 + 58 + 225, y0 + 227 + 150), 0);
  EXPECT_EQ(at(x0 + 57 + 225, y0 + 228 + 150), 0);

  // Without bg_redraw the frame picture is not drawn again.
  make_screen(screen_w, screen_h);
  bg_redraw = 0;
  draw_colour_picker(&screen, x0, y0);
  EXPECT_EQ(box_of(35, x0, y0 + 170, x0 + 60, y0 + 200).count, 0);
}

TEST_F(ColourDialogs, ColourDialogRowsFollowThePlayers) {
  players(3);
  game.current_player = 0;
  menus.dialog_id = dlg_colours;
  colour_row = 5;
  draw_colours_dialog(&screen);
  EXPECT_EQ(colour_row, 3);  // pulled back to the last of the four rows
  const std::string title(std::string("Смена настроек цвета"_cp));
  EXPECT_EQ(run_at(dx0 + 200 - static_cast<int32_t>(title.size()) / 2, dy0 + 16, ink(3)),
            static_cast<int32_t>(title.size()));
  const int32_t next = core_next_player(0);
  for (int32_t r = 0; r <= 3; ++r) {
    const int32_t y = dy0 + 40 + 20 * r;
    const uint8_t swatch = static_cast<uint8_t>(r == 0 ? 160 : 170 + r - 1);
    const bool framed = r >= 1 && r == next;
    EXPECT_EQ(box_of(swatch, dx0, y - 8, dx0 + 240, y + 14),
              (box_rec{dx0 + 15 + framed, y - 5 + framed, dx0 + 35 - framed, y + 10 - framed,
                       framed ? 19 * 14 : 21 * 16}))
        << r;
    const std::string text = r == 0 ? std::string("Цвет сетки карты"_cp) : "P" + std::to_string(r - 1);
    EXPECT_EQ(run_at(dx0 + 40, y - 2, ink(5)), static_cast<int32_t>(text.size())) << r;
    // Only the chosen row has the frame around it.
    EXPECT_EQ(at(dx0 + 100, y - 6), r == 3 ? 255 : 0) << r;
    EXPECT_EQ(at(dx0 + 214, y + 2), r == 3 ? 255 : 0) << r;
  }
}

TEST_F(ColourDialogs, ColourDialogPaletteStartsTopLeftWhateverThePlayers) {
  for (int32_t n : {2, 6}) {
    make_screen(screen_w, screen_h);
    players(n);
    menus.dialog_id = dlg_colours;
    draw_colours_dialog(&screen);
    int32_t cell = 0;
    for (int32_t k = 0; k < 256; ++k) {
      if (!selectable(k)) continue;
      // Cell n's top-left pixel holds its entry (the next cell covers the far edge).
      EXPECT_EQ(at(dx0 + 250 + 15 * (cell % 8), dy0 + 40 + 10 * (cell / 8)), k) << n << " " << k;
      ++cell;
    }
    EXPECT_EQ(cell, 135);
    // Seventeen rows, the last one seven cells long (a pixel inside the cell
    // that would follow).
    EXPECT_EQ(at(dx0 + 251, dy0 + 41 + 10 * 17), 0);
    EXPECT_EQ(at(dx0 + 251 + 15 * 7, dy0 + 41 + 10 * 16), 0);
  }
}

struct Diplomacy : ColourDialogs {
  std::array<std::array<checkbox_type, max_players>, max_players> checks{};
  std::array<std::array<label_type, max_players>, max_players> labels{}, status{};
  // The grid of the dialog's builder: row r of player a's grid at y = 70 + 25 r.
  void grids(int32_t n) {
    players(n);
    menus.dialog_id = dlg_diplomacy;
    set_field(0, 0, screen_w, screen_h);  // the separators are lines
    for (int32_t a = 0; a < n; ++a) {
      int32_t r = 0;
      for (int32_t b = 0; b < n; ++b) {
        if (b == a) continue;
        const auto pa = static_cast<size_t>(a), pb = static_cast<size_t>(b);
        checks[pa][pb].y = 70 + 25 * r;
        labels[pa][pb].y = status[pa][pb].y = 73 + 25 * r;
        status[pa][pb].text = "Enemy";
        diplo_checks[pa][pb] = &checks[pa][pb];
        diplo_labels[pa][pb] = &labels[pa][pb];
        diplo_status[pa][pb] = &status[pa][pb];
        ++r;
      }
    }
  }
  void ally(int32_t a, int32_t b) { game.players[static_cast<size_t>(a)].alliances[static_cast<size_t>(b)] = 1; }
};

TEST_F(Diplomacy, StatusWordsShowBothSidesOfEachAlliance) {
  grids(4);
  ally(1, 0), ally(0, 1);  // allied
  ally(1, 2);              // 1 wants 2
  ally(3, 1);              // 3 wants 1
  struct Case {
    int32_t b;
    const char* text;
    uint8_t colour;
  } cases[] = {{0, "Allied", 2}, {2, "Wannabe", 4}, {3, "Wannabe", 4}};
  game.current_player = 1;
  draw_diplomacy(&screen);
  for (const Case& c : cases) {
    const label_type& s = status[1][static_cast<size_t>(c.b)];
    EXPECT_EQ(s.text, c.text) << c.b;
    EXPECT_EQ(s.colour, c.colour) << c.b;
    EXPECT_TRUE(s.dirty) << c.b;
  }
  // Player 2's own view of the one-sided wish reads the same; 0 and 2 are enemies.
  game.current_player = 2;
  draw_diplomacy(&screen);
  EXPECT_EQ(status[2][1].text, "Wannabe");
  EXPECT_EQ(status[2][1].colour, 4);
  EXPECT_EQ(status[2][0].text, "Enemy");
  EXPECT_EQ(status[2][0].colour, 1);

  // A player count past the grids the dialog was built for (or past the
  // player table) draws the rows that exist.
  for (int32_t count : {5, max_players + 3}) {
    game.player_count = count;
    draw_diplomacy(&screen);
    EXPECT_EQ(status[2][1].text, "Wannabe") << count;
  }
}

TEST_F(Diplomacy, OnlyTheCurrentPlayersGridIsShownAndSeparated) {
  grids(3);
  game.current_player = 1;
  for (auto& row : checks)
    for (checkbox_type& c : row) c.enabled = true;
  draw_diplomacy(&screen);
  for (int32_t a = 0; a < 3; ++a)
    for (int32_t b = 0; b < 3; ++b) {
      if (a == b) continue;
      const auto pa = static_cast<size_t>(a), pb = static_cast<size_t>(b);
      EXPECT_EQ(checks[pa][pb].enabled, a == 1) << a << b;
      EXPECT_EQ(labels[pa][pb].visible, a == 1) << a << b;
      EXPECT_EQ(status[pa][pb].visible, a == 1) << a << b;
    }
  // Lines under every row after the current player's first: its second row
  // (y 98) and both rows of player 2 (73 and 98).
  const uint8_t sep = NearestColor(crgb{0, 255, 200});
  for (int32_t y : {73 + 16, 98 + 16}) EXPECT_EQ(run_at(dx0 + 10, dy0 + y, sep), 381) << y;
  EXPECT_EQ(box_of(sep, 0, dy0 + 60, screen_w, screen_h).count, 2 * 381);

  const std::string texts[] = {"Выберите, с кем дружить", "Враг должен сделать то же, чтобы стать другом",
                               "Ваше мнение:", "Их мнение:"};
  const int32_t cx[] = {200, 200, 100, 300}, cy[] = {18, 38, 58, 58}, style[] = {3, 0, 0, 0};
  for (int32_t i = 0; i < 4; ++i) {
    std::string t;
    ASSERT_TRUE(utf8_to_cp1251(texts[i], t));
    EXPECT_EQ(run_at(dx0 + cx[i] - static_cast<int32_t>(t.size()) / 2, dy0 + cy[i] - 2, ink(style[i])),
              static_cast<int32_t>(t.size()))
        << i;
  }
}

}  // namespace
