/*
 * Presses keys on the menu pages and checks the choice, the list position and the recorded sounds
 * and commands. Most tests set a page with stage, then walk a table of cases that gives the start
 * value, the key and the expected result. The recorded calls pile up until take returns and
 * empties them, so a test calls take before a press to drop old ones and after it to read the new
 * ones. The edges of each list matter most: there a key must change nothing and, where calls are
 * checked, make no sound.
 */
#include "frontend/ui/input/keyboard_menus.h"

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/program_events.h"
#include "frontend/platform/services/shell.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/page_newgame.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/play_fixture.h"

namespace {

struct MenuKeys : PlayTest {
  void SetUp() override {
    PlayTest::SetUp();
    // The count and the name list are set together so that indexes 0 to 7 are valid in both.
    map_count = 8;
    map_names.assign(8, "m");
    map_selected = 0;
    map_list_pos = 0;
  }
  void TearDown() override {
    map_count = 0;
    map_names.clear();
    PlayTest::TearDown();
  }
  void saves(int32_t n) {
    // Replaces the whole list, so saves(0) leaves it empty.
    sysrec.saved_game_list.assign(static_cast<size_t>(n), savetyp{});
    for (int32_t i = 0; i < n; ++i) kv_assign(sysrec.saved_game_list[static_cast<size_t>(i)].game_name, "g" + std::to_string(i));
  }
};

TEST_F(MenuKeys, SavedGamesNavigation) {
  stage(0, fm_loadgame);
  saves(25);
  struct Case {
    int32_t from, key;
    uint32_t flags;
    int32_t to, list_pos, hover;
  };
  // Right and left move by 5, Shift with an arrow by 10, and the result is held within 0 to 24.
  // The list position is the start of the block of ten and the hover the place in it: End gives
  // 24, so 20 and 4.
  const Case cases[] = {
      {3, key_down, 0, 4, 0, 4},          {24, key_down, 0, 24, -1, -1},  // the last entry keeps
      {0, key_up, 0, 0, -1, -1},          {3, key_right, 0, 8, 0, 8},
      {3, key_right, kf_shift, 13, 10, 3}, {12, key_left, 0, 7, 0, 7},
      {12, key_home, 0, 0, 0, 0},         {12, key_end, 0, 24, 20, 4},
      {12, key_pageup, 0, 2, 0, 2},       {12, key_pageup, kf_shift, 0, 0, 0},
      {12, key_pagedown, 0, 22, 20, 2},   {12, key_pagedown, kf_shift, 24, 20, 4},
      {20, key_down, kf_shift, 24, 20, 4}, {12, key_up, kf_shift, 2, 0, 2},
  };
  for (const Case& c : cases) {
    save_selected = c.from;
    // The -1 marks both values as untouched, so a key that keeps the choice is seen to leave them
    // alone.
    save_list_pos = save_hover = -1;
    take();
    press(c.key, c.flags);
    EXPECT_EQ(save_selected, c.to) << c.from << " " << c.key;
    EXPECT_EQ(save_list_pos, c.list_pos) << c.from << " " << c.key;
    EXPECT_EQ(save_hover, c.hover) << c.from << " " << c.key;
    EXPECT_EQ(take(), c.to == c.from ? Calls{} : Calls{"snd 5"});
  }
  saves(0);
  save_selected = 0;
  press(key_end);
  EXPECT_EQ(save_selected, -1);  // an empty list has no choice
}

TEST_F(MenuKeys, TabCyclesTheSaveFilter) {
  stage(1, dlg_saveload);
  // From (0, 0) Tab sets the first flag, then swaps to the second, then clears both; the middle
  // step issues no command.
  const std::pair<int, int> want[] = {{1, 0}, {0, 1}, {0, 0}};
  const Calls calls[] = {{"cmd 121 0 0 0 0"}, {}, {"cmd 121 0 0 0 0"}};
  for (int i = 0; i < 3; ++i) {
    press(key_tab);
    EXPECT_EQ(sysrec.filter_flag_set, want[i].first);
    EXPECT_EQ(sysrec.filter_flag_clear, want[i].second);
    EXPECT_EQ(take(), calls[i]);
  }
}

TEST_F(MenuKeys, NewGameMapAndPlayers) {
  stage(0, fm_newgame);
  game.player_count = 4;
  game.current_player = 0;
  struct Case {
    int32_t key;
    uint32_t flags;
    int32_t map, player, count;
  };
  // The rows build on each other, since nothing is reset between them. Digits choose a player,
  // counted from one, so '3' gives player 2 and '5' is ignored with four players. Shift turns
  // digits and up or down into changes of the player count.
  const Case cases[] = {
      {key_right, 0, 1, 0, 4}, {key_right, kf_shift, 7, 0, 4}, {key_right, 0, 7, 0, 4},
      {key_left, kf_shift, 0, 0, 4}, {key_left, 0, 0, 0, 4},  {'3', 0, 0, 2, 4},
      {'5', 0, 0, 2, 4},        {key_up, 0, 0, 3, 4},        {key_up, 0, 0, 3, 4},
      {'6', kf_shift, 0, 3, 6}, {key_down, kf_shift, 0, 3, 5}, {key_down, 0, 0, 2, 5},
  };
  for (const Case& c : cases) {
    press(c.key, c.flags);
    EXPECT_EQ(map_selected, c.map) << c.key << " " << c.flags;
    EXPECT_EQ(game.current_player, c.player) << c.key << " " << c.flags;
    EXPECT_EQ(game.player_count, c.count) << c.key << " " << c.flags;
  }
  // 20 and 2 are the ends of the player count, and a step beyond either is ignored.
  game.player_count = 20;
  press(key_up, kf_shift);
  EXPECT_EQ(game.player_count, 20);
  game.player_count = 2;
  press(key_down, kf_shift);
  EXPECT_EQ(game.player_count, 2);
}

TEST_F(MenuKeys, ThePlayerKeysShowTheChosenPlayersName) {
  stage(0, fm_newgame);
  game.player_count = 3;
  game.current_player = 0;
  kv_assign(game.players[2].name, "Carla");
  build_newgame_pages();
  pinputbox_type name_box = nullptr;
  // The box is recognised by the address of the variable it edits.
  for (pinputbox_type b : inputbox_list)
    if (b->short_var == &cur_player_name) name_box = b;
  ASSERT_NE(name_box, nullptr);
  press('3');
  // The text held by the box itself has to follow the choice, not just the current player number.
  EXPECT_EQ(*name_box->text, "Carla");
  free_gui();
}

TEST_F(MenuKeys, MapList) {
  stage(0, fm_maplist);
  struct Case {
    int32_t from, key, map, list_pos;
  };
  // Maps lie in rows of three, so down adds 3 and up takes 3 away. From 6 down would give 9, past
  // the last map, so it stops at 7 and the list moves to 6. From 2 there is no row above and the
  // choice stays.
  const Case cases[] = {
      {0, '5', 4, 0},     {0, key_down, 3, 0}, {6, key_down, 7, 6},  // fewer than 3 follow
      {7, key_down, 7, 0}, {2, key_up, 2, 0},  {3, key_up, 0, 0},
      {6, key_right, 7, 6}, {7, key_right, 7, 0}, {1, key_left, 0, 0},
  };
  for (const Case& c : cases) {
    map_selected = c.from;
    map_list_pos = 0;
    press(c.key);
    EXPECT_EQ(map_selected, c.map) << c.from << " " << c.key;
    EXPECT_EQ(map_list_pos, c.list_pos) << c.from << " " << c.key;
  }
  map_selected = 0;
  // Digits count from the list position, so '3' means 6 + 2 = 8, one past the last of the eight
  // maps.
  map_list_pos = 6;
  press('3');  // past the last map
  EXPECT_EQ(map_selected, 0);
}

TEST_F(MenuKeys, ClanAndColourPages) {
  plrtyp& p = game.players[0];
  stage(3, fm_clansel);
  struct Case {
    int32_t from, key, to;
  };
  // The eight clans form two rows of four: up from 5 gives 1, down from 3 gives 7, and a step off
  // the grid is ignored.
  const Case clans[] = {{0, '8', 7}, {0, '9', 0}, {5, key_up, 1}, {3, key_up, 3}, {3, key_down, 7},
                        {4, key_down, 4}, {6, key_right, 7}, {7, key_right, 7}, {0, key_left, 0}};
  for (const Case& c : clans) {
    p.clan = c.from;
    take();
    press(c.key);
    EXPECT_EQ(p.clan, c.to) << c.from << " " << c.key;
    EXPECT_EQ(take(), c.to == c.from ? Calls{} : Calls{"snd 1"});
  }
  stage(3, fm_plrsetup);
  game_palette[3] = {.b = 1, .g = 2, .r = 3};
  // Seven colours, 0 to 6, can be chosen by key. A player holding colour 40 is brought back to 6
  // by the left key.
  const Case colours[] = {{0, '4', 3}, {0, '8', 0}, {5, key_right, 6}, {6, key_right, 6},
                          {40, key_left, 6}, {4, key_left, 3}, {0, key_left, 0}};
  for (const Case& c : colours) {
    p.colour_number = static_cast<uint8_t>(c.from);
    press(c.key);
    EXPECT_EQ(p.colour_number, c.to) << c.from << " " << c.key;
  }
  p.colour_number = 0;
  press('4');
  // Choosing a colour also copies its palette entry into the player record; entry 3 was given red
  // 3 above.
  EXPECT_EQ(p.colour.r, 3);
}

TEST_F(MenuKeys, ShopChecksItsIndexes) {
  stage(3, fm_shop);
  plrtyp& p = game.players[0];
  zm3dat& z = menus.zm3;
  z.types = {depot, tank};
  z.type_sel = 1;
  press(key_space, kf_shift);
  Calls calls = take();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "snd 2");
  EXPECT_EQ(calls[1], "cmd 11 " + std::to_string(tank) + " 1 0 0");
  // The list has two types, so index 2 is the first invalid one. Neither this press nor the next,
  // with 100 purchases already made, may leave a call behind.
  z.type_sel = 2;  // past the list
  press(key_space);
  p.purchase_count = 100;
  z.type_sel = 0;
  press(key_space);
  EXPECT_EQ(take(), Calls{});
  p.purchase_count = 2;
  p.purchase_list[1].free = 1;
  z.buy_sel = 1;
  press(key_delete);  // a given unit is not dropped
  // With two purchases index 5 is out of range, and from row 0 there is nothing above to move to.
  z.buy_sel = 5;
  press(key_delete);
  z.buy_sel = 0;
  press(key_up, kf_shift);
  EXPECT_EQ(take(), Calls{});
  press(key_delete);
  EXPECT_EQ(take(), (Calls{"snd 2", "cmd 12 0 0 0 0"}));
  press(key_down, kf_shift);
  calls = take();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "cmd 105 1 0 0 0");
  z.type_sel = 1;
  press(key_down);
  EXPECT_EQ(z.type_sel, 1);
  press(key_up);
  EXPECT_EQ(z.type_sel, 0);
  EXPECT_EQ(z.type_page, 0);
}

}  // namespace
