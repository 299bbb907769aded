// The clan selection page and the clan information dialog on the default
// data set's eight clans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/dataset_scene.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/screens/clan_screens.h"
#include "frontend/view/screens/page_dispatch.h"

namespace {

// The styleN values are the palette entries the tests look for on the screen, not style numbers:
// box_of(style4) searches for pixels of colour 163. They must stay apart from the button colours
// 80 + and 90 + and the logo colours 100 +, or a box would take in foreign pixels.
constexpr uint8_t style3 = 2, style4 = 163, style5 = 5, style9 = 162;
constexpr int32_t button_w = 20, button_h = 10, logo_w = 10, logo_h = 6;

// Buttons of clan i in colour 80 + i (up) and 90 + i (down), logo k in
// colour 100 + k.
struct ClanScreens : DataSetScene {
  // Copied when the fixture is constructed, so before SetUp puts the flat pictures in; TearDown
  // writes the copy back.
  std::array<std::array<ptypspr, 2>, clan_button_count> saved_buttons = clan_button_sprs;
  void SetUp() override {
    DataSetScene::SetUp();
    for (size_t i = 0; i < clan_button_count; ++i)
      for (size_t d = 0; d < 2; ++d)
        clan_button_sprs[i][d] = flat(button_w, button_h, static_cast<uint8_t>(80 + 10 * d + i));
    for (size_t k = 0; k < clan_logo_count; ++k) clan_logo_sprs[k] = flat(logo_w, logo_h, static_cast<uint8_t>(100 + k));
    for (auto& row : screen_bg)
      for (int32_t& bg : row) bg = screen_bg_none;
  }
  void TearDown() override {
    clan_button_sprs = saved_buttons;
    frame_menu_id = fm_mainmenu;
    DataSetScene::TearDown();
  }
  void choose(int32_t clan) { game.players[0].clan = clan; }
  // The name must be in the unit type table, as the index found is used unchecked.
  std::string type_title(const std::string& name) const {
    return kv_text(sysrec.unit_type_table[static_cast<size_t>(type_index(name))].display_name);
  }
  // Sets state only; the test draws afterwards. A test that wants no repaint must clear bg_redraw
  // after this call, since it is set here.
  void selection_page(int32_t clan) {
    game.game_state = 3;
    frame_menu_id = fm_clansel;
    origin();
    choose(clan);
    bg_redraw = 1;
  }
  // Leaves bg_redraw as it is, unlike selection_page.
  void info_dialog(int32_t clan) {
    game.game_state = 1;
    menus.dialog_id = dlg_claninfo;
    origin();
    choose(clan);
  }
};

TEST_F(ClanScreens, BonusLinesListTheChangedValuesInTheirOrder) {
  typclansdb& wayfarers = sysrec.clan_table[1];
  wayfarers.bonuses.push_back({});
  kv_assign(wayfarers.bonuses.back().type_name, "sub");
  // The values are set in another order than the expected text has them, so the check on lines[4]
  // shows that the order comes from clan_bonus_lines.
  wayfarers.bonuses.back().values.cost = 5, wayfarers.bonuses.back().values.ammo = -1;
  wayfarers.bonuses.back().values.scan = 2, wayfarers.bonuses.back().values.prod = 3;
  wayfarers.bonuses.push_back({});
  kv_assign(wayfarers.bonuses.back().type_name, "nosuchtype");
  wayfarers.bonuses.back().values.hits = 1;
  EXPECT_EQ(clan_bonus_lines(sysrec.clan_table[0]),
            (std::vector<std::string>{type_title("tank") + ":  +4 Hits, +2 Arm.",
                                      type_title("asgun") + ":  +4 Hits, +2 Arm."}));
  // Four lines come from the data set's own bonuses, so the added "sub" is lines[4].
  const std::vector<std::string> lines = clan_bonus_lines(wayfarers);
  ASSERT_EQ(lines.size(), 5u) << "an unknown type gives no line";
  EXPECT_EQ(lines[0], type_title("scout") + ":  +2 Speed");
  EXPECT_EQ(lines[4], type_title("sub") + ":  -1 Amm., +2 Scan, +5 Cost") << "production is never listed";
  EXPECT_EQ(clan_bonus_lines(sysrec.clan_table[4])[0], type_title("mining") + ":  -4 Cost");
}

TEST_F(ClanScreens, SelectionShowsTheEightClansWithTheChosenOneDown) {
  selection_page(2);
  DrawFramemnu(&screen);  // through the page table
  // Drawing through the page table uses up the repaint request.
  EXPECT_EQ(bg_redraw, 0);
  for (int32_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Two rows of four: clan 5 stands in column 1 of the lower row, at x = ox + 156 with its
    // button at oy + 194.
    const int32_t x = ox + 156 * (i % 4), top = i < 4;
    const uint8_t button = static_cast<uint8_t>((i == 2 ? 90 : 80) + i);
    const int32_t by = oy + (top ? 42 : 194);
    // Box corners are inclusive, hence the - 1; a pixel count equal to width times height shows
    // that nothing covers the button.
    EXPECT_EQ(box_of(button), (box_rec{x + 43, by, x + 43 + button_w - 1, by + button_h - 1, button_w * button_h}));
    const int32_t lx = x + 87 - logo_w / 2, ly = oy + (top ? 85 : 238) - logo_h / 2;
    // Logos and display names are numbered one above the clan table: clan 2 has logo 3, colour
    // 103.
    EXPECT_EQ(box_of(static_cast<uint8_t>(101 + i)), (box_rec{lx, ly, lx + logo_w - 1, ly + logo_h - 1, logo_w * logo_h}));
    const std::string name = clan_display_names[static_cast<size_t>(i + 1)];
    EXPECT_TRUE(gui_text_at(x + 87 - static_cast<int32_t>(name.size()) / 2, oy + (top ? 145 : 295), name,
                            i == 2 ? style3 : style4));
  }
  const typclansdb& clan = sysrec.clan_table[2];
  EXPECT_TRUE(gui_text_at(ox + 42, oy + 353, kv_text(clan.text), style3));
  const std::vector<std::string> lines = clan_bonus_lines(clan);
  ASSERT_EQ(lines.size(), 4u);
  // The four lines fill the left column at y 364, 375, 386 and 397.
  for (size_t k = 0; k < 4; ++k)
    EXPECT_TRUE(gui_text_at(ox + 42, oy + 364 + 11 * static_cast<int32_t>(k), lines[k], style4)) << k;
  EXPECT_EQ(box_of(style4, ox + 42, oy + 406, ox + 639, oy + 479).count, 0) << "no free-units note";
}

TEST_F(ClanScreens, TheFifthLineStandsBesideTheDescription) {
  typclansdb& clan = sysrec.clan_table[1];
  clan.bonuses.push_back({});
  kv_assign(clan.bonuses.back().type_name, "sub");
  clan.bonuses.back().values.attack = 1;
  clan.flags = 2;
  selection_page(1);
  draw_clansel_menu(&screen, ox, oy);
  const std::vector<std::string> lines = clan_bonus_lines(clan);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(gui_text_at(ox + 42, oy + 397, lines[3], style4));
  // The left column ends with the fourth line, so the fifth starts a second column at x 342, level
  // with the description at y 353, and the note follows 11 pixels below it.
  EXPECT_TRUE(gui_text_at(ox + 342, oy + 353, lines[4], style4));
  EXPECT_TRUE(gui_text_at(ox + 342, oy + 364, LangStr("unit_bonus"), style4));
}

TEST_F(ClanScreens, AClanWithoutBonusesShowsTheNoteOnTheFirstLine) {
  typclansdb& clan = sysrec.clan_table[4];
  // Only the bonuses go; the clan's flags stay, so the note is still due and moves up to the first
  // line's place.
  clan.bonuses.clear();
  selection_page(4);
  draw_clansel_menu(&screen, ox, oy);
  EXPECT_TRUE(gui_text_at(ox + 42, oy + 364, LangStr("unit_bonus"), style4));
  EXPECT_EQ(box_of(style4, ox + 42, oy + 370, ox + 639, oy + 479).count, 0);
  // A fresh screen, so that nothing left by the selection page can pass for the dialog's text.
  make_screen(700, 560);
  info_dialog(4);
  draw_claninfo(&screen);
  EXPECT_TRUE(gui_text_at(ox + 42, oy + 20 + 62, LangStr("unit_bonus"), style4));
}

TEST_F(ClanScreens, NothingForAClanOutsideTheTableOrWithoutRepaint) {
  // Clan 8 is the first past the eight, -1 lies below the table and 300 far beyond it; clan 0 is
  // valid and tests the missing repaint alone.
  struct Case {
    int32_t clan;
    uint8_t repaint;
  } cases[] = {{8, 1}, {-1, 1}, {300, 1}, {0, 0}};
  for (const Case& c : cases) {
    make_screen(700, 560);
    selection_page(c.clan);
    bg_redraw = c.repaint;
    draw_clansel_menu(&screen, ox, oy);
    // A blank screen has all 700 * 560 pixels in colour 0, so a single drawn pixel fails the
    // check.
    EXPECT_EQ(box_of(0).count, 700 * 560) << c.clan;
    // Clan 0 is in the table, so a blank dialog is not expected of it.
    if (!c.repaint) continue;
    info_dialog(c.clan);
    draw_claninfo(&screen);
    EXPECT_EQ(box_of(0).count, 700 * 560) << c.clan;
  }
}

TEST_F(ClanScreens, InformationShowsLogoNameDescriptionAndBonuses) {
  info_dialog(4);  // Forgewright, with free units
  DrawGameMnu(&screen);  // through the dialog table
  // The logo ends at ox + 384 whatever its width: ten pixels wide, it starts at ox + 375.
  EXPECT_EQ(box_of(105), (box_rec{ox + 385 - logo_w, oy + 15, ox + 384, oy + 15 + logo_h - 1, logo_w * logo_h}));
  EXPECT_TRUE(gui_text_at(ox + 200 - 11 / 2, oy + 18, "Forgewright", style3));
  const typclansdb& clan = sysrec.clan_table[4];
  // Boxed texts stand two pixels above their box, and the box is given two up.
  EXPECT_EQ(run_at(ox + 15, oy + 60 - 4, style5), static_cast<int32_t>(kv_view(clan.text).size()));
  // With the one-pixel font a text's run is as long as its character count, so run_at is compared
  // with the size of each line.
  const std::vector<std::string> lines = clan_bonus_lines(clan);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t k = 0; k < 3; ++k)
    EXPECT_EQ(run_at(ox + 15, oy + 20 + 62 + 11 * static_cast<int32_t>(k) - 4, style9),
              static_cast<int32_t>(lines[k].size()))
        << k;
  // The note comes after the three bonus lines, 3 * 11 = 33 pixels below the first.
  EXPECT_TRUE(gui_text_at(ox + 42, oy + 20 + 62 + 33, LangStr("unit_bonus"), style4));
}

}  // namespace
