/*
 * Checks how unit sets are listed and loaded from folders of text files. A test writes a set under
 * data/unitset, then load() puts its name into game.rules and calls LoadUnitsDB, which fills
 * sysrec.unit_type_table and records the set in sysrec.loaded_unit_set. The checks read that
 * table, the counters beside it and the log. Log counts add up over a whole test, so a later count
 * includes the lines of earlier loads. A set whose name is already the loaded one is not read
 * again, so tests that load several times change the name or expect the skip.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/unit_sets.h"
#include "foundation/text/cp1251.h"
#include "persist_fixture.h"

namespace {

// A unit file: its name, display name and sort key (Basics 1 0 3 key 0 0).
std::string unit(const std::string& name, const std::string& shown, int sort_key) {
  // The six Basics numbers are size, movement class, layer, sort key, built-by class and builds
  // class, so a type made here has size 1, class 0 and layer 3, and only its sort key differs
  // between tests.
  return crlf_lines({cp("Тип="_cp) + name, cp("Имя="_cp) + shown,
                     "Basics=1 0 3 " + std::to_string(sort_key) + " 0 0"});
}

// The common sets overlap on purpose: main and extra1 both define tank, extra1 and extra2 both
// define shared, and only extra2 has only2. Which display name survives therefore tells which
// folder won.
struct UnitSets : PersistTest {
  const std::string sets = "data/unitset/";
  void SetUp() override {
    PersistTest::SetUp();
    // The second key has blanks around it, so extra2 joins the chain only if keys are trimmed
    // before they are compared.
    put(sets + "main/uniset.cfg", "Add_to=extra1\r\n Add_to =extra2\r\n");
    put(sets + "main/clans.cfg", "");
    // The capital T matters: this type must still replace the "tank" of extra1, which works
    // because type names are kept in lower case.
    put(sets + "main/units/a_tank.cfg", unit("Tank", "main tank", 5));
    put(sets + "main/units/b_scout.cfg", unit("scout", "main scout", 1));
    put(sets + "extra1/uniset.cfg", "");
    put(sets + "extra1/units/shared.cfg", unit("shared", "extra1 shared", 2));
    put(sets + "extra1/units/tank.cfg", unit("tank", "extra1 tank", 5));
    put(sets + "extra2/uniset.cfg", "");
    put(sets + "extra2/units/only2.cfg", unit("only2", "extra2 only", 2));
    put(sets + "extra2/units/shared.cfg", unit("shared", "extra2 shared", 2));
  }
  // The set name travels through game.rules, and the loader may rewrite it there, as it does for
  // an alias.
  void load(const char* set) {
    kv_assign(game.rules.unit_set, set);
    LoadUnitsDB();
  }
  // Pairs are given in table order, so comparing the result checks the sorting as well as which
  // definition was kept.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const typunitsdb& t : sysrec.unit_type_table) out.push_back(kv_text(t.name) + ":" + kv_text(t.display_name));
    return out;
  }
};

// extra2 is left out because it has units but no clans.cfg, .hidden because of its leading dot,
// and loose.cfg because it is not a folder. zeta has no uniset.cfg and is still listed, so the
// listing does not depend on that file.
TEST_F(UnitSets, ListingNeedsClansAndUnits) {
  put(sets + ".hidden/clans.cfg", "");
  put(sets + ".hidden/units/x.cfg", "");
  put(sets + "extra1/clans.cfg", "");
  put(sets + "loose.cfg", "");
  put(sets + "zeta/clans.cfg", "");
  put(sets + "zeta/units/z.cfg", "");
  loadunitssets();
  std::vector<std::string> names;
  for (const stringkv& s : sysrec.unit_set_list) names.push_back(kv_text(s));
  EXPECT_EQ(names, (std::vector<std::string>{"extra1", "main", "zeta"}));
}

TEST_F(UnitSets, AddToChainLoadsLastToFirstAndTheSetItselfWins) {
  load("main");
  // Loading runs extra2, extra1, main. The shared of extra1 replaces that of extra2, and the tank
  // of main replaces that of extra1. Sort keys then give scout 1, only2 and shared 2, tank 5.
  EXPECT_EQ(shown(), (std::vector<std::string>{"scout:main scout", "only2:extra2 only", "shared:extra1 shared",
                                               "tank:main tank"}));
  EXPECT_EQ(game.unit_type_count, 4);
  EXPECT_EQ(sysrec.loaded_unit_set, "main");
  EXPECT_EQ(sysrec.unit_types_reloaded, 1);
  // Every file is read even if its type is replaced later: two from each of three folders make six
  // log lines for four types.
  EXPECT_EQ(log_count("Loading unit class "), 6);
  for (const typunitsdb& t : sysrec.unit_type_table) {
    EXPECT_EQ(t.valid, 1);
    EXPECT_EQ(t.built.size(), 20u);
    EXPECT_EQ(t.lost.size(), 20u);
  }
  // The same set again reads nothing.
  sysrec.unit_types_reloaded = 0;
  // The flag was set back to 0 by hand, so finding it still 0 shows that the skipped load did not
  // touch it.
  load("main");
  EXPECT_EQ(log_count("Loading unit class "), 6);
  EXPECT_EQ(sysrec.unit_types_reloaded, 0);
}

// A repeated name replaces the earlier entry instead of adding one, so three files for dup and one
// for other give two types, with the display name of t3.cfg.
TEST_F(UnitSets, SameNameInOneFolderKeepsTheLastFile) {
  put(sets + "triple/uniset.cfg", "");
  for (int i = 1; i <= 3; ++i) put(sets + "triple/units/t" + std::to_string(i) + ".cfg", unit("dup", std::to_string(i), 0));
  put(sets + "triple/units/t4.cfg", unit("other", "o", 0));
  load("triple");
  EXPECT_EQ(shown(), (std::vector<std::string>{"dup:3", "other:o"}));
  EXPECT_EQ(game.unit_type_count, 2);
}

// The Add_to lines stand in main/uniset.cfg, which is not read after the redirect. Neither extra
// folder is loaded, so only the two types of main's own units folder appear.
TEST_F(UnitSets, AliasRedirectsTheSetWithoutReadingItsUnisetFile) {
  put(sets + "alias/uniset.cfg", "Alias=main\r\n");
  load("alias");
  EXPECT_EQ(sysrec.loaded_unit_set, "main");
  EXPECT_EQ(game.rules.unit_set, "main");
  EXPECT_EQ(shown(), (std::vector<std::string>{"scout:main scout", "tank:main tank"}));
}

// Two files are loaded: big.cfg, whose lines are all well formed, and bad.cfg, whose number lines
// are each too short. The game runs with russian set while the locale is eng, so the localized
// name and the RUS description are both chosen, each by its own setting.
TEST_F(UnitSets, EveryKeyOfAUnitFile) {
  sysrec.russian = 1;
  sysrec.language_table = {{kv_str("locale"), kv_str("eng")}, {kv_str("notdescr"), kv_str("none")}};
  put(sets + "full/uniset.cfg", "");
  put(sets + "full/units/big.cfg",
      crlf_lines({cp("Тип=BigTank"_cp), cp("Имя=Большой"_cp), cp("Имя-eng=Heavy"_cp), "Basics=2 0 3 10 0 7",
                  "Features=1010000000000000000000000000001", "Parameters=1 2 3 4 5 6 7 8 9 10 11 1 3 4 1 16",
                  "Resources=1 2 3 4 5", "Needs=6 7 8 9 10 11", "Returns=12 13 14 15 16 17", "Store=4 2 1 0",
                  "##begin_description(RUS)", "Line one", "Line two = with eq", "##end_description"}));
  put(sets + "full/units/bad.cfg",
      crlf_lines({cp("Тип=bad"_cp), "Basics=3 1 2", "Parameters=1 2 3 4 5 6 7 8 9 10 11 1 3 4 1",
                  "Store=1 2 3", "##begin_description(eng)", cp("Имя=shown"_cp), "##end_description"}));
  load("full");
  ASSERT_EQ(sysrec.unit_type_table.size(), 2u);
  // Its Basics line has three numbers instead of six and is dropped whole, so the sort key stays 0
  // and this type comes before the one with key 10. Size keeps its default of 1 and the other
  // fields stay 0.
  const typunitsdb& bad = sysrec.unit_type_table[0];
  EXPECT_EQ(bad.name, "bad");
  EXPECT_EQ(bad.display_name, "shown");  // the English block's lines went through the key table
  EXPECT_EQ(bad.size, 1);
  EXPECT_EQ(bad.movement_class + bad.layer + bad.base_values.speed + bad.storage_capacities[0], 0);
  EXPECT_EQ(bad.description, "none");
  EXPECT_DOUBLE_EQ(bad.blast_time, 1.1);

  const typunitsdb& t = sysrec.unit_type_table[1];
  EXPECT_EQ(t.name, "bigtank");
  EXPECT_EQ(t.display_name, "Heavy");
  EXPECT_EQ(t.size, 2);
  EXPECT_EQ(t.movement_class, 0);
  EXPECT_EQ(t.layer, 3);
  EXPECT_EQ(t.sort_key, 10);
  EXPECT_EQ(t.built_by_class, 0);
  EXPECT_EQ(t.builds_class, 7);
  EXPECT_EQ(t.builder, 1);
  // Features is read from the left, one character per bit: the ones at positions 0, 2 and 30 of
  // the string set bits 0, 2 and 30.
  EXPECT_EQ(t.flags, (1u << 0) | (1u << 2) | (1u << 30));
  // The first eleven Parameters go to these fields in this order and the sixteenth is prod.
  // Numbers twelve to fifteen are the switches and kinds checked below.
  const parstyp& p = t.base_values;
  EXPECT_EQ((std::vector<int>{p.speed, p.hits, p.armor, p.attack, p.shots, p.fuel, p.range, p.scan, p.ammo, p.cost,
                              p.area, p.prod}),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16}));
  EXPECT_EQ(t.independent_fire_switch, 1);
  EXPECT_EQ(t.weapon_kind, 3);
  EXPECT_EQ(t.projectile_kind, 4);
  EXPECT_EQ(t.turret_switch, 1);
  // Needs and Returns hold six numbers for five resources, because the fourth is the credit
  // amount. So 9 lands in need_credit and 15 in prod_credit, and the array goes on with the fifth
  // number.
  const resblocktyp& b = t.resource_block;
  EXPECT_EQ(b.cap, (std::array<int16_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(b.need, (std::array<int16_t, 5>{6, 7, 8, 10, 11}));
  EXPECT_EQ(b.need_credit, 9);
  EXPECT_EQ(b.prod, (std::array<int16_t, 5>{12, 13, 14, 16, 17}));
  EXPECT_EQ(b.prod_credit, 15);
  // The second and third Store numbers change places on loading: 4 2 1 0 in the file becomes 4, 1,
  // 2, 0 in the array.
  EXPECT_EQ(t.storage_capacities, (std::array<int16_t, 4>{4, 1, 2, 0}));
  // Each description line ends in "&", the last one too, and a line with "=" inside the block
  // stays text instead of being read as a key.
  EXPECT_EQ(t.description, "Line one&Line two = with eq&");
  EXPECT_DOUBLE_EQ(t.blast_time, 2.2);
  EXPECT_DOUBLE_EQ(t.fire_time, 0.25);
}

// The block opened in a.cfg is never closed, so the type line of b.cfg is taken as text and that
// file yields no name. An unfinished block is not stored either, and the description falls back to
// the key notdescr, for which this test sets no translation.
TEST_F(UnitSets, OpenDescriptionSwallowsTheNextFilesAndNamelessTypesAreDropped) {
  sysrec.russian = 1;
  put(sets + "open/uniset.cfg", "");
  put(sets + "open/units/a.cfg", crlf_lines({cp("Тип=first"_cp), "##begin_description(rus)", "words"}));
  put(sets + "open/units/b.cfg", crlf_lines({cp("Тип=second"_cp)}));
  put(sets + "open/units/c.cfg", crlf_lines({"Basics=1 0 3 0 0 0"}));
  load("open");
  EXPECT_EQ(shown(), (std::vector<std::string>{"first:"}));
  EXPECT_EQ(sysrec.unit_type_table[0].description, "notdescr");
}

// "late" has no folder at the first attempt, which empties the table and clears the loaded name.
// Had "late" been kept as the loaded name, the second load would count as a repeat and leave the
// table empty.
TEST_F(UnitSets, FailedLoadLeavesNoSetNameSoTheNextLoadIsNotSkipped) {
  load("main");
  ASSERT_EQ(sysrec.unit_type_table.size(), 4u);
  load("late");
  EXPECT_TRUE(sysrec.unit_type_table.empty());
  EXPECT_EQ(sysrec.loaded_unit_set, "");
  EXPECT_EQ(game.unit_type_count, 0);
  put(sets + "late/uniset.cfg", "");
  put(sets + "late/units/x.cfg", unit("x", "x", 0));
  load("late");
  EXPECT_EQ(shown(), (std::vector<std::string>{"x:x"}));
}

// The first name points at a complete set, so its empty table comes from the refusal and not from
// a missing file. "bad" is a valid name, but its Add_to line makes the whole load fail, and its
// own type y is not kept. A backslash counts as leaving the folder too.
TEST_F(UnitSets, NamesThatLeaveTheFolderAreRefused) {
  put("data/outside/uniset.cfg", "");
  put("data/outside/units/x.cfg", unit("x", "x", 0));
  put(sets + "bad/uniset.cfg", "Add_to=../../outside\r\n");
  put(sets + "bad/units/y.cfg", unit("y", "y", 0));
  for (const char* set : {"../outside", "bad", "a\\b"}) {
    load(set);
    EXPECT_TRUE(sysrec.unit_type_table.empty()) << set;
    EXPECT_EQ(sysrec.loaded_unit_set, "") << set;
  }
  EXPECT_EQ(log_count("refused: it would leave its folder"), 3);
}

// The set exists only below korvanormis, so its type can appear only if that folder is searched as
// well.
TEST_F(UnitSets, AddOnFolderServesASetMissingFromTheRuntimeFolder) {
  put("korvanormis/data/unitset/addon/uniset.cfg", "");
  put("korvanormis/data/unitset/addon/units/x.cfg", unit("x", "addon", 0));
  load("addon");
  EXPECT_EQ(shown(), (std::vector<std::string>{"x:addon"}));
}

// A number that its field cannot hold, or that no unit may have (below 0,
// speed or fuel whose tenths pass 16 bits, a weapon kind above 4), refuses
// its whole line with the file and the key in the log; the type keeps what
// it had, so no unit of it starts outside the state check's ranges.
TEST_F(UnitSets, ValuesOutsideTheirRangesRefuseTheirLine) {
  // One bad line, the field its bad number would have reached, and the value that field must still
  // have afterwards.
  struct hostile {
    std::string line;
    std::function<int32_t(const typunitsdb&)> field;
    int32_t kept = 0;
  };
  // The limits follow from 16-bit fields: speed 3277 is 32770 in tenths, above 32767, while 3276
  // gives 32760 and fits. Without the check 65576 would wrap to 40 and look like a normal amount.
  // Only size keeps 1, its default; the other fields keep 0.
  const hostile table[] = {
      {"Parameters=1 65535 1 0 0 1 0 1 0 1 0 0 0 0 0 0", [](const typunitsdb& t) { return t.base_values.hits; }},
      {"Parameters=1 -1 1 0 0 1 0 1 0 1 0 0 0 0 0 0", [](const typunitsdb& t) { return t.base_values.hits; }},
      {"Parameters=1 5 1 0 0 1 0 1 -16 1 0 0 0 0 0 0", [](const typunitsdb& t) { return t.base_values.ammo; }},
      {"Parameters=3277 5 1 0 0 1 0 1 0 1 0 0 0 0 0 0", [](const typunitsdb& t) { return t.base_values.speed; }},
      {"Parameters=1 5 1 0 0 3277 0 1 0 1 0 0 0 0 0 0", [](const typunitsdb& t) { return t.base_values.fuel; }},
      {"Parameters=1 5 1 0 0 1 0 1 0 1 0 0 5 0 0 0", [](const typunitsdb& t) { return t.weapon_kind; }},
      {"Parameters=1 5 1 0 0 1 0 1 0 1 0 0 0 256 0 0", [](const typunitsdb& t) { return t.projectile_kind; }},
      {"Parameters=1 5 1 0 0 1 0 1 0 1 0 0 0 0 0 40000", [](const typunitsdb& t) { return t.base_values.prod; }},
      {"Resources=-16 0 0 0 0", [](const typunitsdb& t) { return t.resource_block.cap[0]; }},
      {"Resources=0 0 0 0 65576", [](const typunitsdb& t) { return t.resource_block.cap[4]; }},
      {"Needs=0 0 0 -1 0 0", [](const typunitsdb& t) { return t.resource_block.need_credit; }},
      {"Returns=70000 0 0 0 0 0", [](const typunitsdb& t) { return t.resource_block.prod[0]; }},
      {"Store=0 -2 0 0", [](const typunitsdb& t) { return t.storage_capacities[2]; }},
      {"Store=32768 0 0 0", [](const typunitsdb& t) { return t.storage_capacities[0]; }},
      {"Basics=3 0 3 0 0 0", [](const typunitsdb& t) { return t.size; }, 1},
      {"Basics=1 6 3 0 0 0", [](const typunitsdb& t) { return t.movement_class; }},
      {"Basics=1 0 3 256 0 0", [](const typunitsdb& t) { return t.sort_key; }},
      {"Basics=1 0 3 0 0 40000", [](const typunitsdb& t) { return t.builds_class; }},
  };
  int n = 0;
  for (const hostile& c : table) {
    // A new set name for each case keeps the loader from skipping it as already loaded, and gives
    // each refusal its own path in the log.
    const std::string set = "h" + std::to_string(n++);
    put(sets + set + "/uniset.cfg", "");
    put(sets + set + "/units/u.cfg", crlf_lines({cp("Тип=u"_cp), c.line}));
    load(set.c_str());
    // Only the line is refused, so the type itself must still be in the table.
    ASSERT_EQ(sysrec.unit_type_table.size(), 1u) << c.line;
    const typunitsdb& t = sysrec.unit_type_table[0];
    EXPECT_EQ(c.field(t), c.kept) << c.line;
    EXPECT_EQ(log_count("/kvrruntime/" + sets + set + "/units/u.cfg: " + c.line + " refused: number "), 1) << c.line;
  }
  // The ends of the ranges are taken.
  put(sets + "edges/uniset.cfg", "");
  // built_by_class takes a negative number, unlike the amounts, and layer 6 is the highest that
  // leaves the type in the set.
  put(sets + "edges/units/u.cfg",
      crlf_lines({cp("Тип=u"_cp), "Basics=2 5 6 255 -5 32767",
                  "Parameters=3276 32767 0 0 0 3276 0 0 32767 0 0 7 4 255 0 0", "Resources=32767 0 0 0 0",
                  "Store=0 0 0 32767"}));
  load("edges");
  ASSERT_EQ(sysrec.unit_type_table.size(), 1u);
  const typunitsdb& t = sysrec.unit_type_table[0];
  EXPECT_EQ((std::vector<int>{t.size, t.movement_class, t.layer, t.sort_key, t.built_by_class, t.builds_class}),
            (std::vector<int>{2, 5, 6, 255, -5, 32767}));
  EXPECT_EQ((std::vector<int>{t.base_values.speed, t.base_values.hits, t.base_values.fuel, t.base_values.ammo,
                              t.weapon_kind, t.projectile_kind}),
            (std::vector<int>{3276, 32767, 3276, 32767, 4, 255}));
  EXPECT_EQ(t.resource_block.cap[0], 32767);
  EXPECT_EQ(t.storage_capacities[3], 32767);
}

// The map draws layers 0..6 only: a type of a higher layer is refused, named
// in the log, and its set loads without it.
TEST_F(UnitSets, TypeOfALayerAboveSixIsRefused) {
  // 7 and 255 pass as numbers of the Basics line, and the type is refused afterwards for its
  // layer. That differs from a number out of range, which costs only the line.
  put(sets + "layers/uniset.cfg", "");
  put(sets + "layers/units/a.cfg", crlf_lines({cp("Тип=high"_cp), "Basics=1 0 7 0 0 0"}));
  put(sets + "layers/units/b.cfg", crlf_lines({cp("Тип=top"_cp), "Basics=1 0 255 0 0 0"}));
  put(sets + "layers/units/c.cfg", crlf_lines({cp("Тип=marks"_cp), "Basics=1 0 6 0 0 0"}));
  load("layers");
  EXPECT_EQ(shown(), (std::vector<std::string>{"marks:"}));
  EXPECT_EQ(log_count("/units/a.cfg: unit type high of layer 7 refused: the layers are 0..6"), 1);
  EXPECT_EQ(log_count("/units/b.cfg: unit type top of layer 255 refused"), 1);
}

// What leaves a game without its unit types is said in the log: a set not
// found, one whose files hold none, and names defined twice.
TEST_F(UnitSets, MissingEmptyAndDuplicateSetsAreLogged) {
  load("nosuch");
  EXPECT_EQ(log_count("Unit set \"nosuch\" not found: no /kvrruntime/data/unitset/nosuch/uniset.cfg"), 1);
  put(sets + "alias/uniset.cfg", "Alias=gone\r\n");
  load("alias");
  // The message names the target of the alias, since the redirect happens before the search.
  EXPECT_EQ(log_count("Unit set \"gone\" not found"), 1);
  put(sets + "hollow/uniset.cfg", "");
  put(sets + "hollow/units/x.cfg", "");
  load("hollow");
  EXPECT_EQ(log_count("Unit set \"hollow\" holds no unit types"), 1);
  put(sets + "triple/uniset.cfg", "");
  for (int i = 1; i <= 3; ++i) put(sets + "triple/units/t" + std::to_string(i) + ".cfg", unit("dup", "d", 0));
  load("triple");
  // Three definitions make two messages, one for each time an earlier entry is replaced.
  EXPECT_EQ(log_count("Unit type dup is defined twice: the later definition stays"), 2);
  // Only nosuch and gone count as missing; hollow was found, though it held nothing.
  EXPECT_EQ(log_count("not found"), 2);
}

}  // namespace
