// The unit set "original" as the unit-set and clan loaders read it, and
// whether its types make a playable game under the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dataset_support.h"
#include "foundation/text/cp1251.h"
#include "support/test_support.h"

namespace {

// The path ends in a slash, so callers append a file or folder name directly.
const std::string set_dir() { return data_dir() + "unitset/original/"; }

// One unit file as the tests need it. The accessors index their lists without a length check, so
// they need the full lists; read_unit leaves a list empty when its count is wrong. Among the
// basics, 0 is the size, 1 the movement class, 4 the class that builds the type and 5 the class it
// builds itself.
struct unit_type {
  std::string name, display, display_eng;
  std::vector<int> basics, values, holds, needs, gives, carries;
  std::string features;
  std::string about_eng;  // the English description, its lines joined by blanks
  bool description_rus = false, description_eng = false;
  // Flags count from 0 at the left of the string. A string that is not exactly 32 characters long
  // reads as having no flag set, whatever it holds.
  bool flag(int n) const { return features.size() == 32 && features[n] == '1'; }
  int size() const { return basics[0]; }
  int movement() const { return basics[1]; }
  int built_by() const { return basics[4]; }
  int builds() const { return basics[5]; }
  bool structure() const { return flag(0); }
  int weapon() const { return values[12]; }
  // A weapon kind alone is not enough: with a zero in value 3, 4 or 8 the type counts as unarmed.
  bool armed() const { return weapon() != 0 && values[3] > 0 && values[4] > 0 && values[8] > 0; }
};

// One unit file read with the loader's key table; a list of the wrong
// length stays empty, as the loader ignores it.
unit_type read_unit(const std::string& path) {
  unit_type t;
  const preca records = parsed(path, true);
  auto list = [&](const char* key, size_t n) {
    std::vector<int> v = numbers_of(value_of(records, key));
    return v.size() == n ? v : std::vector<int>();
  };
  t.name = value_of(records, std::string("Тип"_cp));
  t.display = value_of(records, std::string("Имя"_cp));
  t.display_eng = value_of(records, std::string("Имя-"_cp) + "eng");
  t.basics = list("Basics", 6), t.values = list("Parameters", 16), t.holds = list("Resources", 5);
  t.needs = list("Needs", 6), t.gives = list("Returns", 6), t.carries = list("Store", 4);
  t.features = value_of(records, "Features");
  // The language of the description block being read, empty outside a block.
  std::string open;
  for (const parserectyp& r : records) {
    // The opening marker is 20 characters long up to its bracket, so "##begin_description(eng)"
    // gives "eng". Text lines are taken from the key of their record, and the blank added after
    // each lets a phrase broken over two lines still be found by a search.
    if (r.key.rfind("##begin_description(", 0) == 0) open = r.key.substr(20, 3);
    else if (open == "eng" && r.key != "##end_description") t.about_eng += r.key + " ";
    if (r.key == "##end_description") {
      (open == "rus" ? t.description_rus : t.description_eng) = true;
      // Without this, records after the block would be added to the English description.
      open.clear();
    }
  }
  return t;
}

// Reads the unit files once for the whole suite into a shared list that the tests only read. The
// helpers answer questions about that list, so a test can state a rule over all types in one line.
class UnitSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string& f : files_with(set_dir() + "units", ".cfg")) types.push_back(read_unit(set_dir() + "units/" + f));
  }
  static std::vector<unit_type> types;

  // Gives the first type of that name, or nullptr when there is none. The pointer goes into the
  // shared list and holds as long as the list does not grow.
  static const unit_type* find(const std::string& name) {
    for (const unit_type& t : types)
      if (t.name == name) return &t;
    return nullptr;
  }
  static bool any(const std::function<bool(const unit_type&)>& test) {
    return std::any_of(types.begin(), types.end(), test);
  }
  // Some type can be built: a builder of its built-by class exists.
  static bool buildable(const unit_type& t) {
    // A type with flag 4 is never buildable. One type whose builds() equals this built_by() is
    // enough, and whether that builder can be made itself is not followed here; the builders' test
    // asks that separately.
    return t.built_by() != 0 && !t.flag(4) && any([&](const unit_type& b) { return b.builds() == t.built_by(); });
  }
};
std::vector<unit_type> UnitSet::types;

TEST_F(UnitSet, HoldsEveryRequiredTypeInFilesTheLoaderReadsWhole) {
  EXPECT_FALSE(read_host_file(set_dir() + "uniset.cfg").empty());
  ASSERT_GE(types.size(), std::size(required_type_names));
  for (const char* name : required_type_names) EXPECT_NE(find(name), nullptr) << name;
  std::set<std::string> names;
  for (const unit_type& t : types) {
    SCOPED_TRACE(t.name);
    // The insert fails on a repeated name. Names must be unique because find would only ever see
    // the first of two.
    EXPECT_TRUE(names.insert(t.name).second) << "defined twice";
    EXPECT_EQ(t.basics.size(), 6u);
    EXPECT_EQ(t.values.size(), 16u);
    EXPECT_EQ(t.holds.size(), 5u);
    EXPECT_EQ(t.needs.size(), 6u);
    EXPECT_EQ(t.gives.size(), 6u);
    EXPECT_EQ(t.carries.size(), 4u);
    EXPECT_EQ(t.features.size(), 32u);
    // Any other character would quietly read as a flag not set, since flag() compares with '1'
    // alone.
    EXPECT_EQ(t.features.find_first_not_of("01"), std::string::npos);
    EXPECT_FALSE(t.display.empty() || t.display_eng.empty() || t.display.size() > 64 || t.display_eng.size() > 64);
    EXPECT_TRUE(t.description_rus && t.description_eng) << "both descriptions, closed";
    // The accessors below index the basics, so a list already reported as the wrong length must
    // not reach them.
    if (t.basics.size() == 6) {
      EXPECT_TRUE(t.size() == 1 || t.size() == 2);
      EXPECT_LE(t.movement(), 5);
      EXPECT_LE(t.basics[2], 6) << "layer";
    }
  }
}

TEST_F(UnitSet, BuildersBuildEveryClassAndEveryClassHasABuilder) {
  for (const unit_type& b : types) {
    if (b.builds() == 0) continue;
    SCOPED_TRACE(b.name);
    EXPECT_GT(b.values[15], 0) << "a builder needs a rate";
    // The other direction: a class that a builder names must hold at least one type without flag
    // 4, or the builder would have nothing to make.
    EXPECT_TRUE(any([&](const unit_type& t) { return t.built_by() == b.builds() && !t.flag(4); }));
    EXPECT_TRUE(buildable(b) || b.name == "constructor") << "builders themselves can be made";
  }
  // Types with flag 4 are not skipped here. As buildable refuses them, such a type passes only
  // with a built-by class of 0.
  for (const unit_type& t : types)
    if (t.built_by() != 0) {
      EXPECT_TRUE(buildable(t)) << t.name;
    }
  // The loop over the builders lets the constructor through by name, so its own builder is asked
  // for here.
  EXPECT_TRUE(buildable(*find("constructor")));
}

TEST_F(UnitSet, TheStartingBaseRunsAndEveryNeedHasAProducer) {
  // The landing places these; mining feeds the generator, which powers it.
  for (const char* name : {"plat", "bigplate", "mining", "smlplate", "powergen", "radar"}) {
    // Stops the test on a missing type, as the lines below dereference find for several of these
    // names without asking again.
    ASSERT_NE(find(name), nullptr);
    EXPECT_TRUE(find(name)->structure()) << name;
  }
  const unit_type& mining = *find("mining");
  const unit_type& gen = *find("powergen");
  EXPECT_TRUE(mining.flag(7) && mining.size() == 2);
  EXPECT_TRUE(mining.holds[0] > 0 && mining.holds[1] > 0 && mining.holds[2] > 0);
  EXPECT_TRUE(mining.flag(13) && gen.flag(13)) << "both join one domain";
  // The two checks close the loop between one mine and one generator: the mine's fuel figure
  // covers what the generator needs, and the generator's power covers what the mine needs.
  EXPECT_GE(mining.holds[1], gen.needs[1]);
  EXPECT_GE(gen.gives[4], mining.needs[4]);
  // Movement classes 0 to 2 are the land ones, so this asks for a class beyond them.
  EXPECT_TRUE(find("plat")->flag(10) && find("plat")->movement() >= 3);
  EXPECT_TRUE(find("bigplate")->flag(9) && find("bigplate")->size() == 2);
  // Needs: materials, fuel, gold, credits, power, people; mines dig the
  // first three.
  for (int r = 0; r < 6; ++r) {
    const bool needed = any([&](const unit_type& t) { return t.needs[r] > 0; });
    // For resources 0 to 2 any type with flag 7 will do, buildable or not. For 3 to 5 a buildable
    // type must give the resource.
    const bool made = r < 3 ? any([](const unit_type& t) { return t.flag(7); })
                            : any([&](const unit_type& t) { return t.gives[r] > 0 && buildable(t); });
    if (needed) {
      EXPECT_TRUE(made) << "resource " << r;
    }
  }
  // Asked for on its own, because the loop demands a producer only for a resource that some type
  // needs.
  EXPECT_TRUE(any([&](const unit_type& t) { return t.gives[3] > 0 && buildable(t); })) << "credits";
  EXPECT_TRUE(any([&](const unit_type& t) { return t.flag(22) && buildable(t); })) << "research";
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(any([&](const unit_type& t) { return t.structure() && t.flag(13) && t.holds[r] > 0 && buildable(t); })) << "store " << r;
}

TEST_F(UnitSet, PlatesAndSiteScaffoldingAreNoUnitsOfTheLists) {
  // The rules create these under buildings and round building sites; flag 4
  // keeps them out of the reports and the build lists, and out of fire.
  for (const char* name : {"smlplate", "bigplate", "smlrope", "bigrope", "smlcone", "bigcone"}) {
    ASSERT_NE(find(name), nullptr) << name;
    // The flag also makes buildable false for these six, so they never count as a producer or a
    // counter in the other tests.
    EXPECT_TRUE(find(name)->flag(4)) << name;
  }
}

TEST_F(UnitSet, TheDescriptionOfABuildingNamesThePowerAndWorkersItNeeds) {
  // The English display names of the buildable types that give people. Renaming one of them means
  // changing the descriptions that mention it.
  std::vector<std::string> housing;
  for (const unit_type& t : types)
    if (t.gives[5] > 0 && buildable(t)) housing.push_back(t.display_eng);
  ASSERT_FALSE(housing.empty());
  for (const unit_type& t : types) {
    SCOPED_TRACE(t.name);
    if (t.needs[4] > 0) {
      EXPECT_NE(t.about_eng.find("power"), std::string::npos) << t.about_eng;
    }
    if (t.needs[5] == 0) continue;
    // A need of 2 looks for "2 worker", which "2 workers" contains too. The number in the text
    // must therefore change together with the one in the needs list.
    EXPECT_NE(t.about_eng.find(std::to_string(t.needs[5]) + " worker"), std::string::npos) << t.about_eng;
    EXPECT_TRUE(std::any_of(housing.begin(), housing.end(),
                            [&](const std::string& h) { return t.about_eng.find(h) != std::string::npos; }))
        << "names where workers come from: " << t.about_eng;
  }
}

// Whether a weapon kind reaches a unit of a movement class (on the ground
// or afloat for kind 2, in the air for an aircraft).
bool reaches(int weapon, int movement) {
  const bool air = movement == 5, sea = movement >= 3 && movement <= 4;
  // Kind 1 reaches land and sea but not air, and kind 4 reaches everything. Kind 2 reaches classes
  // 3 and 4 only, so reaches(2, 1) is false and reaches(2, 3) is true. Kind 0 and unknown kinds
  // reach nothing.
  switch (weapon) {
    case 1: return !air;
    case 2: return sea;
    case 3: return air;
    case 4: return true;
    default: return false;
  }
}

TEST_F(UnitSet, LandSeaAndAirEachHaveArmedUnitsCountersAndCarriers) {
  const std::map<std::string, std::vector<int>> domains = {{"land", {0, 1, 2}}, {"sea", {3, 4}}, {"air", {5}}};
  for (const auto& [domain, classes] : domains) {
    SCOPED_TRACE(domain);
    auto in = [&](const unit_type& t) { return std::count(classes.begin(), classes.end(), t.movement()) > 0; };
    EXPECT_TRUE(any([&](const unit_type& t) { return !t.structure() && in(t) && t.armed() && buildable(t); }));
    // Each movement class needs its own counter, which may be a building or come from another
    // domain. For air, class 5, only weapon kinds 3 and 4 count.
    for (int m : classes)
      EXPECT_TRUE(any([&](const unit_type& t) { return t.armed() && buildable(t) && reaches(t.weapon(), m); })) << m;
  }
  for (int kind : {0, 1, 2}) EXPECT_TRUE(any([&](const unit_type& t) { return t.carries[kind] > 0 && buildable(t); })) << kind;
  // Submarines hide until sonar finds them, and only some projectiles reach them.
  EXPECT_TRUE(any([](const unit_type& t) { return t.flag(29); }));
  EXPECT_TRUE(any([&](const unit_type& t) { return t.flag(30) && buildable(t); }));
  // Flag 30 alone would only find a hidden boat; this asks for a weapon that can also hit movement
  // class 4, which rules out kind 3.
  EXPECT_TRUE(any([&](const unit_type& t) { return t.armed() && buildable(t) && (t.values[13] == 5 || t.values[13] == 8) && reaches(t.weapon(), 4); }));
}

TEST_F(UnitSet, ThePurchaseListHasTheFreeUnitsAndAnArmy) {
  for (const char* name : {"constructor", "engineer", "surveyor"}) EXPECT_TRUE(find(name)->flag(27)) << name;
  EXPECT_TRUE(find("surveyor")->flag(24));
  // Both conditions must hold for the same type, so unarmed units on the purchase list do not help
  // to reach the five.
  const auto armed = std::count_if(types.begin(), types.end(), [](const unit_type& t) { return t.flag(27) && t.armed(); });
  EXPECT_GE(armed, 5);
}

// ---- clans ---------------------------------------------------------------

struct bonus_item {
  // The number stays text as cut from the value, and is empty when the last item has no blank.
  std::string number, name;
};

// The clan loader's reading of a bonus value: items split at commas, the
// number of every item but the last its first three characters.
std::vector<bonus_item> bonus_items(std::string value) {
  std::vector<bonus_item> items;
  value = trimmed(value);
  size_t comma;
  while ((comma = value.find(',')) != std::string::npos) {
    const std::string item = value.substr(0, comma);
    // In "10 speed,-5 armor" the first item splits into "10 " and "speed". The cut is by position,
    // so a middle item " +10 cost" with a leading blank gives " +1" and "0 cost", a name the
    // attribute check then rejects.
    items.push_back({item.substr(0, 3), trimmed(item.size() > 3 ? item.substr(3) : "")});
    value = value.substr(comma + 1);
  }
  value = trimmed(value);
  const size_t blank = value.find_first_of(" \t");
  // The last item is cut at its first blank instead: "-5 armor" gives "-5 " and "armor". Without a
  // blank the whole text becomes the name, and the empty number reads as 0, which the test
  // refuses.
  items.push_back(blank == std::string::npos ? bonus_item{"", value}
                                             : bonus_item{value.substr(0, blank + 1), trimmed(value.substr(blank + 1))});
  return items;
}

TEST_F(UnitSet, EightClansWithTextsFlagsAndBonusesTheLoaderReadsAsMeant) {
  const preca records = parsed(set_dir() + "clans.cfg", true);
  const std::set<std::string> attributes = {"speed", "hits", "armor", "attack", "shot", "fuel",
                                            "range", "scan", "cost", "ammo", "area", "prod"};
  std::vector<std::string> clans;
  int bonuses = 0, free_builders = 0;
  for (const parserectyp& r : records) {
    if (r.key.rfind("[Clan", 0) == 0) {
      clans.push_back(r.key);
      continue;
    }
    ASSERT_FALSE(clans.empty()) << "line before the first clan: " << r.line;
    if (r.key == "Name" || r.key == "Text" || r.key == "Text-Rus") {
      EXPECT_FALSE(r.value.empty());
      EXPECT_LE(r.value.size(), 64u);
      continue;
    }
    if (r.key == "Flags") {
      // Only the bit of value 2 counts: flags 3 add one, flags 4 add none.
      free_builders += (std::stoi(r.value) & 2) != 0;
      continue;
    }
    // Every other key is taken as a unit type's name, so a misspelt "Name" or "Flags" fails the
    // lookup below.
    ++bonuses;
    EXPECT_NE(find(r.key), nullptr) << "bonus for " << r.key;
    for (const bonus_item& item : bonus_items(r.value)) {
      EXPECT_TRUE(attributes.count(item.name)) << r.line;
      EXPECT_NE(std::atoi(item.number.c_str()), 0) << r.line;
    }
  }
  const std::vector<std::string> expected = {"[Clan 0]", "[Clan 1]", "[Clan 2]", "[Clan 3]",
                                             "[Clan 4]", "[Clan 5]", "[Clan 6]", "[Clan 7]"};
  // Compares order as well as content, so a clan that is missing, repeated or out of place fails.
  EXPECT_EQ(clans, expected);
  EXPECT_GE(bonuses, 8);
  EXPECT_GE(free_builders, 1);
  EXPECT_EQ(value_of(records, "Name").empty(), false);
}

}  // namespace
