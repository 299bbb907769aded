/*
 * Checks how GetMaps lists the maps of the runtime folder and then of the add-on folder in sysrec,
 * and how LoadMap reads one of them into game. The entries of map_names, map_folders,
 * map_descriptions and map_texts at one index belong to one map, and map_count says how many are
 * in use. Files are put first, then GetMaps or the start-up lists them, and LoadMap finds a map by
 * its listed name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "core/commands/facade.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "core/persist/map_list.h"
#include "foundation/text/cp1251.h"
#include "persist_fixture.h"

namespace {

// A "map.cfg" of the given size and file names.
std::string description(const std::string& size, const std::string& prefix) {
  // The size lines come from the caller with their line ends, so a test can leave one out.
  return size + "map=" + prefix + ".map\r\npassage=" + prefix + ".pas\r\nblocks=" + prefix +
         ".png\r\nminimap=" + prefix + "_mini.png\r\n";
}

std::vector<std::string> names() {
  // The vector can be longer than the list, so it is cut at map_count.
  return std::vector<std::string>(sysrec.map_names.begin(), sysrec.map_names.begin() + sysrec.map_count);
}

struct PlainMaps : PersistTest {
  void SetUp() override {
    PersistTest::SetUp();
    put("data/maps/plain.cfg", description("sizex=4\r\nsizey=3\r\n", "plain"));
    put("data/maps/plain.map", tile_bytes(4, 3, 3));
    // The length is given because the text starts with a zero byte and would otherwise be empty.
    put("data/maps/plain.pas", std::string("\x00\x01\x02", 3));
  }
  void add(const std::string& name, const std::string& cfg, const std::string& tiles, const std::string& passage) {
    put("data/maps/" + name + ".cfg", cfg);
    put("data/maps/" + name + ".map", tiles);
    put("data/maps/" + name + ".pas", passage);
  }
};

TEST_F(PlainMaps, LoadsTilesAndPassageByNameInAnyCase) {
  GetMaps();
  ASSERT_EQ(names(), (std::vector<std::string>{"plain"}));
  EXPECT_EQ(sysrec.map_folders[0], "/kvrruntime/data/maps/");
  EXPECT_EQ(sysrec.map_descriptions[0], "/kvrruntime/data/maps/plain.cfg");
  ASSERT_TRUE(LoadMap("PLAIN"));
  EXPECT_EQ(game.map_width, 4);
  EXPECT_EQ(game.map_height, 3);
  // The tile number is (x + y) % 3, stored in two bytes a cell: row 1 starts 1, 2, 0, 1.
  EXPECT_EQ(game.tiles, (std::vector<uint16_t>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(game.terrain, (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(sysrec.blocks_file, "/kvrruntime/data/maps/plain.png");
  EXPECT_EQ(sysrec.blocks_file_text, "/kvrruntime/data/maps/plain.png");
  EXPECT_EQ(sysrec.minimap_file_text, "/kvrruntime/data/maps/plain_mini.png");
  EXPECT_FALSE(LoadMap("nowhere"));
}

TEST_F(PlainMaps, BadDescriptionsAndFilesRefuseTheMap) {
  struct row {
    const char* name;
    std::string cfg, tiles, passage;
  };
  const std::string tiles = tile_bytes(4, 3, 3), passage("\x00\x01\x02", 3);
  // The rows fail on size, file length or file name. The full tile file is 4 * 3 * 2 = 24 bytes,
  // so 23 is one short; 40000 * 40000 cells would need 3200000000 bytes, more than a signed 32-bit
  // size holds.
  const row rows[] = {
      {"nosizex", description("sizey=3\r\n", "nosizex"), tiles, passage},
      {"zero", description("sizex=0\r\nsizey=3\r\n", "zero"), tiles, passage},
      {"huge", description("sizex=40000\r\nsizey=40000\r\n", "huge"), tiles, passage},
      {"short", description("sizex=4\r\nsizey=3\r\n", "short"), tiles.substr(0, 23), passage},
      {"nopass", description("sizex=4\r\nsizey=3\r\n", "nopass"), tiles, ""},
      {"escape", "sizex=4\r\nsizey=3\r\nmap=../plain.map\r\npassage=plain.pas\r\n", tiles, passage},
      {"absent", "sizex=4\r\nsizey=3\r\nmap=absent.none\r\npassage=absent.pas\r\n", tiles, passage},
  };
  for (const row& r : rows) add(r.name, r.cfg, r.tiles, r.passage);
  GetMaps();
  for (const row& r : rows) {
    // A marker that no map here would give: a refused map must leave the loaded tiles alone.
    game.tiles = {9};
    EXPECT_FALSE(LoadMap(r.name)) << r.name;
    EXPECT_EQ(game.tiles, std::vector<uint16_t>{9}) << r.name;
  }
  // Seven rows fail, but six log lines speak of a refusal.
  EXPECT_EQ(log_count("refused"), 6);
}

TEST_F(PlainMaps, MissingDescriptionAfterListingIsLogged) {
  sysrec.language_table = {{kv_str("errmapl"), kv_str("Map cannot be loaded")}};
  GetMaps();
  // The map stays listed, so LoadMap knows the name but finds no description to open.
  std::remove((dir.path + "data/maps/plain.cfg").c_str());
  EXPECT_FALSE(LoadMap("plain"));
  EXPECT_EQ(log_lines().back(), "|    LoadSav| Map cannot be loaded");
}

TEST_F(PlainMaps, TextsFollowTheLanguageAndTheAddOnFolder) {
  put("data/maps/plain.txt", crlf_lines({"Text=Flat land", cp("Text-Rus=Равнина"_cp)}));
  put("korvanormis/data/maps/other.cfg", description("sizex=4\r\nsizey=3\r\n", "other"));
  put("korvanormis/data/maps/other.txt", "Text=Far away\r\n");
  put("korvanormis/data/maps/plain.txt", "Text=Second text\r\n");
  put("data/maps/notext.cfg", description("sizex=4\r\nsizey=3\r\n", "x"));
  put("data/maps/notext.txt", "Other=nothing\r\n");
  put("korvanormis/data/maps/notext.txt", "Text=late\r\n");
  using row = std::tuple<std::string, std::string, std::string>;
  // The texts are chosen by the exact setting: "rus" takes Text-Rus with no fallback to Text, and
  // "ENG" in capitals finds nothing.
  const row rows[] = {{"eng", "Flat land", "Far away"}, {"rus", cp("Равнина"_cp), ""}, {"ENG", "", ""}};
  for (const auto& [language, plain, other] : rows) {
    kv_assign(sysrec.language, language);
    GetMaps();
    ASSERT_EQ(names(), (std::vector<std::string>{"notext", "plain", "other"})) << language;
    // The runtime folder's text wins over the "Second text" of the add-on folder.
    EXPECT_EQ(sysrec.map_texts[1], plain) << language;
    EXPECT_EQ(sysrec.map_texts[2], other) << language;
    EXPECT_EQ(sysrec.map_folders[2], "/kvrruntime/korvanormis/data/maps/");
  }
  kv_assign(sysrec.language, "eng");
  GetMaps();
  // Its own file has no Text line, so the add-on folder's one fills the gap.
  EXPECT_EQ(sysrec.map_texts[0], "late");
  ASSERT_EQ(sysrec.map_text_texts.size(), sysrec.map_texts.size());
  // The first number is the map's index, the second picks the item, 3 the text and 1 the folder.
  // An index past the list gives null.
  EXPECT_STREQ(KV_GetMapText(1, 3), "Flat land");
  EXPECT_STREQ(KV_GetMapText(2, 1), "/kvrruntime/korvanormis/data/maps/");
  EXPECT_EQ(KV_GetMapText(3, 0), nullptr);
}

TEST_F(PlainMaps, ALanguageChangeGivesTheListedMapsTheTextsOfTheNewLanguageAtOnce) {
  put("data/maps/plain.txt", crlf_lines({"Text=Flat land", cp("Text-Rus=Равнина"_cp)}));
  // install_core_hooks changes the global hooks, so they are kept and put back at the end.
  const kv_hooks saved = hooks;
  install_core_hooks();
  kv_assign(sysrec.language, "rus");
  GetMaps();
  EXPECT_STREQ(KV_GetMapText(0, 3), cp("Равнина"_cp).c_str());
  KV_SetLanguage("eng");
  // The test does not call GetMaps again; the language change alone has to renew the text.
  EXPECT_EQ(sysrec.map_texts[0], "Flat land");
  EXPECT_STREQ(KV_GetMapText(0, 3), "Flat land");
  KV_SetLanguage("rus");
  EXPECT_STREQ(KV_GetMapText(0, 3), cp("Равнина"_cp).c_str());
  hooks = saved;
}

// Archives and world files come through the mounts of the real start-up.
using MapForms = StartupTest;

TEST_F(MapForms, ArchivesWorldFilesAndPlainFilesAreListedFromBothRoots) {
  const std::string cfg = description("sizex=4\r\nsizey=3\r\n", "t");
  put("data/maps/alpha.kvmap", map_archive({{"map.cfg", cfg}, {"t.map", tile_bytes(4, 3, 2)}, {"t.pas", "\x01\x02"}}));
  put("data/maps/broken.kvmap", map_archive({{"readme", "no description"}}));
  put("data/maps/green.wrl", world_file(5, 4, 3));
  put("data/maps/plain.cfg", description("sizex=2\r\nsizey=2\r\n", "plain"));
  put("data/maps/plain.map", tile_bytes(2, 2, 1));
  put("data/maps/plain.pas", std::string(1, '\0'));
  // Same name but 1 by 1, so a width of 4 below proves that the first alpha was loaded.
  put("korvanormis/data/maps/alpha.kvmap",
      map_archive({{"map.cfg", description("sizex=1\r\nsizey=1\r\n", "t")}, {"t.map", tile_bytes(1, 1, 1)},
                   {"t.pas", "\x03"}}));
  ASSERT_TRUE(start());
  ASSERT_EQ(names(), (std::vector<std::string>{"alpha", "green", "plain", "alpha"}));
  EXPECT_EQ(sysrec.map_folders[0], "/kvrruntime/data/maps/alpha.kvmapmnt/");
  EXPECT_EQ(sysrec.map_descriptions[1], "/kvrruntime/data/maps/green.wrlmnt/map.cfg");
  EXPECT_EQ(sysrec.map_folders[3], "/kvrruntime/korvanormis/data/maps/alpha.kvmapmnt/");
  // Five files were found, but broken.kvmap holds no map.cfg and is left out, so map_count is 4.
  EXPECT_EQ(sysrec.map_names.size(), 5u);  // sized for every listed entry

  ASSERT_TRUE(LoadMap("Alpha"));  // the runtime folder's comes first
  EXPECT_EQ(game.map_width, 4);
  EXPECT_EQ(game.tiles, (std::vector<uint16_t>{0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(game.terrain, (std::vector<uint8_t>{1, 2}));
  ASSERT_TRUE(LoadMap("green"));
  EXPECT_EQ(game.map_width, 5);
  EXPECT_EQ(game.map_height, 4);
  EXPECT_EQ(game.tiles[6], 2);  // cell (1, 1)
  EXPECT_EQ(game.terrain, (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(sysrec.minimap_file, "/kvrruntime/data/maps/green.wrlmnt/minimap.bmp");
}

}  // namespace
