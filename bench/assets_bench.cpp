// A cold start of the interface assets, the map list and the unit graphics
// table on a generated media folder shaped like the default set: every
// theme picture and strip, the fonts, the earlier game's markers, logos,
// buttons and full-screen pictures, eight maps and forty unit types.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/codecs/bmp.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/first_game_writers.h"
#include "frontend/graphics/font_writer.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/unit_graphics.h"

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<uint8_t>;

// The write_ functions below build the media folder through this struct. Names are paths relative
// to root, and bmp, old and old_picture each encode a generated pattern and hand the bytes to put,
// which creates the parent folders first. Names ending in ".png" get bytes from the BMP encoder
// too, so here the extension does not tell the format.
struct media_set {
  std::string root;
  void put(const std::string& name, const bytes& b) {
    const fs::path p = fs::path(root) / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  void put_text(const std::string& name, const std::string& s) { put(name, bytes(s.begin(), s.end())); }
  // Pixels stay within 32 to 231, because the remainder is below 200, so the cast to a byte loses
  // nothing. The i / w term shifts each row by one more: with w = 64, pixel 64 opens row 1 and
  // gets 32 + (448 + 1) % 200 = 81.
  static bytes pattern(int32_t w, int32_t h) {
    bytes px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(32 + (i * 7 + i / w) % 200);
    return px;
  }
  void bmp(const std::string& name, int32_t w, int32_t h) {
    uint8_t pal[1024] = {};
    // Four bytes an entry: the first two rise with the index, the third falls and the fourth stays
    // 0, so entry 10 is 10, 10, 245, 0.
    for (int i = 0; i < 256; ++i) pal[4 * i] = pal[4 * i + 1] = static_cast<uint8_t>(i), pal[4 * i + 2] = static_cast<uint8_t>(255 - i);
    bytes out;
    const bytes px = pattern(w, h);
    bmp_encode8(px.data(), w, h, true, false, pal, out);
    put(name, out);
  }
  void old(const std::string& name, int32_t w, int32_t h) {
    bytes out;
    const bytes px = pattern(w, h);
    encode_first_game_image(px.data(), w, h, 0, 0, out);
    put("korvan/" + name, out);
  }
  void old_picture(const std::string& name, int32_t w, int32_t h) {
    pallette3 pal{};
    for (int i = 0; i < 256; ++i) pal[i] = crgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 90};
    bytes out;
    const bytes px = pattern(w, h);
    encode_first_game_picture(px.data(), w, h, pal, out);
    put("korvan/" + name, out);
  }
};

// Cursor and frame names come from the tables themselves, so an entry added there gets its picture
// here; the names listed by hand further down need an edit of their own.
void write_theme(media_set& m) {
  for (const auto& e : cursor_table) m.bmp(std::string("kvmedia/int/default/") + e.new_name, 32, 32);
  for (const auto& e : frame_table) {
    if (*e.new_name == 0 || e.fallback == 4) continue;
    const std::string dir = e.dir_kind == 2 ? "kvmedia/grp/" : "kvmedia/int/default/";
    m.bmp(dir + e.new_name, 320, 240);
  }
  for (int i = 0; i < 9; ++i) m.bmp("kvmedia/int/default/font" + std::to_string(i) + ".png", 256, 64);
  for (const char* s : {"inpbox_s", "rmnu", "btn_ut", "btn_long", "btn_thinlong", "btn_big", "btn_mid",
                        "btn_midsh", "btn_sml", "btn_fat", "btn_find", "btn_lock", "btn_et", "checkbox",
                        "btn_big_vertscroll", "btn_horscroll", "btn_vertscroll", "checkbox_class"})
    m.bmp(std::string("kvmedia/int/default/") + s + ".png", 120, 96);
  for (const char* s : {"patha", "tracks", "icons"}) m.bmp(std::string("kvmedia/grp/") + s + ".png", 64, 1024);
  m.put("kvmedia/grp/korvan.pal", bytes(768, 80));
  // The 60 ink bytes are 6 columns by 10 rows, matching the height 10 given to make_font. The font
  // is encoded once and stored under seven names.
  std::vector<font_glyph_ink> glyphs(256, font_glyph_ink{6, bytes(60, 1)});
  bytes fon;
  encode_font(make_font(10, 1, glyphs), fon);
  for (int i = 0; i < 7; ++i) m.put("kvmedia/grp/font" + std::to_string(i) + ".fon", fon);
}

void write_first_game(media_set& m) {
  // Only this marker has a number 0; the loop adds 1 to 15 of all three kinds, 46 files together.
  m.old("fuelmk0", 40, 40);
  for (int n = 1; n < 16; ++n)
    for (const char* k : {"rawmsk", "fuelmk", "goldmk"}) m.old(k + std::to_string(n), 40, 40);
  for (int i = 0; i < 9; ++i) m.old("cln" + std::to_string(i) + "logo", 64, 64);
  for (int n = 1; n <= 8; ++n)
    for (const char* s : {"_U", "_D"}) m.old("CH_CN" + std::to_string(n) + s, 90, 24);
  for (const char* p : {"bdive2", "mlogo", "endgame1", "endgame2", "endgame3", "endgame4", "endgame5",
                        "endgame6", "endgame7", "endgame8", "endgame9"})
    m.old_picture(p, 640, 480);
}

void write_maps(media_set& m, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const std::string dir = "data/maps/m" + std::to_string(i) + "/";
    // The configuration names map.wrl and map.blk, but neither is written: the benchmark loads
    // list entries, not whole maps.
    m.put_text(dir + "map.cfg", "sizex=112\nsizey=112\nmap=map.wrl\nblocks=map.blk\nminimap=mini.bmp\n");
    m.bmp(dir + "mini.bmp", 224, 224);
  }
}

void write_units(media_set& m, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const std::string t = "type" + std::to_string(i);
    m.bmp("kvmedia/unitsgrp/" + t + ".png", 64, 512);
    m.bmp("kvmedia/unitsgrp/" + t + "_s.png", 64, 512);
    m.bmp("kvmedia/unitsgrp/" + t + "_i.png", 64, 64);
    m.bmp("kvmedia/unitsgrp/" + t + "_f.png", 300, 240);
    // "Тип", "КадрыБазы", "ФайлB", "ФайлS", "ФайлI", "ФайлF" in Windows-1251.
    m.put_text("kvmedia/units/korvanoriginal/" + t + ".cfg",
               "\xD2\xE8\xEF=" + t + "\n\xCA\xE0\xE4\xF0\xFB\xC1\xE0\xE7\xFB=0,7,2\n\xD4\xE0\xE9\xEB" "B=" + t +
                   ".png\n\xD4\xE0\xE9\xEBS=" + t + "_s.png\n\xD4\xE0\xE9\xEBI=" + t + "_i.png,1\n\xD4\xE0\xE9\xEB" "F=" +
                   t + "_f.png\n");
  }
}

// Kept at namespace scope because find_type captures nothing and has to reach the list; the
// benchmark fills it before the table is built.
std::vector<std::string> type_names;
int32_t find_type(const std::string& name) {
  for (size_t i = 0; i < type_names.size(); ++i)
    if (type_names[i] == name) return static_cast<int32_t>(i);
  return -1;
}

void BM_ColdAssetsMapListUnitTable(benchmark::State& state) {
  media_set m{(fs::temp_directory_path() / "ko_assets_bench").string()};
  // Removes what an interrupted run may have left, so the folder holds just the files written
  // below.
  fs::remove_all(m.root);
  write_theme(m);
  write_first_game(m);
  write_maps(m, 8);
  write_units(m, 40);
  vfs_register_device(fs_hostfs, false);
  vfs_register_device(fs_dummyfs, false);
  vfs_mount(".", "/", "dummyfs", false);
  vfs_mount(m.root + "/", "/kvrruntime", "hostfs", false);
  bmp_init();
  InitRenderTables();
  typspr screen{};
  // The benchmark supplies the screen itself, with no window. InitGraph gets it by pointer through
  // gs, so it has to outlive the loop.
  screen.width = 640, screen.height = 480, screen.loaded = 1;
  screen.pixels = sprite_pixels_new(640, 480);
  type_names.clear();
  for (int i = 0; i < 40; ++i) type_names.push_back("type" + std::to_string(i));
  graph_setup gs;
  gs.screen = &screen;
  unit_gfx_setup us;
  us.type_names = us.type_titles = type_names;
  us.find_type = find_type;
  for (auto _ : state) {
    if (!InitGraph(gs)) state.SkipWithError("InitGraph failed");
    map_list_reset(8);
    std::string missing;
    for (int32_t i = 0; i < 8; ++i) {
      const std::string dir = "/kvrruntime/data/maps/m" + std::to_string(i) + "/";
      map_list_load_entry(i, {"m" + std::to_string(i), dir, dir + "map.cfg", ""}, missing);
    }
    // Emptied before the build so that each iteration starts the table from the same state.
    eunitsdb_set.clear();
    build_eunitsdb(us, true);
    benchmark::DoNotOptimize(eunitsdb.data());
    // Undoes the iteration with the clock stopped. This makes the next pass load everything again
    // and keeps the cost of freeing out of the result; the folder stays mounted throughout.
    state.PauseTiming();
    clear_eunitsdb();
    FreeGraphics();
    map_list_reset(0);
    state.ResumeTiming();
  }
  // Nothing uses the screen after the last FreeGraphics. The folder is deleted last, once the file
  // system that mounts it is shut down.
  std::free(screen.pixels);
  image_formats_release();
  vfs_shutdown();
  fs::remove_all(m.root);
}
BENCHMARK(BM_ColdAssetsMapListUnitTable)->Unit(benchmark::kMillisecond);

}  // namespace
