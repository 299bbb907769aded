// Map graphics from a small map folder: the list with its minimaps, a map's
// strip, offsets and colours, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/byte_order.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "media_fixture.h"

namespace {

// Lists maps in a temp media folder. The loaded map and the list are global, so TearDown empties
// both before the base fixture shuts the file system down.
struct MapGraphics : MediaFolder {
  void TearDown() override {
    free_map_graphics();
    map_list_reset(0);
    MediaFolder::TearDown();
  }
  // A map folder "maps/<name>/" with its description, listed as entry i.
  void map(int32_t i, const std::string& name, const std::string& cfg) {
    // The description must exist before the entry is loaded, because that load reads it.
    place("maps/" + name + "/map.cfg", cfg);
    std::string path;
    // The result is not checked: the tests write the minimap after calling this, so the entry is
    // listed without one and load_map_graphics reads the picture later.
    map_list_load_entry(i, {name, "/kvrruntime/maps/" + name + "/", "/kvrruntime/maps/" + name + "/map.cfg", "info"},
                        path);
  }
  // Map words: cell i holds tile words[i].
  void words(const std::string& name, const std::vector<uint16_t>& w) {
    std::string b;
    // Each word goes out low byte first: 99 becomes 0x63, 0x00.
    for (uint16_t v : w) b += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    place(name, b);
  }
};

TEST_F(MapGraphics, StripOffsetsAndColoursOfALoadedMap) {
  map_list_reset(1);
  map(0, "m", "sizex=3\nsizey=1\nmap=M.WRL\nblocks=b.dat\nminimap=mini.bmp\n");
  // The description says M.WRL and the file is m.wrl, so the look-up must ignore case.
  words("maps/m/m.wrl", {5, 99, 39});
  // Forty tiles of 64 x 64 bytes, numbered 0 to 39.
  place("maps/m/b.dat", std::string(64 * 64 * 40, '\x21'));
  bmp("maps/m/mini.bmp", 224, 112, 70);
  const map_load_result r = load_map_graphics(0, "data/maps", 32, 0, 0);
  ASSERT_EQ(r.status, map_load_status::ok);
  EXPECT_EQ(r.width, 3);
  EXPECT_EQ(map_gfx[0]->width, 32);
  // Loaded at tile size 32, the forty tiles stand one below the other: 40 x 32 = 1280 rows.
  EXPECT_EQ(map_gfx[0]->height, 1280);
  EXPECT_EQ(map_gfx[3]->height, 1280);
  EXPECT_EQ(map_gfx[1]->width, 112);
  EXPECT_EQ(map_gfx[2]->height, 112);
  // An offset is the tile number times 32 x 32: 5 x 1024 = 5120. Tile 39 is the last in the strip,
  // and a number past it falls back to offset 0.
  EXPECT_EQ(cell_tile_ofs, (std::vector<int32_t>{5120, 0, 39 * 1024}));  // 99: beyond the strip
  EXPECT_EQ(game_palette[70].g, 70);
}

TEST_F(MapGraphics, DefaultSizeAndFilesFromTheMapsFolder) {
  map_list_reset(1);
  // Only SizeX is given, and the map still gets the default 112 x 112.
  map(0, "m", "map=a.wrl\nblocks=b.dat\nminimap=c.bmp\nSizeX=5\n");
  // An empty map file is accepted, and the offsets still cover every cell.
  place("data/maps/a.wrl", "");
  place("korvanormis/data/maps/b.dat", std::string(4096, '\x01'));
  bmp("maps/m/c.bmp", 112, 112, 2);
  const map_load_result r = load_map_graphics(0, "data/maps", 64, 0, 0);
  ASSERT_EQ(r.status, map_load_status::ok);
  EXPECT_EQ(r.width, 112);
  EXPECT_EQ(cell_tile_ofs.size(), 112u * 112u);
}

TEST_F(MapGraphics, RefusalsLeaveTheLoadedMapAlone) {
  map_list_reset(2);
  map(0, "m", "sizex=2\nsizey=2\nmap=a.wrl\nblocks=../../secret.dat\nminimap=c.bmp\n");
  place("maps/m/a.wrl", "");
  // The path leads up out of the map folder to a file that does exist, so the refusal comes from
  // the path and not from an absent file.
  place("secret.dat", std::string(4096, '\x01'));
  bmp("maps/m/c.bmp", 112, 112, 2);
  map_load_result r = load_map_graphics(0, "data/maps", 64, 0, 0);
  EXPECT_EQ(r.status, map_load_status::files_missing);
  // Each name in the list is preceded by a comma and a space, the first one too.
  EXPECT_EQ(r.missing, ", /kvrruntime/maps/m/../../secret.dat");
  // Three rows serve two refusals: they exceed the two the core holds, and at tile size 16384 they
  // make 49152 pixels, past the signed 16-bit limit of 32767.
  map(1, "n", "sizex=2\nsizey=3\nmap=a.wrl\nblocks=b.dat\nminimap=c.bmp\n");
  place("maps/n/a.wrl", "");
  place("maps/n/b.dat", std::string(4096, '\x01'));
  bmp("maps/n/c.bmp", 112, 112, 90);
  const crgb before = game_palette[90];
  r = load_map_graphics(1, "data/maps", 64, 2, 2);  // the core holds 2 x 2
  EXPECT_EQ(r.status, map_load_status::bad_size);
  EXPECT_EQ(map_gfx[0], nullptr);
  // 3 x 128 pixels fit the 16-bit view centre, 3 x 16384 do not.
  EXPECT_EQ(load_map_graphics(1, "data/maps", 16384, 0, 0).status, map_load_status::bad_size);
  EXPECT_EQ(game_palette[90].r, before.r);
  // The list has two entries, so 2 is the first index past it.
  EXPECT_EQ(load_map_graphics(2, "data/maps", 64, 0, 0).status, map_load_status::bad_index);
  EXPECT_EQ(load_map_graphics(-1, "data/maps", 64, 0, 0).status, map_load_status::bad_index);
}

TEST_F(MapGraphics, ListEntriesWithAndWithoutMinimap) {
  map_list_reset(2);
  place("maps/a/map.cfg", "minimap=Mini.bmp\n");
  bmp("maps/a/mini.bmp", 300, 150, 3);
  place("maps/b/map.cfg", "minimap=none.bmp\n");
  std::string path;
  EXPECT_TRUE(map_list_load_entry(0, {"  Alpha ", "/kvrruntime/maps/a/", "/kvrruntime/maps/a/map.cfg", ""}, path));
  // Without its minimap the entry gives false and path names the file looked for, but the entry
  // stays in the list: the search for "beta" below finds it.
  EXPECT_FALSE(map_list_load_entry(1, {"Beta", "/kvrruntime/maps/b/", "/kvrruntime/maps/b/map.cfg", ""}, path));
  EXPECT_EQ(path, "/kvrruntime/maps/b/none.bmp");
  ASSERT_NE(map_minimaps[0], nullptr);
  // The 300 x 150 picture is brought to 112 x 112, in colour and in grey.
  EXPECT_EQ(map_minimaps[0]->width, 112);
  EXPECT_EQ(map_minimaps_grey[0]->height, 112);
  EXPECT_EQ(map_minimaps[1], nullptr);
  // Names match with outer spaces and case ignored on both sides, since the entry was given as "
  // Alpha ".
  EXPECT_EQ(find_map_by_name("ALPHA  "), 0);
  EXPECT_EQ(find_map_by_name("beta"), 1);
  EXPECT_EQ(find_map_by_name("gamma"), -1);
}

}  // namespace
