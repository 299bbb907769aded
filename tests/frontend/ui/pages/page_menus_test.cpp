/*
 * Presses points on the menu pages and checks which widget answers and which setting changes, then
 * checks what a reset of the interface leaves in the shared state. The Pages fixture's open()
 * picks the window size, game state and menu and rebuilds the widgets, and expect_hits() walks a
 * table of presses through reached(). The settings, list positions and player records are globals,
 * so a test sets what it depends on before opening a page or calling ResetGUI(), and some tests
 * put values back at the end.
 */
#include <string>
#include <vector>

#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_menus.h"
#include "frontend/ui/pages/page_options.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/ui/widgets/widget_input.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/ui/screen_fixture.h"

namespace {

// A point on a page, what a press there reaches and the setting it edits.
struct hit {
  int32_t x, y;
  std::string reaches;
  // Null where the press has no one-byte setting to compare; then only the text in reaches is
  // checked.
  uint8_t* edits = nullptr;
};

struct Pages : ScreenTest {
  void open(int32_t state, int32_t menu, int32_t w, int32_t h) {
    screen(w, h);
    game.game_state = state;
    frame_menu_id = menu;
    // The rebuild comes last so that it sees the new window size, state and menu.
    ResetGUIWidgets();
  }
  void expect_hits(const std::vector<hit>& hits) {
    for (const hit& h : hits) {
      // Read before reached() makes the press. Only a difference is asked for, so a row works from
      // either starting value, but it fails if the press leaves the byte as it was.
      const uint8_t before = h.edits ? *h.edits : 0;
      EXPECT_EQ(reached(h.x, h.y), h.reaches) << "at " << h.x << "," << h.y;
      if (h.edits) {
        EXPECT_NE(*h.edits, before) << "at " << h.x << "," << h.y;
      }
    }
  }
};

}  // namespace

TEST_F(Pages, EveryOptionReachesItsSetting) {
  // Both scales start off so that each press has something to change. The rows run in order: the
  // press at (331, 101) turns all_scale on, and the one at (331, 121) turns up_scale on.
  up_scale = all_scale = 0;
  open(0, fm_options, 640, 480);
  expect_hits({
      {21, 81, "check 0", &sysrec.autosave},
      {71, 101, "input 0"},
      {71, 125, "check 0, check 0", &lang_rus},
      {121, 125, "check 0, check 0", &lang_eng},
      {231, 81, "check 0", &sound_on},
      {331, 81, "check 0", &music_on},
      {231, 101, "check 0", &mem_short},
      {331, 101, "check 700 action", &all_scale},
      {331, 121, "check 700 action, check 701 action", &up_scale},  // turns the other scale off
      {231, 141, "check 0", &show_fps},
      {231, 161, "check 0", &grpcfg.system_cursor},
      {231, 181, "check 0", &grpcfg.fog_of_war},
      {231, 201, "check 0", &grpcfg.unit_shadows},
      {441, 81, "check 0", &fullscreen_edit},
      {506, 104, "input 0"},
      {571, 104, "input 1"},
      {435, 131, "own 5"},
      {441, 166, "check 0", &Double_Buffering},
      {441, 186, "check 0", &vke_checkres},
      {441, 206, "check 0", &mapedge},
      {150, 283, "slider"},
      {150, 303, "slider"},
      {21, 316, "check 0", &ut_square},
      {21, 336, "check 0", &ut_circle},
      {21, 356, "check 0", &ut_offset},
      {21, 376, "check 0", &center_zoom},
      {150, 403, "slider"},
      {441, 276, "check 0", &grpcfg.edge_scrolling},
      {441, 296, "check 0", &grpcfg.minimap_control},
      {228, 441, "button 1001"},
      {5, 5, ""},
      {300, 300, ""},
  });
  EXPECT_EQ(screen_bg[0][fm_options], 12);
  // Stops the test on a null handle, before the next line reads through it.
  ASSERT_NE(allscale_check, nullptr);
  EXPECT_EQ(allscale_check->value, &all_scale);
  EXPECT_EQ(upscale_check->value, &up_scale);
}

TEST_F(Pages, SlidersHoldFractionsOfTheirRanges) {
  open(0, fm_options, 640, 480);
  // The presses lie 25, 50 and 100 pixels to the right of x 140. On the two density sliders that
  // is a hundredth per pixel, giving 0.25 and 0.5; on the zoom slider 100 pixels give 3.0.
  reached(140 + 25, 283);
  reached(140 + 50, 303);
  reached(140 + 100, 403);
  EXPECT_FLOAT_EQ(fog_density, 0.25F);
  EXPECT_FLOAT_EQ(shadow_density, 0.5F);
  EXPECT_FLOAT_EQ(zoom_speed, 3.0F);
}

TEST_F(Pages, TheOptionsPageOpensWithTheSettingsInForce) {
  // Set before the page opens, because opening copies it into fullscreen_edit, the value the check
  // box works on.
  fullscreen = 1;
  open(0, fm_options, 800, 600);
  EXPECT_EQ(fullscreen_edit, 1);
  EXPECT_EQ(screen_w_text, "800");
  EXPECT_EQ(screen_h_text, "600");
  // Not on this page in another state.
  open(3, fm_options, 640, 480);
  EXPECT_EQ(reached(21, 81), "");
}

TEST_F(Pages, MainMenuButtons) {
  // A press is matched after taking off the corner: (226, 291) is (56, 61) within the page. The
  // last row presses (56, 61) on the window itself and must find nothing, which shows that the
  // corner is really applied.
  open(0, fm_mainmenu, 640, 480);  // corner (170, 230)
  expect_hits({
      {226, 291, "button 0"},
      {226, 321, "button 2"},
      {226, 351, ""},
      {226, 381, "button 3"},
      {226, 411, "button 4"},
      {56, 61, ""},
  });
  EXPECT_EQ(screen_bg[0][fm_mainmenu], 25);
}

TEST_F(Pages, MapListSelectAndPageArrows) {
  // Thirteen maps give pages starting at 0, 6 and 12, so the third turn of the wheel stays at 12.
  map_count = 13;
  open(0, fm_maplist, 640, 480);
  expect_hits({
      {436, 441, "button 1001"},
      {601, 51, "arrow 0 -"},
      {601, 281, "arrow 0 +"},
      {300, 150, ""},
  });
  EXPECT_EQ(screen_bg[0][fm_maplist], 53);
  // The area steps a page of six, up to the first map of the last page.
  for (int32_t expected : {6, 12, 12}) {
    mwheelint(0, 300, 150, 1);
    EXPECT_EQ(map_list_pos, expected);
  }
  map_count = 0;
}

TEST_F(Pages, MapListRangeEndsAtTheLastPageOfSix) {
  // The last page starts at the largest multiple of six below the count, or at 0 for an empty
  // list. Twelve maps therefore end at 6, not at an empty page at 12, and a thirteenth opens that
  // page.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 0}, {6, 0}, {7, 6}, {12, 6}, {13, 12}, {18, 12}, {19, 18}};
  for (const auto& [count, last] : cases) EXPECT_EQ(map_list_last_page(count), last) << count;
}

TEST_F(Pages, SavedGamesServeTheMenuPageAndTheInGameDialog) {
  const std::vector<hit> at_origin = {
      {16, 15, "check 461 action", &sysrec.newest_only},
      {526, 12, "input 9"},
      {31, 441, "arrow 10 -"},
      {56, 441, "arrow 10 +"},
      {456, 444, "button 1002"},
      {536, 444, "button 1001"},
  };
  open(0, fm_loadgame, 640, 480);
  expect_hits(at_origin);
  EXPECT_EQ(screen_bg[0][fm_loadgame], -1);
  open(1, 0, 800, 600);
  // Set after open() has rebuilt the widgets, with no further rebuild requested here before the
  // presses.
  menus.dialog_id = dlg_saveload;
  std::vector<hit> in_dialog = at_origin;
  for (hit& h : in_dialog) {
    // The 640 by 480 page is centred in 800 by 600, so its corner is at (80, 60) and every point
    // moves by that much.
    h.x += 80;
    h.y += 60;
  }
  expect_hits(in_dialog);
}

TEST_F(Pages, TheFilterBoxEditsTheCoreFilter) {
  // The box starts with this text and the typed letters go to its end, making "anya".
  kv_assign(sysrec.player_filter, "an");
  open(0, fm_loadgame, 640, 480);
  mdownint(kf_lbutton, 530, 15);
  keyint('y', 0);
  keyint('a', 0);
  mdownint(kf_lbutton, 300, 300);  // a press elsewhere commits
  EXPECT_EQ(kv_text(sysrec.player_filter), "anya");
}

TEST_F(Pages, ResetGuiStartsTheLobbyWithTwoDefaultPlayers) {
  game.player_count = 5;
  kv_assign(player(0).name, "Anna");
  kv_assign(player(1).name, "Boris");
  kv_assign(player(2).name, "Cyril");
  map_list_pos = save_list_pos = 12;
  save_hover = 3;
  ResetGUI();
  // Made from the five old names before the count drops to two. Each gives up to three letters,
  // and the two nameless players add only their separators, hence the two underscores at the end.
  EXPECT_EQ(kv_text(game.game_name), "Ann_Bor_Cyr__");
  EXPECT_EQ(game.player_count, 2);
  EXPECT_EQ(game.current_player, 0);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(kv_text(player(i).name), "plr" + std::to_string(i + 1));
    EXPECT_EQ(player(i).colour_number, i + 1);
    EXPECT_EQ(player(i).colour.r, game_palette[i + 1].r);
    EXPECT_EQ(player(i).credits, 250);
    EXPECT_EQ(player(i).start_credits, 250);
  }
  EXPECT_EQ(cur_player_name, "plr1");
  EXPECT_EQ(map_list_pos + save_list_pos + save_selected, 0);
  EXPECT_EQ(save_hover, -1);
  EXPECT_EQ(screen_calls.front(), "cmd 1 98 0 0 0");
  EXPECT_EQ(storage_captions[4], "dp-ug");
}

TEST_F(Pages, ResetGuiKeepsTheGameInProgress) {
  // State 1 makes ResetGUI() keep the players' names and credits. The name box text is still
  // refreshed from the current player, and a typed handover password is still dropped.
  game.game_state = 1;
  kv_assign(player(1).name, "Boris");
  player(1).credits = 17;
  game.current_player = 1;
  handover_password_text = "typed";
  ResetGUI();
  EXPECT_EQ(kv_text(player(1).name), "Boris");
  EXPECT_EQ(player(1).credits, 17);
  EXPECT_EQ(cur_player_name, "Boris");
  EXPECT_TRUE(handover_password_text.empty());
}

TEST_F(Pages, ZoomLimitsFollowTheScaleSettings) {
  const struct {
    uint8_t all, up;
    double grid;
  } cases[] = {{0, 0, 8}, {1, 0, 6}, {0, 1, 10}, {1, 1, 8}};
  for (const auto& c : cases) {
    all_scale = c.all;
    up_scale = c.up;
    ResetGUI();
    EXPECT_EQ(mapview.grid_zoom, c.grid);
    EXPECT_EQ(mapview.unit1_zoom, c.grid - 6);
    EXPECT_EQ(mapview.unit2_zoom, c.grid - 4);
  }
  all_scale = up_scale = 0;
}

TEST_F(Pages, TheLanguageBoxesShowTheLanguageInForce) {
  const struct {
    const char* name;
    uint8_t rus, eng;
  } cases[] = {{"rus", 1, 0}, {"ENG", 0, 1}, {"Rus", 1, 0}, {"fra", 0, 0}};
  const std::string kept = grpcfg.language;
  for (const auto& c : cases) {
    grpcfg.language = c.name;
    ResetGUIWidgets();
    EXPECT_EQ(lang_rus, c.rus) << c.name;
    EXPECT_EQ(lang_eng, c.eng) << c.name;
    EXPECT_EQ(lang_choice, c.rus + 2 * c.eng) << c.name;
    EXPECT_EQ(lang_choice_shown, lang_choice) << c.name;
  }
  grpcfg.language = kept;
}
