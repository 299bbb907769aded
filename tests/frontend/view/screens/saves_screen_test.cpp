// The saved-games screen on the default data set's rules: the ten slots of
// the page, the detail panel of the hovered save, the shown names and dates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/dataset_scene.h"
#include "frontend/view/screens/saves_screen.h"

namespace {

constexpr uint8_t page_colour = 50;  // the flat loadpic.png
// Ink colour each text style leaves on the screen; the checks tell styles apart by these values.
constexpr uint8_t style0 = 162, style2 = 1, style3 = 2, style5 = 5, style6 = 4, style7 = 165;

// The menu page of saved games: 640 x 480 at (30, 40).
struct SavesScreen : DataSetScene {
  // save_page_entries points into this vector, so tests edit entries in place after list() and do
  // not resize it.
  std::vector<savetyp> saves;
  double saved_time = frame_time;
  void SetUp() override {
    DataSetScene::SetUp();
    // State and menu id come before origin(), because the page corner depends on both.
    game.game_state = 0;
    frame_menu_id = fm_loadgame;
    origin();
    frame_sprs[40] = flat(640, 480, page_colour);
    bg_redraw = 1;
  }
  void TearDown() override {
    // These pointers lead into saves, which ends with the fixture, so they are cleared here.
    save_page_entries.fill(nullptr);
    save_hover = -1;
    save_list_pos = save_selected = 0;
    frame_time = saved_time;
    // The frames' pixels come from malloc in the test and must be freed before the record is
    // reset, which drops the pointers.
    for (shortvid8frmtyp& f : saveload_anim.frames) std::free(f.pixels);
    saveload_anim = shortvid8typ{};
    frame_menu_id = fm_mainmenu;
    DataSetScene::TearDown();
  }
  // count saves in the list, the page from pos as PrepareScreen fills it.
  void list(int32_t count, int32_t pos) {
    // Every entry is rebuilt from defaults, so changes made by an earlier case are lost and must
    // be made again after each call.
    saves.assign(static_cast<size_t>(count), savetyp{});
    for (int32_t i = 0; i < count; ++i) {
      savetyp& e = saves[static_cast<size_t>(i)];
      kv_assign(e.game_name, "Duel");
      kv_assign(e.file_name, "Duel.kvs");
      kv_assign(e.mover_name, "Anna");
      e.turn = 7;
      e.map_known = e.unitset_known = 1;
      e.rules = sysrec.rules;
    }
    sysrec.shown_saved_game_count = count;
    save_list_pos = pos;
    save_page_entries.fill(nullptr);
    // Stops at ten slots or at the end of the list; the other slots stay null. list(13, 10) fills
    // slots 0 to 2 with saves 10 to 12.
    for (int32_t k = 0; k < 10 && pos + k < count; ++k)
      save_page_entries[static_cast<size_t>(k)] = &saves[static_cast<size_t>(pos + k)];
  }
  // Two opposite corners of the panel's frame must match, since style 3 text leaves the same
  // colour 2.
  bool panel_shown() const { return at(ox + 230, oy + 50) == 2 && at(ox + 410, oy + 410) == 2; }
};

TEST_F(SavesScreen, AnEmptyListShowsThePictureTitleAndAnimationOnly) {
  saveload_anim.loaded = 1;
  saveload_anim.frame_count = 3;
  saveload_anim.speed = 100;
  saveload_anim.width = 4, saveload_anim.height = 3;
  // Frame f is filled with colour 70 + f, so the colour found on the screen names the frame shown.
  for (uint8_t f = 0; f < 3; ++f) {
    shortvid8frmtyp frame;
    frame.pixels = static_cast<uint8_t*>(std::malloc(12));
    std::memset(frame.pixels, 70 + f, 12);
    saveload_anim.frames.push_back(frame);
  }
  frame_time = 0.25;  // 250 ms at 100 ms a frame: frame 2
  list(0, 0);
  // A hover left over from a longer list: with no saves, drawing has to reset it to -1.
  save_hover = 0;
  draw_saves_screen(&screen);
  EXPECT_EQ(at(ox + 1, oy + 1), page_colour);
  EXPECT_TRUE(gui_text_at(ox + 316 - 11 / 2, oy + 13, "Saved games", style2));
  EXPECT_EQ(box_of(72), (box_rec{ox + 255, oy + 104, ox + 258, oy + 106, 12}));
  EXPECT_EQ(box_of(style7).count + box_of(style5).count, 0) << "no numbers";
  EXPECT_EQ(save_hover, -1);
  EXPECT_FALSE(panel_shown());
  make_screen(700, 560);
  bg_redraw = 0;
  // 350 ms at 100 ms a frame is step 3, which wraps round the three frames to 0.
  frame_time = 0.35;  // frame 0
  draw_saves_screen(&screen);
  EXPECT_EQ(at(ox + 1, oy + 1), 0) << "the picture only while the page is repainted";
  EXPECT_EQ(box_of(70).count, 12);
  saveload_anim.speed = 0;  // a header without a frame time shows no frame
  make_screen(700, 560);
  draw_saves_screen(&screen);
  EXPECT_EQ(box_of(70).count + box_of(71).count + box_of(72).count, 0);
}

TEST_F(SavesScreen, TheLastPageNumbersEveryRowAndFillsOnlyTheEntries) {
  list(13, 10);
  // The selection is an index into the whole list, not the page: 11 - 10 marks slot 1.
  save_selected = 11;
  saves[10].turn = 12;
  kv_assign(saves[10].game_name, "Campaign of the north");
  kv_assign(saves[10].mover_name, "Commander");
  kv_assign(saves[11].file_name, "Autosave-Duel.kvs");
  saves[11].map_known = 0;
  kv_assign(saves[12].file_name, "A-very-long-save-file-name.kvs");
  saves[12].no_local_copy = 1;
  draw_saves_screen(&screen);
  for (int32_t s = 0; s < 10; ++s) {
    SCOPED_TRACE(s);
    // Slots run down a column of five and then on to the next, 402 pixels right: slot 7 is column
    // 1, row 2.
    const int32_t c = s / 5, r = s % 5, x = ox + 402 * c, y = oy + 76 * r;
    const uint8_t mark = s == 1 ? style5 : style7;
    EXPECT_EQ(run_at(x + 39 - 1, y + 62, mark), 2) << "the number " << 11 + s << ", centred, in font 1";
    // Slots 3 to 9 have a number but no save, so none of the inks used for names may appear in
    // their text area.
    if (s >= 3) {
      EXPECT_EQ(box_of(style2, x + 15, y + 48, x + 210, y + 108).count + box_of(style3, x + 15, y + 48, x + 210, y + 108).count +
                    box_of(style6, x + 15, y + 48, x + 210, y + 108).count,
                0);
      continue;
    }
    // list() sets no save time, and the slot then shows these letters in place of figures.
    EXPECT_TRUE(gui_text_at(x + 22, y + 80, "dd/mm", mark));
    EXPECT_TRUE(gui_text_at(x + 22, y + 90, "hh:nn", mark));
  }
  // The player to move is cut to six characters here, while the game name beside it stays whole.
  EXPECT_TRUE(gui_text_at(ox + 163, oy + 65, "Comman", style3));
  EXPECT_TRUE(gui_text_at(ox + 60, oy + 65, "Campaign of the north(12)", style2)) << "whole: it fits before the player to move";
  EXPECT_TRUE(gui_text_at(ox + 60, oy + 141, "Duel(7)", style2));
  EXPECT_TRUE(gui_text_at(ox + 60, oy + 88, "Duel", style3));
  EXPECT_TRUE(gui_text_at(ox + 163, oy + 141, "Anna", style3));
  EXPECT_TRUE(gui_text_at(ox + 60, oy + 164, LangStr("autosave-") + "Duel", style2)) << "map unknown";
  EXPECT_TRUE(gui_text_at(ox + 60, oy + 240, "A-very-long-save-file-name", style6)) << "not downloaded";
}

TEST_F(SavesScreen, AHoverPastTheEntriesDrawsNoPanel) {
  struct Case {
    int32_t count, pos, hover;
    bool prepared, panel;
    int32_t hover_after;
  } cases[] = {
      {13, 10, 2, true, true, 2},   {13, 10, 3, true, false, -1}, {13, 10, 12, true, false, -1},
      {25, 10, 5, false, false, 5}, {0, 0, 0, true, false, -1},   {25, 10, 12, true, false, 12},
  };
  // The hover is a slot on the page. It is reset when position + hover reaches the list's count:
  // 10 + 3 = 13 of 13 gives -1, but 10 + 12 = 22 of 25 is kept although the page has only ten
  // slots. The panel also needs a filled entry, so an unprepared page draws none and keeps its
  // hover of 5.
  for (const Case& k : cases) {
    make_screen(700, 560);
    list(k.count, k.pos);
    if (!k.prepared) save_page_entries.fill(nullptr);
    save_hover = k.hover;
    draw_saves_screen(&screen);
    EXPECT_EQ(panel_shown(), k.panel) << k.count << " " << k.pos << " " << k.hover;
    EXPECT_EQ(save_hover, k.hover_after) << k.count << " " << k.pos << " " << k.hover;
  }
}

TEST_F(SavesScreen, ThePanelListsTheSavesSettings) {
  // If the darkening table left the page colour unchanged, the checks for darkened pixels below
  // would prove nothing.
  ASSERT_NE(color_tables[0][page_colour], page_colour);
  const uint8_t dim = color_tables[0][page_colour];
  for (uint8_t not_downloaded : {0, 1}) {
    SCOPED_TRACE(int{not_downloaded});
    make_screen(700, 560);
    list(3, 0);
    savetyp& e = saves[1];
    kv_assign(e.map_name, "verdane");
    kv_assign(e.mover_name, "nxtrn");  // a language key: shown translated
    e.opening_turns = 3;
    e.no_local_copy = not_downloaded;
    e.unitset_known = 0;
    rulestyp& r = e.rules;
    // The raw, fuel and gold lines expect poor, medium and rich, which are entries 1 to 3; reading
    // from entry 0 would give rich, poor, medium.
    r.deposit_richness = {2, 0, 1, 2};
    r.fuel = 1, r.fuel_transfer = 0, r.debug = 1, r.expensive_fuel = 0;
    // Two flags set and two clear cover both looks of a rule line: style 3 with "+" when set,
    // style 6 with "-" when clear.
    r.unloading_flag_2 = 1, r.unloading_flag_1 = 0, r.unloading_flag_4 = 0, r.unloading_flag_8 = 1;
    save_hover = 1;
    draw_saves_screen(&screen);
    // The hovered slot (column 0, row 1) and the panel are darkened.
    EXPECT_EQ(at(ox + 15, oy + 124), dim);
    EXPECT_EQ(at(ox + 209, oy + 183), dim);
    // The darkened slot spans columns 15 to 209 and starts at row 48 + 76 = 124; the pixels just
    // left and right of it must keep the page colour.
    EXPECT_EQ(at(ox + 14, oy + 124), page_colour);
    EXPECT_EQ(at(ox + 210, oy + 183), page_colour);
    EXPECT_EQ(at(ox + 300, oy + 405), dim);
    EXPECT_TRUE(panel_shown());
    struct Line {
      std::string label;
      uint8_t label_colour;
      std::string value;
      uint8_t value_colour;
      int32_t x = 240;
    };
    std::vector<Line> lines = {{"Duel.kvs", style0, "", 0}, {"Duel", style0, "", 0}};
    // This line exists only for a save that is not downloaded, and it moves all later lines down
    // by 16 pixels.
    if (not_downloaded) lines.push_back({LangStr("not_downloaded"), style6, "", 0});
    const std::vector<Line> rest = {
        {LangStr("nxtrn"), style0, LangStr("nxtrn"), style3},
        {LangStr("mm-map"), style0, "verdane", style3},
        {LangStr("trn-N"), style0, "7 (3)", style3},
        {LangStr("mm-plrsgld"), style0, std::to_string(sysrec.rules.starting_gold), style3},
        {LangStr("mm-plrsres"), style0, std::to_string(sysrec.rules.deposit_amount), style3},
        {LangStr("mm-unitset"), style0, "original", style2},
        {LangStr("mm-res"), style0, "", 0},
        {LangStr("raw"), style0, LangStr("mm-poor"), style3, 250},
        {LangStr("fuel"), style0, LangStr("mm-med"), style3, 250},
        {LangStr("gold"), style0, LangStr("mm-rich"), style3, 250},
        {LangStr("rules"), style0, "", 0},
        {LangStr("mm-fuel"), style3, "+", style0},
        {LangStr("mm-fuelxf"), style6, "-", style0},
        {LangStr("mm-dbgn"), style2, "+", style0},
        {LangStr("mm-expref"), style6, "-", style0},
        {LangStr("mm-spd"), style3, "+", style0},
        {LangStr("mm-sht"), style6, "-", style0},
        {LangStr("mm-spdone"), style6, "-", style0},
        {LangStr("mm-spdlone"), style3, "+", style0},
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    for (size_t n = 0; n < lines.size(); ++n) {
      const Line& l = lines[n];
      // The place in the vector sets the row, so the order of the lines is part of what is
      // checked: the player to move is at oy + 92, or oy + 108 below the not-downloaded line.
      const int32_t y = oy + 60 + 16 * static_cast<int32_t>(n);
      EXPECT_TRUE(gui_text_at(ox + l.x, y, l.label, l.label_colour)) << n << " " << l.label;
      if (!l.value.empty()) {
        EXPECT_TRUE(gui_right_at(ox + 405, y, l.value, l.value_colour)) << n << " " << l.value;
      }
    }
  }
}

TEST_F(SavesScreen, ADebugSaveClearsTheOtherStyleOfItsLabel) {
  list(1, 0);
  saves[0].rules.debug = 0;
  save_hover = 0;
  draw_saves_screen(&screen);
  // "mm-dbgn" is line 16 (no not-downloaded line): style 3 when clear.
  EXPECT_TRUE(gui_text_at(ox + 240, oy + 60 + 16 * 15, LangStr("mm-dbgn"), style3));
  // Only the label changes style with the debug rule; the sign keeps style 0 either way.
  EXPECT_TRUE(gui_right_at(ox + 405, oy + 60 + 16 * 15, "-", style0));
}

TEST_F(SavesScreen, ShownNamesLoseTheirExtensionAndTranslateTheAutosavePrefix) {
  // The cases below spell out the translated prefix, so they hold only with this language text.
  ASSERT_EQ(LangStr("autosave-"), "Auto: ");
  struct Case {
    const char* file;
    std::string shown;
  } cases[] = {
      {"Autosave-Duel.kvs", "Auto: Duel"}, {"autosave-x.kvs", "Auto: x"}, {"mygame.kvs", "mygame"},
      {"a.kvs.kvs", "a"},                  {"plain", "plain"},            {"nxtrn", LangStr("nxtrn")},
  };
  // The prefix matches in either case, a repeated extension goes entirely, and a name that is
  // itself a language key is shown translated.
  for (const Case& c : cases) {
    savetyp e;
    kv_assign(e.file_name, c.file);
    EXPECT_EQ(shown_save_name(e), c.shown) << c.file;
  }
}

TEST(SaveTimes, ShownInLocalStandardTime) {
  const char* old = std::getenv("TZ");
  // Copied before the first setenv, which may invalidate the text getenv returned; afterwards old
  // is only tested for null.
  const std::string saved = old ? old : "";
  struct Case {
    const char* zone;
    const char *date, *clock;
  } cases[] = {{"UTC0", "14/11", "22:13"}, {"XYZ-3", "15/11", "01:13"}, {"ABC5", "14/11", "17:13"}};
  for (const Case& c : cases) {
    // In a POSIX zone string the sign counts westward: XYZ-3 is three hours ahead of UTC, so 22:13
    // becomes 01:13 the next day, and ABC5 is five behind, giving 17:13. tzset makes the new zone
    // take effect.
    setenv("TZ", c.zone, 1);
    tzset();
    EXPECT_EQ(save_date_text(1700000000), c.date) << c.zone;  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(save_clock_text(1700000000), c.clock) << c.zone;
  }
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    // A variable that was not set before is removed again, so later tests in the process see the
    // same environment.
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
