/*
 * Checks the life of a game, from the defaults after start-up through KV_InitGame to KV_HaltGame,
 * the clearing of the planet and a load that fails. The fixture writes a small program folder and
 * runs the start-up; most tests then fill in the lobby, start the game and look at the global
 * records game, sysrec and menus. In these tests game_state is 3 in a started game and 0 without
 * one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/commands/facade.h"
#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_table.h"
#include "core/persist/language_file.h"
#include "foundation/text/cp1251.h"
#include "persist_fixture.h"

namespace {

std::string unit_file(const std::string& name, int sort_key) {
  return crlf_lines({cp("Тип="_cp) + name, "Basics=1 0 3 " + std::to_string(sort_key) + " 0 0",
                     "Parameters=10 10 1 0 0 20 0 3 0 10 0 0 0 0 0 0"});
}

// A program folder with rules naming the set "base" (clans 0 and 2, four
// unit types), a language file and a 6 x 5 map "plain".
struct GameLifecycle : StartupTest {
  void SetUp() override {
    StartupTest::SetUp();
    put("data/rules.cfg", cp("Юнисет=base\r\n"_cp));
    put("data/unitset/base/uniset.cfg", "");
    put("data/unitset/base/clans.cfg", "[Clan 0]\r\nName=first\r\n[Clan 2]\r\nName=third\r\ntank=+2 hits\r\n");
    int key = 0;
    for (const char* t : {"tank", "constructor", "engineer", "surveyor"})
      put(std::string("data/unitset/base/units/") + t + ".cfg", unit_file(t, key++));
    put("data/lng/rus.lng", "trnstr#=Turn \r\nselapo=Pick a landing place\r\n");
    put("data/maps/plain.cfg", "sizex=6\r\nsizey=5\r\nmap=plain.map\r\npassage=plain.pas\r\n");
    put("data/maps/plain.map", tile_bytes(6, 5, 2));
    put("data/maps/plain.pas", std::string(2, '\0'));
    // The files must be in place by now, as the start-up reads the rules, clans and map list from
    // them.
    ASSERT_TRUE(start());
  }
  // The lobby's choices for a game of n players on the map.
  void lobby(const char* map, int n) {
    kv_assign(game.map_name, map);
    game.player_count = n;
    for (int p = 0; p < n; ++p) {
      kv_assign(game.players[p].name, "player" + std::to_string(p));
      kv_assign(game.lobby_passwords[p], p == 0 ? "a" : "");
      game.players[p].kind = 2;  // what the screens set is not kept
      // A different sum for each player, 100, 101, 102, shows whether the credits reach the right
      // one.
      game.players[p].start_credits = 100 + p;
    }
  }
};

TEST_F(GameLifecycle, StartUpLeavesTheNewGameDefaults) {
  EXPECT_EQ(game.game_state, 0);
  EXPECT_EQ(game.game_name, "Game-1");
  EXPECT_EQ(game.player_count, 2);
  EXPECT_EQ(game.opening_over, 1);
  EXPECT_EQ(game.rules.unit_set, "base");
  for (int p = 0; p < 2; ++p) {
    const plrtyp& pl = game.players[p];
    EXPECT_EQ(kv_text(pl.name), "plr" + std::to_string(p + 1));
    EXPECT_EQ(pl.colour_number, p + 1);
    EXPECT_EQ(pl.credits, 250);
    EXPECT_EQ(pl.start_credits, 250);
    EXPECT_EQ(pl.kind, 1);
    EXPECT_EQ(pl.landing_cell_x, -100);
    EXPECT_EQ(pl.selection, std::vector<int32_t>{-1});
    EXPECT_EQ(pl.selection_count, 0);
    EXPECT_EQ(pl.bookmarks[3].x, -1);
  }
  // Clans 0 and 2 need three entries, since the table is indexed by clan number and 1 stays as a
  // gap.
  ASSERT_EQ(sysrec.clan_table.size(), 3u);
  EXPECT_TRUE(sysrec.unit_type_table.empty());  // unit types come with a game
}

TEST_F(GameLifecycle, NewGameSeatsEveryPlayerOfTheLobby) {
  // Capitals on purpose: the file is plain.cfg, and the name is matched in any case.
  lobby("PLAIN", 3);
  KV_InitGame();
  ASSERT_EQ(game.game_state, 3);
  EXPECT_EQ(game.map_width, 6);
  EXPECT_EQ(game.tiles.size(), 30u);
  EXPECT_EQ(game.unit_type_count, 4);
  EXPECT_EQ(sysrec.loaded_unit_set, "base");
  EXPECT_EQ(game.current_player, 0);
  // The password is kept as upper-case MD5 hex, here that of the lobby's "a".
  EXPECT_EQ(game.players[0].password_digest, "0C9A8074F8640985DA6ABE73BA57ACCD");
  EXPECT_EQ(game.players[1].password_digest, "D495655882F9D46F63A4F23FEACB0C09");
  // The lobby sets no clan, so the test accepts whichever defined ones the game gives.
  std::set<int32_t> clans;
  for (int p = 0; p < 3; ++p) {
    const plrtyp& pl = game.players[p];
    EXPECT_EQ(pl.kind, 1);
    EXPECT_EQ(pl.present, 1);
    EXPECT_EQ(pl.setup_pending, 1);
    EXPECT_EQ(pl.selection_count, 1);
    EXPECT_EQ(pl.scan_counters[2].size(), 30u);
    EXPECT_EQ(pl.survey_map.size(), 30u);
    EXPECT_EQ(pl.upgrades.size(), 4u);
    EXPECT_EQ(pl.shop_copy.size(), 4u);
    EXPECT_EQ(pl.credits, 100 + p);
    EXPECT_GE(pl.purchase_count, 2);
    clans.insert(pl.clan);
  }
  for (int32_t c : clans) EXPECT_TRUE(c == 0 || c == 2) << c;  // clan 1 is not defined
  // The lists are indexed by x first: 6 columns of 5 cells.
  EXPECT_EQ(game.cell_unit_lists.size(), 6u);
  EXPECT_EQ(game.cell_unit_lists[0].size(), 5u);
  // Made of the language file's "Turn " with its trailing blank, the turn number and the landing
  // text.
  EXPECT_EQ(menus.status_line.text, "Turn 0.&Pick a landing place.");
  EXPECT_EQ(menus.status_line.shown, 1);
}

TEST_F(GameLifecycle, OnlyTheSecondPlayerCanBeAComputer) {
  lobby("plain", 3);
  // The lobby asks for kind 2 for all three, and with this flag the player at index 1 alone ends
  // up with it.
  sysrec.second_player_computer = 1;
  KV_InitGame();
  ASSERT_EQ(game.game_state, 3);
  EXPECT_EQ((std::vector<int>{game.players[0].kind, game.players[1].kind, game.players[2].kind}),
            (std::vector<int>{1, 2, 1}));
}

TEST_F(GameLifecycle, UnknownMapLeavesNoGame) {
  lobby("nowhere", 2);
  // The count before and after shows that an unknown map is turned down without a log line.
  const size_t lines = log_lines().size();
  KV_InitGame();
  EXPECT_EQ(game.game_state, 0);
  EXPECT_EQ(log_lines().size(), lines);
}

TEST_F(GameLifecycle, HaltEndsTheGameAndKeepsTheUnitTypes) {
  lobby("plain", 3);
  KV_InitGame();
  ASSERT_EQ(game.game_state, 3);
  // Player 2 lies beyond the default count of two players, so the halt leaves its name and
  // credits, while player 0 gets its default name back.
  game.players[2].credits = 77;
  ASSERT_GE(CreateUnit("tank", 2, 2, 0, true), 0);
  KV_HaltGame();
  EXPECT_EQ(log_count(cp("|        KVR| ------------- Игра завершена -------------"_cp)), 1);
  EXPECT_EQ(game.game_state, 0);
  EXPECT_EQ(game.player_count, 2);
  EXPECT_EQ(game.players[2].name, "player2");
  EXPECT_EQ(game.players[2].credits, 77);
  EXPECT_TRUE(game.players[2].upgrades.empty());
  EXPECT_TRUE(game.players[0].scan_counters[0].empty());
  EXPECT_EQ(game.players[0].name, "plr1");
  EXPECT_TRUE(game.units.empty());
  EXPECT_EQ(game.unit_slot_count, 0);
  EXPECT_TRUE(game.tiles.empty());
  EXPECT_TRUE(game.terrain.empty());
  EXPECT_TRUE(sysrec.blocks_file_text.empty());
  EXPECT_EQ(sysrec.unit_type_table.size(), 4u);
  EXPECT_EQ(sysrec.map_count, 1);
  EXPECT_EQ(sysrec.clan_table.size(), 3u);

  const size_t lines = log_lines().size();
  // With game_state already 0, a second halt must not log the end again.
  KV_HaltGame();
  EXPECT_EQ(log_lines().size(), lines);
}

TEST_F(GameLifecycle, ClearPlanetRestartsTheLanding) {
  lobby("plain", 2);
  KV_InitGame();
  const int32_t tank = CreateUnit("tank", 1, 1, 0, true);
  ASSERT_GE(tank, 0);
  AddToCells(tank);
  // Set away from the restart values, 0 and 64, so that the reset shows; the clan and credits
  // below must survive it.
  for (plrtyp& p : game.players) p.landed = 1, p.zoom = 1.0f;
  game.players[1].clan = 2;
  game.players[1].credits = 12;
  game.current_player = 1;
  hooks.ClearPlanetProc();
  EXPECT_TRUE(game.units.empty());
  EXPECT_EQ(game.current_player, 0);
  EXPECT_TRUE(CellList(1, 1) != nullptr && CellList(1, 1)->empty());
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(game.players[p].landed, 0);
    EXPECT_FLOAT_EQ(game.players[p].zoom, 64.0f);
  }
  EXPECT_EQ(game.players[1].clan, 2);
  EXPECT_EQ(game.players[1].credits, 12);
  for (const typunitsdb& t : sysrec.unit_type_table) EXPECT_EQ(t.built[0], 0);
}

TEST_F(GameLifecycle, ASavedGameThatCannotLoadLeavesTheRunningGame) {
  lobby("plain", 2);
  KV_InitGame();
  ASSERT_EQ(game.game_state, 3);
  EXPECT_FALSE(KV_LoadGame("data/save/none.kvs"));
  // A failed load must not halt the running game first, which the log line of KV_HaltGame would
  // betray.
  EXPECT_EQ(game.game_state, 3);
  EXPECT_EQ(log_count(cp("------------- Игра завершена -------------"_cp)), 0);
}

std::vector<std::string> boxes;
// Being a plain function it has no captures, so it collects into a variable outside the tests,
// which the test must clear first.
void record_box(const std::string& text, const std::string& title) { boxes.push_back(title + ": " + text); }

// A set that cannot be had gives a game without units: the set-up goes on,
// the log says why and the player is told.
TEST_F(GameLifecycle, NewGameWithoutUnitTypesIsTold) {
  boxes.clear();
  hooks.ErrorBoxProc = record_box;
  put("data/lng/rus.lng", "err=Error\r\nerr-unitset=No unit types. Set:\r\n");
  // Start-up has read the language file already, so the new texts need a second load.
  Loadlang();
  for (const char* set : {"ghost", "../base"}) {
    kv_assign(sysrec.rules.unit_set, set);
    lobby("plain", 2);
    // Keeps the system's rules and the game's on the same set.
    game.rules = sysrec.rules;
    KV_InitGame();
    EXPECT_EQ(game.game_state, 3) << set;
    EXPECT_EQ(game.unit_type_count, 0) << set;
    KV_HaltGame();
  }
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"Error: No unit types. Set: ghost", "Error: No unit types. Set: ../base"}));
  EXPECT_EQ(log_count("Unit set \"ghost\" not found"), 1);
  EXPECT_GE(log_count("unit set \"../base\" refused: it would leave its folder"), 2);  // clans and unit types
  // The hooks outlive the test, so the default handler of a fresh kv_hooks is put back.
  hooks.ErrorBoxProc = kv_hooks{}.ErrorBoxProc;
  // The set that is there shows no box.
  kv_assign(sysrec.rules.unit_set, "base");
  lobby("plain", 2);
  game.rules = sysrec.rules;
  hooks.ErrorBoxProc = record_box;
  KV_InitGame();
  EXPECT_EQ(game.unit_type_count, 4);
  EXPECT_EQ(boxes.size(), 2u);
  hooks.ErrorBoxProc = kv_hooks{}.ErrorBoxProc;
}

}  // namespace
