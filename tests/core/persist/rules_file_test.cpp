/*
 * Checks how LoadRules turns the text of rules.cfg into sysrec.rules and how SaveRules writes it
 * back. PersistTest has mounted the scratch folder and set the start-up defaults before a test
 * begins, so a rule that no line changes shows its default. Tests put a file in place by host
 * path, call the loader, then compare the record, the log or the file that SaveRules leaves. Since
 * the record is global, tests that load repeatedly reset it with SetRulesDefaults in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/model/system_record.h"
#include "core/persist/rules_file.h"
#include "foundation/text/cp1251.h"
#include "full_disk.h"
#include "persist_fixture.h"

namespace {

using RulesFile = PersistTest;

TEST_F(RulesFile, DefaultsWriteTheGoldenFile) {
  // The placeholder file brings the data folder into being before the save.
  put("data/.keep", "");
  SaveRules();
  EXPECT_EQ(host("data/rules.cfg"), golden("rules_defaults.cfg"));
}

TEST_F(RulesFile, DefaultsAreThoseOfTheRulesTable) {
  const rulestyp& r = sysrec.rules;
  EXPECT_EQ(r.unit_set, "original");
  EXPECT_EQ(r.deposit_amount, 120);
  EXPECT_EQ(r.fuel, 1);
  EXPECT_EQ(r.price_factors, (std::array<int32_t, 10>{16, 16, 8, 32, 32, 16, 8, 8, 32, 8}));
  EXPECT_EQ(r.deposit_richness, (std::array<int32_t, 4>{2, 2, 2, 2}));
  EXPECT_EQ(r.debug + r.fuel_transfer + r.unloading_flag_1 + r.no_password + r.central_scan, 0);
}

// Takes the rules through a full round: text to record, record to text, and text to record again
// after a reset.
TEST_F(RulesFile, ReadsEveryKeyAndWritesItBack) {
  put("data/rules.cfg", crlf_lines({
                            cp("Отладка=1"_cp),
                            cp("Юнисет=my set"_cp),
                            cp("Мортип=4"_cp),
                            cp("Морходов=6"_cp),
                            cp("Колворес=80     //Кол-во месторождений"_cp),
                            cp("Колвозол=500"_cp),
                            "start_with_radar=1",
                            "build_base=1",
                            "no_survey=1",
                            cp("Топливо=0"_cp),
                            cp("Топливо_передача=1"_cp),
                            cp("Топливо_стрельба=1"_cp),
                            cp("Выгрузка=15"_cp),
                            cp("Без_военных_покп=1"_cp),
                            cp("Дорогое_топливо=1"_cp),
                            cp("Центральный_скан=1"_cp),
                            "hits=10", "armor=11", "ammo=12", "attk=13", "speed=14",
                            "shot=15", "range=16", "scan=17", "fuel=18", "cost=19",
                            "res_mat=0", "res_fuel=1", "res_gold=2",
                            "Hits=99",
                        }));
  LoadRules();
  const rulestyp& r = sysrec.rules;
  // The blank inside "my set" is dropped on reading.
  EXPECT_EQ(r.unit_set, "myset");
  EXPECT_EQ(r.moratorium_type, 4);
  EXPECT_EQ(r.moratorium_length, 6);
  // The value ends before the blanks and the // remark that follow it in the file.
  EXPECT_EQ(r.deposit_amount, 80);
  EXPECT_EQ(r.starting_gold, 500);
  // 15 is 1 + 2 + 4 + 8, so each of the four flags is 1 and their sum is 4.
  EXPECT_EQ(r.unloading_flag_1 + r.unloading_flag_2 + r.unloading_flag_4 + r.unloading_flag_8, 4);
  // The array has its own order, not the file's: attk, shot, range, armor, hits, speed, scan,
  // cost, ammo, fuel. Index 4 holds 10 from "hits=10", which also shows that the later "Hits=99"
  // is not taken for the same key.
  EXPECT_EQ(r.price_factors, (std::array<int32_t, 10>{13, 15, 16, 11, 10, 14, 17, 19, 12, 18}));
  // Index 0 has no key in this file and keeps its default 2; res_mat, res_fuel and res_gold fill 1
  // to 3.
  EXPECT_EQ(r.deposit_richness, (std::array<int32_t, 4>{2, 0, 1, 2}));
  EXPECT_EQ(r.debug + r.start_with_radar + r.build_base + r.no_survey + r.fuel_transfer +
                r.firing_uses_fuel + r.no_military_purchases + r.expensive_fuel + r.central_scan,
            9);
  // The default is 1, so 0 can only come from the file. That is why this flag is left out of the
  // sum above.
  EXPECT_EQ(r.fuel, 0);

  SaveRules();
  const std::string written = host("data/rules.cfg");
  // The leading CR LF ties the match to the start of a line.
  EXPECT_NE(written.find(cp("\r\nВыгрузка=15      //0 - Korvan"_cp)), std::string::npos);
  // One unbroken match fixes the order of the keys as well as their values.
  EXPECT_NE(written.find("\r\nhits=10\r\narmor=11\r\nammo=12\r\nattk=13\r\nspeed=14\r\nshot=15\r\nrange=16\r\n"
                         "scan=17\r\nfuel=18\r\ncost=19\r\nres_mat=0\r\nres_fuel=1\r\nres_gold=2\r\n"),
            std::string::npos);
  rulestyp before = sysrec.rules;
  // Back to the defaults first, so that what the second load shows must come from the written
  // file.
  SetRulesDefaults(sysrec.rules);
  LoadRules();
  EXPECT_EQ(sysrec.rules.price_factors, before.price_factors);
  EXPECT_EQ(sysrec.rules.unloading_flag_8, 1);
  EXPECT_EQ(sysrec.rules.unit_set, "myset");
}

TEST_F(RulesFile, UnloadingBitsSplitOneByOne) {
  put("data/rules.cfg", cp("Выгрузка=10\r\n"_cp));
  LoadRules();
  const rulestyp& r = sysrec.rules;
  // 10 is 2 + 8, which sets the second and fourth flags and leaves the others 0.
  EXPECT_EQ((std::array<int, 4>{r.unloading_flag_1, r.unloading_flag_2, r.unloading_flag_4, r.unloading_flag_8}),
            (std::array<int, 4>{0, 1, 0, 1}));
}

// Each value outside what the game can take is refused with a line naming
// the file and the key, and the rule keeps what it had: a deposit count of
// 2147483647 would keep the deposit placement busy for hours.
TEST_F(RulesFile, ValuesOutsideTheirRangesAreRefusedAndLogged) {
  struct hostile {
    std::string line;
    std::function<int32_t(const rulestyp&)> field;
    int32_t kept;
  };
  // kept is the default of the field. Together with the next test the rows mark the limits: 200
  // deposits pass and 201 do not, 2000 gold passes and 2001 does not, a price factor starts at 1,
  // a richness runs from 0 to 2 and the unloading value stops at 15.
  const hostile table[] = {
      {cp("Колворес=2147483647"_cp), [](const rulestyp& r) { return r.deposit_amount; }, 120},
      {cp("Колворес=-1"_cp), [](const rulestyp& r) { return r.deposit_amount; }, 120},
      {cp("Колворес=201"_cp), [](const rulestyp& r) { return r.deposit_amount; }, 120},
      {cp("Колвозол=2001"_cp), [](const rulestyp& r) { return r.starting_gold; }, 0},
      {cp("Колвозол=-50"_cp), [](const rulestyp& r) { return r.starting_gold; }, 0},
      {"hits=0", [](const rulestyp& r) { return r.price_factors[4]; }, 32},
      {"cost=-4", [](const rulestyp& r) { return r.price_factors[7]; }, 8},
      {"res_fuel=-1", [](const rulestyp& r) { return r.deposit_richness[2]; }, 2},
      {"res_gold=3", [](const rulestyp& r) { return r.deposit_richness[3]; }, 2},
      {"res_mat=2147483647", [](const rulestyp& r) { return r.deposit_richness[1]; }, 2},
      {cp("Выгрузка=16"_cp), [](const rulestyp& r) { return int32_t{r.unloading_flag_1}; }, 0},
      {cp("Выгрузка=-1"_cp), [](const rulestyp& r) { return int32_t{r.unloading_flag_8}; }, 0},
  };
  for (const hostile& c : table) {
    SetRulesDefaults(sysrec.rules);
    // An emptied log lets the counts below speak for this row alone.
    put("kvr.log", "");
    put("data/rules.cfg", crlf_lines({c.line}));
    LoadRules();
    EXPECT_EQ(c.field(sysrec.rules), c.kept) << c.line;
    const std::string key = c.line.substr(0, c.line.find('='));
    // For the unloading value 16 the four low bits are 0, so the flag reads 0 whether or not the
    // value is taken; this line is what shows the refusal.
    EXPECT_EQ(log_count("/kvrruntime/data/rules.cfg: " + c.line + " refused: outside "), 1) << c.line;
    // The key turns up in no second line, so a refusal is reported once.
    EXPECT_EQ(log_count(key), 1) << c.line;
  }
}

TEST_F(RulesFile, ValuesAtTheEndsOfTheirRangesAreTaken) {
  put("data/rules.cfg", crlf_lines({cp("Колворес=200"_cp), cp("Колвозол=2000"_cp), "res_mat=0", "speed=1",
                                    cp("Выгрузка=0"_cp), cp("Мортип=-7"_cp)}));
  LoadRules();
  EXPECT_EQ(sysrec.rules.deposit_amount, 200);
  EXPECT_EQ(sysrec.rules.starting_gold, 2000);
  EXPECT_EQ(sysrec.rules.deposit_richness[1], 0);
  EXPECT_EQ(sysrec.rules.price_factors[5], 1);
  // This key has no lower limit at 0: -7 is stored as it stands.
  EXPECT_EQ(sysrec.rules.moratorium_type, -7);
  EXPECT_EQ(log_count("refused"), 0);
  EXPECT_EQ(log_lines()[0], cp("|    KVRInit| Загрузка правил"_cp));
}

// A unit set named so that it would leave the unit sets folder keeps the
// set the rules had.
TEST_F(RulesFile, UnitSetThatLeavesItsFolderIsRefused) {
  for (const std::string name : {"../../etc", "a/b", "..", "c:x"}) {
    SetRulesDefaults(sysrec.rules);
    put("data/rules.cfg", crlf_lines({cp("Юнисет="_cp) + name}));
    LoadRules();
    EXPECT_EQ(sysrec.rules.unit_set, "original") << name;
  }
  // The log is not emptied between the rounds, so the four refusals add up.
  EXPECT_EQ(log_count(cp("/kvrruntime/data/rules.cfg: Юнисет \""_cp)), 4);
}

TEST_F(RulesFile, AddOnFileIsReadAndTheRuntimeFileWritten) {
  // With no rules.cfg in data, the loader falls back on the one under korvanormis.
  put("korvanormis/data/rules.cfg", cp("Колворес=33\r\n"_cp));
  put("data/.keep", "");
  LoadRules();
  EXPECT_EQ(sysrec.rules.deposit_amount, 33);
  SaveRules();
  // The blank after 33 keeps a longer number such as 330 from matching.
  EXPECT_NE(host("data/rules.cfg").find(cp("Колворес=33 "_cp)), std::string::npos);
  EXPECT_EQ(host("korvanormis/data/rules.cfg"), cp("Колворес=33\r\n"_cp));
}

// A folder in the file's place, or a full disk that keeps the old file.
TEST_F(RulesFile, FailedWriteIsLoggedAndTold) {
  // A folder bearing the file's name makes the first save fail. It is removed afterwards so that a
  // real file can take its place for the second failure.
  std::filesystem::create_directories(dir.path + "data/rules.cfg");
  testing::internal::CaptureStderr();
  SaveRules();
  std::filesystem::remove(dir.path + "data/rules.cfg");
  put("data/rules.cfg", cp("Колворес=33\r\n"_cp));
  {
    // The inner block ends the full disk before the checks read any files.
    full_disk full;
    SaveRules();
  }
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log_count("Cannot write /kvrruntime/data/rules.cfg: the settings in it are not saved"), 2);
  EXPECT_EQ(told, "Korvan Ormis: Cannot write /kvrruntime/data/rules.cfg: the settings in it are not saved\n"
                  "Korvan Ormis: Cannot write /kvrruntime/data/rules.cfg: the settings in it are not saved\n");
  EXPECT_EQ(host("data/rules.cfg"), cp("Колворес=33\r\n"_cp));
  // The failed save must not leave its temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path + "data/rules.cfg.tmp"));
}

TEST_F(RulesFile, MissingFileKeepsTheRules) {
  // 7 differs from the default 120, so the check tells rules left alone from rules reset.
  sysrec.rules.deposit_amount = 7;
  LoadRules();
  EXPECT_EQ(sysrec.rules.deposit_amount, 7);
}

}  // namespace
