#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/model/system_record.h"
#include "core/persist/rules_file.h"
#include "foundation/text/cp1251.h"
#include "full_disk.h"
#include "persist_fixture.h"

namespace {

using RulesFile = PersistTest;

TEST_F(RulesFile, DefaultsWriteTheGoldenFile) {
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
                            "res_mat=3", "res_fuel=4", "res_gold=5",
                            "Hits=99",
                        }));
  LoadRules();
  const rulestyp& r = sysrec.rules;
  EXPECT_EQ(r.unit_set, "myset");
  EXPECT_EQ(r.moratorium_type, 4);
  EXPECT_EQ(r.moratorium_length, 6);
  EXPECT_EQ(r.deposit_amount, 80);
  EXPECT_EQ(r.starting_gold, 500);
  EXPECT_EQ(r.unloading_flag_1 + r.unloading_flag_2 + r.unloading_flag_4 + r.unloading_flag_8, 4);
  EXPECT_EQ(r.price_factors, (std::array<int32_t, 10>{13, 15, 16, 11, 10, 14, 17, 19, 12, 18}));
  EXPECT_EQ(r.deposit_richness, (std::array<int32_t, 4>{2, 3, 4, 5}));
  EXPECT_EQ(r.debug + r.start_with_radar + r.build_base + r.no_survey + r.fuel_transfer +
                r.firing_uses_fuel + r.no_military_purchases + r.expensive_fuel + r.central_scan,
            9);
  EXPECT_EQ(r.fuel, 0);

  SaveRules();
  const std::string written = host("data/rules.cfg");
  EXPECT_NE(written.find(cp("\r\nВыгрузка=15      //0 - Korvan"_cp)), std::string::npos);
  EXPECT_NE(written.find("\r\nhits=10\r\narmor=11\r\nammo=12\r\nattk=13\r\nspeed=14\r\nshot=15\r\nrange=16\r\n"
                         "scan=17\r\nfuel=18\r\ncost=19\r\nres_mat=3\r\nres_fuel=4\r\nres_gold=5\r\n"),
            std::string::npos);
  rulestyp before = sysrec.rules;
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
  EXPECT_EQ((std::array<int, 4>{r.unloading_flag_1, r.unloading_flag_2, r.unloading_flag_4, r.unloading_flag_8}),
            (std::array<int, 4>{0, 1, 0, 1}));
}

TEST_F(RulesFile, FactorOfZeroOrLessIsRefusedAndLogged) {
  put("data/rules.cfg", crlf_lines({"hits=0", "cost=-4", "res_fuel=0", "speed=3"}));
  LoadRules();
  EXPECT_EQ(sysrec.rules.price_factors[4], 32);
  EXPECT_EQ(sysrec.rules.price_factors[7], 8);
  EXPECT_EQ(sysrec.rules.price_factors[5], 3);
  EXPECT_EQ(sysrec.rules.deposit_richness[2], 2);
  EXPECT_EQ(log_count("refused, the value must be above 0"), 3);
  EXPECT_EQ(log_lines()[0], cp("|    KVRInit| Загрузка правил"_cp));
}

TEST_F(RulesFile, AddOnFileIsReadAndTheRuntimeFileWritten) {
  put("korvanormis/data/rules.cfg", cp("Колворес=33\r\n"_cp));
  put("data/.keep", "");
  LoadRules();
  EXPECT_EQ(sysrec.rules.deposit_amount, 33);
  SaveRules();
  EXPECT_NE(host("data/rules.cfg").find(cp("Колворес=33 "_cp)), std::string::npos);
  EXPECT_EQ(host("korvanormis/data/rules.cfg"), cp("Колворес=33\r\n"_cp));
}

// A folder in the file's place, or a full disk that keeps the old file.
TEST_F(RulesFile, FailedWriteIsLoggedAndTold) {
  std::filesystem::create_directories(dir.path + "data/rules.cfg");
  testing::internal::CaptureStderr();
  SaveRules();
  std::filesystem::remove(dir.path + "data/rules.cfg");
  put("data/rules.cfg", cp("Колворес=33\r\n"_cp));
  {
    full_disk full;
    SaveRules();
  }
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log_count("Cannot write /kvrruntime/data/rules.cfg: the settings in it are not saved"), 2);
  EXPECT_EQ(told, "Korvan Ormis: Cannot write /kvrruntime/data/rules.cfg: the settings in it are not saved\n"
                  "Korvan Ormis: Cannot write /kvrruntime/data/rules.cfg: the settings in it are not saved\n");
  EXPECT_EQ(host("data/rules.cfg"), cp("Колворес=33\r\n"_cp));
  EXPECT_FALSE(std::filesystem::exists(dir.path + "data/rules.cfg.tmp"));
}

TEST_F(RulesFile, MissingFileKeepsTheRules) {
  sysrec.rules.deposit_amount = 7;
  LoadRules();
  EXPECT_EQ(sysrec.rules.deposit_amount, 7);
}

}  // namespace
