// Unit names, marks and upgrade texts, and the colour look-ups, on small
// records built by the core fixture.
#include "frontend/platform/services/unit_texts.h"

#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/platform/services/core_records.h"
#include "support/core_fixture.h"

namespace {

struct UnitTexts : ::testing::Test {
  // Unit indexes, -1 until SetUp has placed the units.
  int32_t tank = -1, named = -1, foreign = -1;
  void SetUp() override {
    fixture_map({"....", "...."});
    fixture_players(2);
    fixture_type t;
    t.name = "tank";
    t.display_name = "Tank";
    // The type gets property 1 and no other, which the property tests rely on.
    t.flags = {1};
    fixture_add_type(t);
    pgame = &game;
    pmenus = &menus;
    psysrec = &sysrec;
    tank = fixture_unit("tank", 0, 0, 0);
    named = fixture_unit("tank", 1, 0, 0);
    // The last argument is the owner: this tank belongs to player 1, the other two to player 0.
    foreign = fixture_unit("tank", 2, 0, 1);
    game.units[tank]->serial = 7;
    game.units[named]->serial = 7;
    kv_assign(game.units[named]->own_name, "Rex");
  }
  void TearDown() override { fixture_clear(); }
};

TEST_F(UnitTexts, DisplayNameIsOwnNameOrTypeNameWithSerial) {
  EXPECT_EQ(UnitDisplayNameById(tank), "Tank 7");
  EXPECT_EQ(UnitDisplayNameById(named), "Rex 7");
  // No unit has index 99, and the answer is an empty text.
  EXPECT_EQ(UnitDisplayNameById(99), "");
}

TEST_F(UnitTexts, MarkAndUpgradeTexts) {
  EXPECT_EQ(UnitMarkText(tank), "Mk I ");
  game.units[tank]->version = 3;
  EXPECT_EQ(UnitMarkText(tank), "Mk IV ");

  // Player 0 has reached version 2 while his tank is at version 1, so the text offers Mk III.
  game.players[0].upgrades[0].version = 2;
  game.units[tank]->version = 1;
  EXPECT_EQ(UnitUpgradeText(tank, false), "( Mk III )");
  EXPECT_EQ(UnitUpgradeText(tank, true), "&( Mk III )");
  EXPECT_EQ(UpgradeText(0, 2, false), "");
  EXPECT_EQ(UpgradeText(5, 0, false), "");
  // Player 0's upgrade must not be offered to a unit of player 1.
  game.units[foreign]->version = 0;
  EXPECT_EQ(UnitUpgradeText(foreign, false), "");
}

TEST_F(UnitTexts, PropertyTestsAskTheCore) {
  EXPECT_TRUE(TestTypeProp(sysrec.unit_type_table[0], 1));
  EXPECT_FALSE(TestTypeProp(sysrec.unit_type_table[0], 2));
  typunitsdb other;
  // Sort key 200 lies past the one type the set-up added, so the property is not found.
  other.sort_key = 200;
  EXPECT_FALSE(TestTypeProp(other, 1));
  EXPECT_FALSE(TestUnitProp(*game.units[tank], 0));
}

TEST_F(UnitTexts, ColoursOfPlayersAsTheCurrentPlayerSeesThem) {
  // The first entry is the player's own colour and player p uses entry p + 1, so player 1 gets 41.
  // Numbers outside the two players fall back to colour 4.
  game.players[0].colour_indexes = {33, 40, 41};
  EXPECT_EQ(OwnColorIndex(), 33);
  EXPECT_EQ(PlayerColorIndex(1), 41);
  EXPECT_EQ(PlayerColorIndex(-1), 4);
  EXPECT_EQ(PlayerColorIndex(2), 4);
  EXPECT_EQ(PlayerColorTable(1), player_color_maps + 256);
  // Each table is 256 entries long; numbers out of range, above or below, share table 21.
  EXPECT_EQ(PlayerColorTable(25), player_color_maps + 21 * 256);
  EXPECT_EQ(PlayerColorTable(-1), player_color_maps + 21 * 256);
}

}  // namespace
