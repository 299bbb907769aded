/*
 * Feeds LoadClans small clans.cfg files through the scratch program folder and checks the clan
 * table it builds in sysrec. The unit set named in game.rules picks the file, and sysrec.language
 * picks the text. The shared file mixes well-formed lines with odd ones, to pin down how strictly
 * each part is read. The last test loads the unit types first, since the range check on a bonus
 * depends on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/clans_file.h"
#include "core/persist/unit_sets.h"
#include "foundation/text/cp1251.h"
#include "persist_fixture.h"

namespace {

struct ClansFile : PersistTest {
  void SetUp() override {
    PersistTest::SetUp();
    kv_assign(game.rules.unit_set, "kin");
    // Order matters here: the name above the first heading belongs to no clan, "[Clan3]" without
    // its blank is read as clan 0, and the second "[Clan 3]" reopens a clan that already has
    // bonuses.
    put("data/unitset/kin/clans.cfg",
        crlf_lines({
            "Name=before any clan",
            "[Clan 3]",
            "Name=Iron Hands",
            "Text=Builders of walls",
            std::string("Text-Rus=Строители стен"_cp),
            "Flags=2",
            "tank=+1 hits,+2 armor",
            "Scout=+10 hits, +5 scan",
            "mixed=+5 hits, +10 armor, +2 scan",
            "slow=-2 speed",
            "bare=hits",
            "twice=+1 ammo,+4 ammo",
            "spaced =+3 hits",
            "[Clan3]",
            "Name=zero",
            "[Clan 1]",
            "Name=one",
            "odd=+2 bogus,+1 shot",
            "[Clan 3]",
            "kept=+1 fuel",
        }));
  }
};

TEST_F(ClansFile, ClansNamesTextsFlagsAndBonusLines) {
  LoadClans();
  const auto& t = sysrec.clan_table;
  // The highest clan number is 3, so the table has 3 + 1 = 4 entries, and clan 2, which the file
  // skips, stays as an empty one.
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].name, "zero");
  EXPECT_EQ(t[1].name, "one");
  EXPECT_EQ(t[2].name.len, 0);
  // The second "[Clan 3]" empties the bonuses but keeps name and text.
  EXPECT_EQ(t[3].name, "Iron Hands");
  EXPECT_EQ(kv_text(t[3].text), std::string("Строители стен"_cp));
  EXPECT_EQ(t[3].flags, 0);
  ASSERT_EQ(t[3].bonuses.size(), 1u);
  EXPECT_EQ(t[3].bonuses[0].type_name, "kept");
  EXPECT_EQ(t[3].bonuses[0].values.fuel, 1);
  ASSERT_EQ(t[1].bonuses.size(), 1u);
  // "+2 bogus" is passed over without spoiling the line, and "+1 shot" after it still counts.
  EXPECT_EQ(t[1].bonuses[0].values.shots, 1);
}

TEST_F(ClansFile, BonusValuesFollowTheItemRule) {
  // Stop before the second "[Clan 3]" so the bonuses stay.
  std::string file = host("data/unitset/kin/clans.cfg");
  put("data/unitset/kin/clans.cfg", file.substr(0, file.find("[Clan3]")));
  LoadClans();
  ASSERT_EQ(sysrec.clan_table.size(), 4u);
  const typclansdb& c = sysrec.clan_table[3];
  EXPECT_EQ(c.flags, 2);
  ASSERT_EQ(c.bonuses.size(), 7u);
  struct row {
    const char* type;
    parstyp values;
  };
  auto v = [](auto set) {
    parstyp p;
    set(p);
    return p;
  };
  // "Scout" is stored in lower case, the second ammo value of "twice" replaces the first (4, not
  // 5), "bare" has no number and changes nothing, and the blank before "=" stays in the name
  // "spaced ".
  const row rows[] = {
      {"tank", v([](parstyp& p) { p.hits = 1, p.armor = 2; })},
      {"scout", v([](parstyp& p) { p.hits = 10, p.scan = 5; })},
      {"mixed", v([](parstyp& p) { p.hits = 5, p.scan = 2; })},  // " +1" "0 armor" names nothing
      {"slow", v([](parstyp& p) { p.speed = -2; })},
      {"bare", parstyp{}},
      {"twice", v([](parstyp& p) { p.ammo = 4; })},
      {"spaced ", v([](parstyp& p) { p.hits = 3; })},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const typunupd& b = c.bonuses[i];
    EXPECT_EQ(kv_text(b.type_name), rows[i].type);
    const parstyp& w = rows[i].values;
    EXPECT_TRUE(b.values.hits == w.hits && b.values.armor == w.armor && b.values.scan == w.scan &&
                b.values.speed == w.speed && b.values.ammo == w.ammo)
        << rows[i].type;
    EXPECT_EQ(b.version + b.built_count + b.lost_count, 0);
  }
}

TEST_F(ClansFile, TextFollowsTheLanguageSettingExactly) {
  // The setting is compared with its case: "eng" takes the plain Text line, while "ENG" matches
  // neither language and leaves the text empty.
  for (auto [language, text] : {std::pair{"eng", "Builders of walls"}, std::pair{"ENG", ""}}) {
    kv_assign(sysrec.language, language);
    LoadClans();
    EXPECT_EQ(kv_text(sysrec.clan_table[3].text), text) << language;
  }
}

TEST_F(ClansFile, MissingFileOrUnsafeSetLeavesNoClans) {
  // The set "other" exists only below korvanormis/, so the clan found shows that this second place
  // is searched too.
  put("korvanormis/data/unitset/other/clans.cfg", "[Clan 0]\r\nName=addon\r\n");
  kv_assign(game.rules.unit_set, "other");
  LoadClans();
  ASSERT_EQ(sysrec.clan_table.size(), 1u);
  EXPECT_EQ(sysrec.clan_table[0].name, "addon");
  // The table still holds the clan loaded above when the first of these runs, so a failed load has
  // to empty it. "kin/../kin" would lead to a real file but is refused for its form.
  for (const char* set : {"nothing", "..", "kin/../kin"}) {
    kv_assign(game.rules.unit_set, set);
    LoadClans();
    EXPECT_TRUE(sysrec.clan_table.empty()) << set;
  }
}

// A bonus number beyond 16 bits is refused, not cut; with the set's types
// loaded, so is a bonus that would take a type's value below 0 or past what
// its units can hold, and the clan keeps its other bonuses.
TEST_F(ClansFile, BonusesBeyondTheirRangesAreRefused) {
  put("data/unitset/kin/uniset.cfg", "");
  put("data/unitset/kin/units/tank.cfg",
      crlf_lines({cp("Тип=tank"_cp), "Parameters=10 20 1 0 0 3000 0 3 0 10 0 0 0 0 0 0"}));
  put("data/unitset/kin/clans.cfg", crlf_lines({"[Clan 0]", "tank=+4 armor,-30 hits", "scout=+1 armor",
                                                "[Clan 1]", "tank=+1 hits,+300 fuel", "[Clan 2]", "tank=-20 hits"}));
  // The types have to be loaded before the clans, as the range check adds each bonus to the type's
  // own value: here hits 20 and fuel 3000, so -30 hits gives -10 and +300 fuel gives 3300, both
  // out of range.
  LoadUnitsDB();
  LoadClans();
  const auto& t = sysrec.clan_table;
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].bonuses[0].values.armor, 4);
  EXPECT_EQ(t[0].bonuses[0].values.hits, 0);
  EXPECT_EQ(t[1].bonuses[0].values.hits, 1);
  EXPECT_EQ(t[1].bonuses[0].values.fuel, 0);
  EXPECT_EQ(t[2].bonuses[0].values.hits, -20);  // 20 - 20 = 0 is still a value a unit may have
  EXPECT_EQ(log_count("clans.cfg of the unit set kin: clan 0, tank hits -30 refused: the type's value would be -10, "
                      "outside 0..32767"),
            1);
  EXPECT_EQ(log_count("clan 1, tank fuel 300 refused: the type's value would be 3300, outside 0..3276"), 1);
  // Without the set's types loaded only the 16-bit check applies.
  sysrec.loaded_unit_set.clear();
  put("kvr.log", "");
  put("data/unitset/kin/clans.cfg", crlf_lines({"[Clan 0]", "tank=-30 hits", "scout=+1 armor,70000 ammo"}));
  LoadClans();
  EXPECT_EQ(sysrec.clan_table[0].bonuses[0].values.hits, -30);
  EXPECT_EQ(log_count("/kvrruntime/data/unitset/kin/clans.cfg: scout=+1 armor,70000 ammo refused: ammo 70000 "
                      "outside -32768..32767"),
            1);
  // Exactly one refusal: -30 hits, refused above, now passes because it fits 16 bits.
  EXPECT_EQ(log_count("refused"), 1);
}

}  // namespace
