// The generated media set in the program folder, read back by the front end's
// own loaders: the palette rules, every picture that start-up asks for, the
// unit graphics descriptions and their strips, and the language files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/png.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/kv_parser.h"
#include "foundation/vfs/dummyfs.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/vfs/vfs.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/first_game_formats.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/text_drawing.h"
#include "support/contrast.h"
#include "support/test_support.h"
#include "tools/media/unit_set.h"

namespace {

const std::string program_dir = KO_PROGRAM_DIR;
const std::string media_dir = program_dir + "/kvmedia/";

std::string host_file(const std::string& rel) { return read_host_file(media_dir + rel); }

int brightness(const crgb& c) { return 30 * c.r + 59 * c.g + 11 * c.b; }

// The program folder mounted as /kvrruntime and the game palette loaded from
// korvan.pal, as the start-up does.
struct MediaSet : ::testing::Test {
  pallette3 saved{};
  void SetUp() override {
    ASSERT_TRUE(vfs_register_device(fs_hostfs, false));
    ASSERT_TRUE(vfs_register_device(fs_dummyfs, false));
    ASSERT_TRUE(vfs_mount(".", "/", "dummyfs", false));
    ASSERT_TRUE(vfs_mount(program_dir + "/", "/kvrruntime", "hostfs", false));
    png_init();
    std::copy(game_palette, game_palette + 256, saved);
    std::string pal = host_file("grp/korvan.pal");
    ASSERT_EQ(pal.size(), 768u);
    std::memcpy(game_palette, pal.data(), 768);
  }
  void TearDown() override {
    std::copy(saved, saved + 256, game_palette);
    image_formats_release();
    vfs_shutdown();
  }
};

// ---- palette --------------------------------------------------------------

bool searched(int i) { return i <= 6 || (i >= 32 && i <= 63) || i >= 160; }

TEST_F(MediaSet, PaletteFollowsTheColourRules) {
  EXPECT_EQ(brightness(game_palette[0]), 0);
  // Every searched entry is its own nearest colour: the fixed interface
  // colours can be returned, and remapping a picture drawn in the palette
  // keeps its indices.
  for (int i = 0; i < 256; ++i)
    if (searched(i)) {
      EXPECT_EQ(NearestColor(game_palette[i]), i) << "entry " << i;
    }
  // The pulsing entry starts full green.
  EXPECT_EQ(game_palette[31].g, 255);
  EXPECT_EQ(game_palette[31].r + game_palette[31].b, 0);
  // Cycled ranges: neighbours differ, so the rotation shows.
  const std::pair<int, int> cycled[] = {{9, 12},   {13, 16},  {17, 20},  {21, 24},  {25, 30},
                                        {96, 102}, {103, 109}, {110, 116}, {117, 122}, {123, 127}};
  for (auto [first, last] : cycled)
    for (int i = first; i < last; ++i) EXPECT_NE(brightness(game_palette[i]), brightness(game_palette[i + 1])) << i;
  // The player ramp runs from light (32) to dark (39).
  for (int i = 32; i < 39; ++i) EXPECT_GT(brightness(game_palette[i]), brightness(game_palette[i + 1])) << i;
}

TEST_F(MediaSet, PlayerColoursFindDistinctShades) {
  // The colour map of a player takes entries 32..39 from the player's colour
  // scaled by (40 - i) * 25 / 255; each primary colour must keep its hue and
  // show at least six different shades.
  const crgb colours[] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
  for (const crgb& c : colours) {
    std::set<int> shades;
    for (int i = 32; i <= 39; ++i) {
      double f = (40 - i) * 25 / 255.0;
      crgb want{static_cast<uint8_t>(std::lround(c.b * f)), static_cast<uint8_t>(std::lround(c.g * f)),
                static_cast<uint8_t>(std::lround(c.r * f))};
      int got = NearestColor(want);
      shades.insert(got);
      const crgb& p = game_palette[got];
      if (i < 36 && c.g == 0) {
        EXPECT_GT(c.r ? p.r : p.b, p.g) << "shade " << i;
      }
    }
    EXPECT_GE(shades.size(), 6u);
  }
}

// ---- pictures read at start-up ------------------------------------------

struct strip_file {
  const char* name;
  int frames;
};

const char* const theme_pictures[] = {
    "frameul.png", "frameum.png",  "frameur.png",  "framelm.png",  "framerm.png",  "framedl.png",  "framedm.png",
    "framedr.png", "fbuy.png",     "upgr.png",     "scrl.png",     "framemnu.png", "mapwin.png",   "inpbox_c.png",
    "build.png",   "conbuild.png", "stats.png",    "mesbrd.png",   "res.png",      "xfer.png",     "depotfrm.png",
    "hngarfrm.png", "ehangar.png", "dock.png",     "inpbx_cs.png", "loadpic.png",  "prfslit.png",  "prfslide.png",
    "prefs.png",   "setup.png",    "selfdstr.png", "allocfrm.png", "planetse.png", "rsrchpic.png", "upgrade.png",
    "reprtpic.png"};

const strip_file theme_strips[] = {
    {"inpbox_s.png", 2},     {"rmnu.png", 2},    {"btn_ut.png", 2},   {"btn_long.png", 2},
    {"btn_thinlong.png", 2}, {"btn_big.png", 2}, {"btn_mid.png", 2},  {"btn_midsh.png", 2},
    {"btn_sml.png", 2},      {"btn_fat.png", 2}, {"btn_find.png", 2}, {"btn_lock.png", 2},
    {"btn_et.png", 2},       {"checkbox.png", 2}, {"btn_big_vertscroll.png", 4}, {"btn_horscroll.png", 4},
    {"btn_vertscroll.png", 4}, {"checkbox_class.png", 2}};

TEST_F(MediaSet, EveryThemePictureLoads) {
  for (int k = 0; k < 15; ++k) {
    ptypspr c = LoadSpriteRemap("/kvrruntime/kvmedia/int/default/curs-" + std::to_string(k) + ".png");
    ASSERT_NE(c, nullptr) << k;
    // The menu pointer is drawn from its top-left corner, the map cursors centred.
    EXPECT_TRUE(k == 0 ? c->width < 25 : c->width > 25) << k;
    sprite_delete(c);
  }
  for (const char* name : theme_pictures) {
    ptypspr p = LoadSpriteRemap(std::string("/kvrruntime/kvmedia/int/default/") + name);
    EXPECT_NE(p, nullptr) << name;
    sprite_delete(p);
  }
  for (const strip_file& s : theme_strips) {
    typuspr set;
    LoadSpriteStrip(std::string("/kvrruntime/kvmedia/int/default/") + s.name, &set, 64, s.frames);
    EXPECT_TRUE(set.loaded) << s.name;
    EXPECT_EQ(set.count, s.frames) << s.name;
    FreeSpriteSet(&set);
  }
  // The font pictures: all as stored but font 7, which is remapped.
  for (int k = 0; k < 9; ++k) {
    std::string path = "/kvrruntime/kvmedia/int/default/font" + std::to_string(k) + ".png";
    ptypspr f = k == 7 ? LoadSpriteRemap(path) : LoadSprite8(path);
    EXPECT_NE(f, nullptr) << k;
    sprite_delete(f);
  }
  EXPECT_FALSE(host_file("int/default/basis.rc").empty());
}

// The scroll boxes take frames 0 (normal) and 3 (pressed) for one arrow and 1
// and 2 for the other; which arrow decreases depends on the box's kind. So
// frames 0 and 3 must show the down (left) arrow, 1 and 2 the up (right) one.
TEST_F(MediaSet, ArrowStripsHoldTheirArrowsInTheFramesTheScrollBoxesPick) {
  struct arrows {
    const char* name;
    bool vertical;
  };
  for (const arrows a : {arrows{"btn_big_vertscroll.png", true}, {"btn_horscroll.png", false},
                         {"btn_vertscroll.png", true}}) {
    typuspr set;
    LoadSpriteStrip(std::string("/kvrruntime/kvmedia/int/default/") + a.name, &set, 64, 4);
    ASSERT_EQ(set.count, 4) << a.name;
    for (int f = 0; f < 4; ++f) {
      const typspr& fr = set.frames[static_cast<size_t>(f)];
      // Where the arrow's bright pixels lie along the axis, against the
      // middle of their own extent (a pressed arrow is drawn a pixel off).
      double sum = 0, n = 0;
      int lo = 1 << 20, hi = -1;
      for (int y = 0; y < fr.height; ++y)
        for (int x = 0; x < fr.width; ++x) {
          const crgb& c = game_palette[fr.pixels[static_cast<size_t>(y) * fr.width + x]];
          if (c.r > 150 && c.g > 90 && c.b < 90) {
            const int at = a.vertical ? y : x;
            sum += at;
            ++n;
            lo = std::min(lo, at);
            hi = std::max(hi, at);
          }
        }
      ASSERT_GT(n, 4) << a.name << " frame " << f;
      // A down arrow is widest at the top, a left one at the right.
      const double mean = sum / n - (lo + hi) / 2.0;
      const bool down_or_left = a.vertical ? mean < 0 : mean > 0;
      EXPECT_EQ(down_or_left, f == 0 || f == 3) << a.name << " frame " << f;
    }
    FreeSpriteSet(&set);
  }
}

TEST_F(MediaSet, PicturesKeepTheirIndicesThroughTheRemap) {
  // A picture drawn in the game palette using only searched entries comes
  // out of the remapping loader exactly as stored.
  std::vector<std::string> names;
  for (const char* n : theme_pictures) names.push_back(std::string("int/default/") + n);
  for (const char* n : {"grp/clan.png", "grp/planetse.png", "grp/patha.png", "grp/icons.png"}) names.push_back(n);
  for (const std::string& rel : names) {
    std::string bytes = host_file(rel);
    int32_t w = 0, h = 0;
    uint8_t* raw = nullptr;
    uint8_t pal[1024] = {};
    png_decode_memory_indexed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false, false, crgb{}, w,
                              h, raw, pal, 0);
    ASSERT_NE(raw, nullptr) << rel;
    ptypspr spr = LoadSpriteRemap("/kvrruntime/kvmedia/" + rel);
    ASSERT_NE(spr, nullptr) << rel;
    EXPECT_EQ(std::memcmp(raw, spr->pixels, static_cast<size_t>(w) * h), 0) << rel;
    std::free(raw);
    sprite_delete(spr);
  }
}

TEST_F(MediaSet, GraphPicturesAndStrips) {
  for (const char* name : {"unitmen.png", "ldfrm.png", "tstimg.png"}) {
    ptypspr p = LoadSprite8(std::string("/kvrruntime/kvmedia/grp/") + name);
    EXPECT_NE(p, nullptr) << name;
    if (p && std::string(name) == "ldfrm.png") {
      EXPECT_EQ(p->width, 350);
    }
    if (p && std::string(name) == "tstimg.png") {
      // The terrain sample is in the map's colours, shown as stored.
      EXPECT_TRUE(std::all_of(p->pixels, p->pixels + p->width * p->height, [](uint8_t v) { return v >= 64 && v <= 159; }));
    }
    sprite_delete(p);
  }
  ptypspr clan = LoadSpriteRemap("/kvrruntime/kvmedia/grp/clan.png");
  EXPECT_NE(clan, nullptr);
  sprite_delete(clan);
  // Frames by aspect: 16 path marks, 8 track marks, 32 value icons (30 used).
  const strip_file strips[] = {{"patha.png", 16}, {"tracks.png", 8}, {"icons.png", 32}};
  for (const strip_file& s : strips) {
    typuspr set;
    LoadSpriteStrip(std::string("/kvrruntime/kvmedia/grp/") + s.name, &set, 64, 0);
    EXPECT_TRUE(set.loaded) << s.name;
    EXPECT_EQ(set.count, s.frames) << s.name;
    FreeSpriteSet(&set);
  }
  ptypspr res = LoadSpriteRemap("/kvrruntime/kvmedia/int/default/res.png");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->width, 16 * 64);
  EXPECT_EQ(res->height, 4 * 64);
  sprite_delete(res);
}

TEST_F(MediaSet, LayoutPlacesEveryElement) {
  std::string text = host_file("int/default/basis.rc");
  std::map<std::string, std::string> lines;
  for (const parserectyp& r : parse_text(text.data(), static_cast<uint32_t>(text.size()), 1, '=', true))
    lines[r.key] = r.value;
  for (const char* key : {"GameField-Left", "GameField-Top", "GameField-Right", "GameField-Bottom", "Transparent"})
    EXPECT_TRUE(lines.count(key)) << key;
  std::vector<std::string> elements = {"MiniMap", "File_btn", "Options_btn", "Zoom_slider", "Zoom_plus_btn",
                                       "Zoom_minus_btn", "Coordinates_box", "Unit_name_box", "End_Turn_box",
                                       "Center_btn", "Lock_btn", "Turn_num_box", "Player_num_box", "FPS_box",
                                       "UDC_box", "Stats_box", "Unit_view_box", "Unit_view_name_box",
                                       "Stored_selections_box", "Stored_positions_box"};
  for (int i = 0; i < 12; ++i) elements.push_back("Ut" + std::to_string(i));
  ASSERT_EQ(elements.size(), 32u);
  int right = std::stoi(lines["GameField-Right"]), top = std::stoi(lines["GameField-Top"]),
      left = std::stoi(lines["GameField-Left"]);
  ptypspr top_right = LoadSpriteRemap("/kvrruntime/kvmedia/int/default/frameur.png");
  ptypspr bottom_right = LoadSpriteRemap("/kvrruntime/kvmedia/int/default/framedr.png");
  ASSERT_TRUE(top_right && bottom_right);
  const int top_right_w = top_right->width, top_right_h = top_right->height, bottom_right_h = bottom_right->height;
  sprite_delete(top_right);
  sprite_delete(bottom_right);
  for (const std::string& e : elements) {
    ASSERT_TRUE(lines.count(e)) << e;
    // The one-line form: x, y, top, left, width, height, all inside the
    // frame (outside the game field) on the smallest play screen, 640 x 600.
    std::istringstream in(lines[e]);
    std::vector<int> v;
    for (int n; in >> n;) v.push_back(n);
    ASSERT_EQ(v.size(), 6u) << e;
    int x = v[3] == 1 ? v[0] : 640 - v[0], y = v[2] == 1 ? v[1] : 600 - v[1];
    EXPECT_GE(x, 0) << e;
    EXPECT_LE(x + v[4], 640) << e;
    EXPECT_LE(y + v[5], 600) << e;
    // In play the top-right and bottom-right pictures are repainted every
    // frame over what the frame drew once: the controls stand clear of them.
    const bool drawn_once = e.rfind("Ut", 0) == 0 || e == "Zoom_slider" || e == "End_Turn_box" || e == "Center_btn" ||
                            e == "Lock_btn";
    if (drawn_once && x >= 640 - top_right_w) {
      EXPECT_GE(y - 8, top_right_h) << e;  // the zoom knob reaches 8 rows above its element
      EXPECT_LE(y + v[5], 600 - bottom_right_h - 1) << e;
    }
    bool in_frame = x + v[4] <= left || x >= 640 - right || y + v[5] <= top;
    bool overlay = e == "FPS_box" || e == "UDC_box" || e == "Coordinates_box" || e.rfind("Stored_", 0) == 0;  // drawn over the map
    EXPECT_TRUE(in_frame || overlay) << e;
  }
}

// ---- unit graphics ----------------------------------------------------------

// The type names of the default unit set.
const char* const unit_types[] = {
    "smlplate", "bigplate", "smlrope", "bigrope", "smlcone", "bigcone", "smlrubble", "bigrubble", "utilhit",
    "landmine", "seamine", "road", "plat", "bridge", "landpad", "conblock", "conn", "powergen", "radar",
    "matstore", "fuelstore", "goldstore", "turret", "zenit", "arturret", "misturret", "mining", "powerpl",
    "gref", "barrak", "habitat", "ecosphere", "research", "store", "dock", "hang", "lightplant", "hvplant",
    "shipyard", "airplant", "pehplant", "constructor", "engineer", "surveyor", "scout", "tank", "asgun",
    "rocket", "crawler", "aagunm", "miner", "scanner", "truck", "gtruck", "fueltruck", "dozer", "repair",
    "pcan", "infil", "infantry", "alntank", "alnasgun", "escort", "corvette", "gunboat", "sub", "seatrans",
    "rokcr", "seaminelay", "seacargo", "juger", "inter", "bomber", "airtrans", "awac", "alnplane"};

std::map<std::string, parserectyp> read_description(const std::string& name) {
  std::string text = host_file("units/korvanoriginal/" + name + ".cfg");
  std::map<std::string, parserectyp> keys;
  for (const parserectyp& r : parse_text(text.data(), static_cast<uint32_t>(text.size()), 0, '=', true)) keys[r.key] = r;
  return keys;
}

bool frames_differ(const typspr& a, const typspr& b) {
  return std::memcmp(a.pixels, b.pixels, static_cast<size_t>(a.width) * a.height) != 0;
}

TEST_F(MediaSet, EveryUnitTypeHasItsGraphics) {
  const std::string grp = "/kvrruntime/kvmedia/unitsgrp/";
  int with_player_colour = 0, turning = 0, firing = 0;
  for (const char* type : unit_types) {
    SCOPED_TRACE(type);
    auto keys = read_description(type);
    auto val = [&](std::string_view k) -> parserectyp& { return keys[std::string(k)]; };
    ASSERT_EQ(val("Тип"_cp).value, type);
    typuspr body, shadow, icon;
    LoadSpriteStrip(grp + val("ФайлB"_cp).value, &body, 64, 0);
    LoadSpriteStrip(grp + val("ФайлS"_cp).value, &shadow, 64, 0);
    ASSERT_TRUE(body.loaded && shadow.loaded);
    EXPECT_EQ(body.count, shadow.count);
    int size = body.frames[0].width;
    EXPECT_TRUE(size == 64 || size == 128);
    EXPECT_EQ(body.frames[0].height, size);
    // Every frame the description names lies in the strip.
    for (std::string_view key : {"КадрыБазы"_cp, "КадрыКон"_cp, "КадрыРаботы"_cp, "КадрыПушки"_cp, "КадрыБазыСтрел"_cp,
                                 "КадрыПушкиСтрел"_cp}) {
      auto it = keys.find(std::string(key));
      if (it != keys.end()) {
        EXPECT_LT(it->second.real3[1], body.count) << key;
      }
    }
    // A unit that fires shows it: every weapon mount has firing frames, each
    // unlike the frame it replaces.
    const bool turns = val("КадрыБазы"_cp).real3[1] == 7, gun = keys.count(std::string("КадрыПушки"_cp)) > 0;
    const std::string fire_key(gun ? "КадрыПушкиСтрел"_cp : "КадрыБазыСтрел"_cp);
    if (turns || gun) {
      ASSERT_TRUE(keys.count(fire_key)) << "no firing frames";
      const int first = static_cast<int>(keys[fire_key].real3[0]);
      const int plain = gun ? static_cast<int>(val("КадрыПушки"_cp).real3[0]) : 0;
      for (int d = 0; d < 8 && first + d < body.count; ++d)
        EXPECT_TRUE(frames_differ(body.frames[plain + d], body.frames[first + d])) << "firing " << d;
      ++firing;
    }
    // Units that turn have eight different directions.
    if (turns) {
      for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) EXPECT_TRUE(frames_differ(body.frames[a], body.frames[b])) << a << " " << b;
    }
    // The icon value is a file, a separator and a shrink digit: icons end up 32 wide.
    std::string icon_value = val("ФайлI"_cp).value;
    LoadSpriteStrip(grp + icon_value.substr(0, icon_value.size() - 2), &icon, 64, 0);
    ASSERT_TRUE(icon.loaded);
    EXPECT_EQ(icon.frames[0].width >> (icon_value.back() - '0'), 32);
    for (std::string_view key : {"ФайлF"_cp, "ФайлA"_cp}) {
      ptypspr pic = LoadSpriteRemap(grp + val(key).value);
      EXPECT_NE(pic, nullptr) << key;
      sprite_delete(pic);
    }
    // The video is an animation of the flic folder that fits the frame
    // panel's unit view and the gallery's cells.
    shortvid8typ video;
    flc_read("/kvrruntime/kvmedia/flic/" + val("ФайлV"_cp).value, INT32_MAX, video);
    ASSERT_TRUE(video.loaded);
    EXPECT_EQ(video.frame_count, 16);
    EXPECT_EQ(video.speed, 125);
    EXPECT_EQ(video.width, video_width);
    EXPECT_EQ(video.height, video_height);
    for (int k = 1; k < video.frame_count; ++k)
      if (std::memcmp(video.frames[0].pixels, video.frames[k].pixels, video_width * video_height) != 0) {
        ++turning;
        break;
      }
    FreeAnim(video);
    const typspr& f = body.frames[0];
    if (std::any_of(f.pixels, f.pixels + f.width * f.height, [](uint8_t v) { return v >= 32 && v <= 39; }))
      ++with_player_colour;
    FreeSpriteSet(&body);
    FreeSpriteSet(&shadow);
    FreeSpriteSet(&icon);
  }
  // Ground cover, mines, rubble and markings are the only pictures without
  // the owner's colour.
  EXPECT_GE(with_player_colour, 60);
  // Only round things (cones, mines, connectors) look the same as they turn.
  EXPECT_GE(turning, 66);
  EXPECT_GE(firing, 39);  // every vehicle, ship, aircraft and gun
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(media_dir + "units/korvanoriginal"),
                          std::filesystem::directory_iterator{}),
            static_cast<long>(std::size(unit_types)));
}

// Fire-coloured pixels of a frame: red, orange and yellow with little blue.
int fire_pixels(const typspr& f) {
  int n = 0;
  for (int32_t i = 0; i < f.width * f.height; ++i) {
    const crgb& c = game_palette[f.pixels[i]];
    n += f.pixels[i] != 0 && c.r > 216 && c.g < 204 && c.b < 115;
  }
  return n;
}

// A hit shows: the impact marker is a burst of fire played once, without a
// shadow under it, and a vehicle whose turret turns has a turret drawn apart
// from its hull, so that its muzzle flash points where the turret does.
TEST_F(MediaSet, AHitBurstsInFireAndATurretFiresWhereItPoints) {
  const std::string grp = "/kvrruntime/kvmedia/unitsgrp/";
  auto hit = read_description("utilhit");
  const parserectyp& anim = hit[std::string("КадрыБазыАним"_cp)];
  ASSERT_GE(anim.real3[1], anim.real3[0] + 4);
  EXPECT_GT(anim.real3[2], 0);
  typuspr body, shadow;
  LoadSpriteStrip(grp + hit[std::string("ФайлB"_cp)].value, &body, 64, 0);
  LoadSpriteStrip(grp + hit[std::string("ФайлS"_cp)].value, &shadow, 64, 0);
  ASSERT_TRUE(body.loaded && shadow.loaded);
  ASSERT_GT(body.count, anim.real3[1]);
  EXPECT_GE(fire_pixels(body.frames[static_cast<size_t>(anim.real3[0]) + 1]), 150);
  for (int32_t k = 0; k < shadow.count; ++k) {
    const typspr& f = shadow.frames[static_cast<size_t>(k)];
    EXPECT_TRUE(std::all_of(f.pixels, f.pixels + f.width * f.height, [](uint8_t v) { return v == 0; })) << k;
  }
  FreeSpriteSet(&body);
  FreeSpriteSet(&shadow);
  for (const char* type : {"tank", "aagunm", "alntank"}) {
    SCOPED_TRACE(type);
    auto keys = read_description(type);
    EXPECT_EQ(keys.count(std::string("КадрыБазыСтрел"_cp)), 0u);
    const parserectyp& gun = keys[std::string("КадрыПушки"_cp)];
    const parserectyp& fire = keys[std::string("КадрыПушкиСтрел"_cp)];
    EXPECT_EQ(gun.real3[1] - gun.real3[0], 7);
    EXPECT_EQ(fire.real3[0], gun.real3[1] + 1);
    typuspr frames;
    LoadSpriteStrip(grp + keys[std::string("ФайлB"_cp)].value, &frames, 64, 0);
    ASSERT_GT(frames.count, fire.real3[0] + 7);
    for (int d = 0; d < 8; ++d)
      EXPECT_GE(fire_pixels(frames.frames[static_cast<size_t>(fire.real3[0]) + d]),
                fire_pixels(frames.frames[static_cast<size_t>(gun.real3[0]) + d]) + 20)
          << d;
    FreeSpriteSet(&frames);
  }
}

// ---- contrast of the texts on their grounds ---------------------------------

// The palette entries a style writes its glyphs' pixels in: the ink, and the
// edge that marks some of them (the shadow lies beside the glyph).
std::vector<uint8_t> glyph_colours(int style) {
  const text_style_rec& s = text_styles[style];
  std::vector<uint8_t> out{s.colour};
  if (s.edge != 0) out.push_back(s.edge);
  return out;
}

// The weakest contrast of the style's glyph colours against the picture's
// pixels in the rectangle (colour 0, see-through, left out).
double weakest_contrast(int style, const uint8_t* px, int32_t w, int32_t h, int x0, int y0, int x1, int y1) {
  double least = 21;
  for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) {
      const uint8_t ground = px[static_cast<size_t>(y) * w + x];
      if (ground == 0) continue;
      for (uint8_t ink : glyph_colours(style)) least = std::min(least, contrast_ratio(game_palette[ink], game_palette[ground]));
    }
  return least;
}

// Each text of the pages and dialogs on the part of its picture it is written
// on: the titles in the highlighted style on their title bands or panels, the
// figures across the allocation's bars, the captions on the faces of the
// buttons (inside their outline and bevel), both pressed and not.
TEST_F(MediaSet, EveryTextStyleReadsOnTheGroundItIsWrittenOn) {
  struct on_picture {
    const char* picture;
    int style, x0, y0, x1, y1;
  };
  const on_picture titles[] = {
      {"allocfrm.png", 3, 220, 11, 420, 22}, {"framemnu.png", 3, 220, 11, 420, 22}, {"build.png", 3, 345, 11, 465, 22},
      {"conbuild.png", 3, 345, 11, 465, 22}, {"rsrchpic.png", 3, 116, 20, 236, 31}, {"stats.png", 3, 363, 11, 460, 22},
      {"reprtpic.png", 3, 532, 16, 620, 27}, {"prefs.png", 3, 100, 16, 300, 27},     {"fbuy.png", 3, 490, 11, 610, 22},
      {"upgr.png", 3, 345, 11, 465, 22},     {"loadpic.png", 3, 70, 15, 200, 26},    {"setup.png", 3, 100, 16, 300, 27}};
  for (const on_picture& t : titles) {
    ptypspr p = LoadSpriteRemap(std::string("/kvrruntime/kvmedia/int/default/") + t.picture);
    ASSERT_NE(p, nullptr) << t.picture;
    EXPECT_GE(weakest_contrast(t.style, p->pixels, p->width, p->height, t.x0, t.y0, t.x1, t.y1), least_text_contrast)
        << t.picture;
    sprite_delete(p);
  }
  for (const char* bar : {"barraw", "barfuel", "bargold", "bartape"}) {
    int32_t w = 0, h = 0;
    uint8_t* px = nullptr;
    ASSERT_TRUE(ReadFirstGameImage("/kvrruntime/korvan/" + std::string(bar), w, h, px)) << bar;
    EXPECT_GE(weakest_contrast(0, px, w, h, 0, 0, w - 1, h - 1), least_text_contrast) << bar;
    std::free(px);
  }
  for (const char* strip : {"rmnu.png", "btn_ut.png", "btn_long.png", "btn_thinlong.png", "btn_big.png", "btn_mid.png",
                            "btn_midsh.png", "btn_sml.png", "btn_fat.png"}) {
    typuspr set;
    LoadSpriteStrip(std::string("/kvrruntime/kvmedia/int/default/") + strip, &set, 64, 2);
    ASSERT_TRUE(set.loaded) << strip;
    for (const typspr& f : set.frames) {
      int32_t top = 0;  // rows of air above the face
      while (top < f.height && std::all_of(f.pixels + top * f.width, f.pixels + (top + 1) * f.width, [](uint8_t p) { return p == 0; }))
        ++top;
      for (int style : {0, 5, 7})
        EXPECT_GE(weakest_contrast(style, f.pixels, f.width, f.height, 3, top + 3, f.width - 4, f.height - 4), least_text_contrast)
            << strip << " style " << style;
    }
    FreeSpriteSet(&set);
  }
}

// The build and purchase screens write a type's description in style 0 over
// the top of its large picture (the build dialog's box from row 4 of the
// picture, the purchase screen's lines centred on row 90): that part of every
// type's picture is dark under it.
TEST_F(MediaSet, EveryDescriptionReadsOnItsLargePicture) {
  for (const char* type : unit_types) {
    auto keys = read_description(type);
    ptypspr pic = LoadSpriteRemap("/kvrruntime/kvmedia/unitsgrp/" + keys[std::string("ФайлF"_cp)].value);
    ASSERT_NE(pic, nullptr) << type;
    EXPECT_GE(weakest_contrast(0, pic->pixels, pic->width, pic->height, 1, 1, pic->width - 2, 115), least_text_contrast)
        << type;
    sprite_delete(pic);
  }
}

// The digits of the stored selections and views lie over the map: the
// layout has the frame fill their cells with the darkest grey first (rows 1
// to height - 1 of a cell), and the fill reaches a row past the digits' ink,
// which is centred on the cell two rows up.
TEST_F(MediaSet, StoredSelectionDigitsReadOnTheirCellsOverTheMap) {
  const std::string basis = host_file("int/default/basis.rc");
  EXPECT_NE(basis.find("Transparent=1"), std::string::npos);
  const crgb& cell = game_palette[NearestColor(crgb{20, 20, 20})];
  for (int style : {4, 5})
    for (uint8_t ink : glyph_colours(style)) EXPECT_GE(contrast_ratio(game_palette[ink], cell), least_text_contrast) << style;
  build_glyph_remap();
  kvfont font;
  ASSERT_TRUE(LoadFont(font_path(0), font));
  int first = font.glyph_height, last = -1;  // the ink rows of the digits and of F
  for (char c : std::string("0123456789F")) {
    const kvglyph& g = font.glyphs[glyph_remap[static_cast<uint8_t>(c)]];
    const int row_bytes = (g.width + 7) / 8;
    for (int r = 0; r < font.glyph_height; ++r)
      for (int b = 0; b < row_bytes; ++b)
        if (font.bitmap[static_cast<size_t>(g.offset + r * row_bytes + b)] != 0) first = std::min(first, r), last = std::max(last, r);
  }
  for (const char* box : {"Stored_selections_box=", "Stored_positions_box="}) {
    const size_t at = basis.find(box);
    ASSERT_NE(at, std::string::npos) << box;
    std::istringstream in(basis.substr(at + std::strlen(box), basis.find('\r', at) - at - std::strlen(box)));
    std::vector<int> v;
    for (int n; in >> n;) v.push_back(n);
    ASSERT_EQ(v.size(), 6u) << box;
    const int h = v[5], top = h / 2 - 2;
    EXPECT_GE(top + first, 2) << box;
    EXPECT_LE(top + last, h - 2) << box;
  }
}

// ---- fonts and the earlier game's pictures ----------------------------------

TEST_F(MediaSet, FontsLoadWithEveryLetter) {
  build_glyph_remap();
  std::string letters = "AZaz09";
  for (int b = 0xC0; b <= 0xFF; ++b) letters += static_cast<char>(b);
  letters += "\xA8\xB8";  // Ё and ё
  // The line heights the screens are laid out for.
  const int height[font_count] = {12, 12, 11, 11, 11, 22, 14};
  for (int i = 0; i < font_count; ++i) {
    kvfont font;
    ASSERT_TRUE(LoadFont(font_path(i), font)) << i;
    EXPECT_EQ(font.glyph_height, height[i]) << i;
    for (char c : letters) EXPECT_TRUE(glyph_drawable(font, glyph_remap[static_cast<uint8_t>(c)])) << i << " " << +static_cast<uint8_t>(c);
  }
}

TEST_F(MediaSet, EarlierGamePicturesReadInTheirFormats) {
  const std::string dir = "/kvrruntime/korvan/";
  std::vector<std::string> pictures = {"mlogo", "bdive2"};
  for (int k = 1; k <= 9; ++k) pictures.push_back("endgame" + std::to_string(k));
  for (const std::string& name : pictures) {
    int32_t w = 0, h = 0;
    uint8_t* px = nullptr;
    pallette3 pal;
    ASSERT_TRUE(ReadFirstGamePicture(dir + name, w, h, px, pal)) << name;
    EXPECT_EQ(w, 640);
    std::free(px);
  }
  std::vector<std::string> images = {"il_dsbld", "il_shots", "il_speed", "barraw", "barfuel", "bargold", "bartape",
                                     "smbrraw", "smbrfuel", "smbrgold", "vertraw", "vertfuel", "vertgold", "fuelmk0"};
  for (int k = 0; k <= 8; ++k) images.push_back("cln" + std::to_string(k) + "logo");
  for (int k = 1; k <= 8; ++k)
    for (const char* s : {"_u", "_d"}) images.push_back("ch_cn" + std::to_string(k) + s);
  for (int k = 1; k <= 5; ++k) images.push_back("bldmrk" + std::to_string(k));
  for (int k = 1; k <= 15; ++k)
    for (const char* s : {"rawmsk", "fuelmk", "goldmk"}) images.push_back(s + std::to_string(k));
  for (const std::string& name : images) {
    int32_t w = 0, h = 0;
    uint8_t* px = nullptr;
    ASSERT_TRUE(ReadFirstGameImage(dir + name, w, h, px)) << name;
    // The resource sheet skips 48 around raw materials and 255 around fuel and gold.
    bool raw = name.rfind("rawmsk", 0) == 0, fuel_or_gold = name.rfind("fuelmk", 0) == 0 || name.rfind("goldmk", 0) == 0;
    if (raw || fuel_or_gold) {
      EXPECT_EQ(px[0], raw ? 48 : 255) << name;
    }
    std::free(px);
  }
  const strip_file sets[] = {{"bldexpld", 28}, {"lndexpld", 14}, {"airexpld", 14}, {"seaexpld", 14}, {"powgen", 1}, {"smlslab", 1}};
  for (const strip_file& s : sets) {
    typuspr set;
    ASSERT_TRUE(ReadFirstGameSprites(dir + s.name, set)) << s.name;
    EXPECT_EQ(set.count, s.frames) << s.name;
    // The explosions: every frame of a cell's size (two cells for the
    // building's), centred on its hot spot, and visibly more than a speck.
    const int32_t side = s.frames == 28 ? 128 : 64;
    for (int32_t i = 0; i < set.count && s.frames >= 14 && i < static_cast<int32_t>(set.frames.size()); ++i) {
      const typspr& f = set.frames[static_cast<size_t>(i)];
      EXPECT_TRUE(f.width == side && f.height == side && f.hot_x == side / 2 && f.hot_y == side / 2) << s.name << " " << i;
      int64_t shown = 0;
      for (int64_t k = 0; k < int64_t{f.width} * f.height; ++k) shown += f.pixels[k] != 0;
      EXPECT_GE(shown * 20, int64_t{f.width} * f.height) << s.name << " frame " << i << " shows almost nothing";
    }
    set.loaded = 1;  // the reader fills the frames; the set loaders mark it
    FreeSpriteSet(&set);
  }
  typuspr shadow;
  ASSERT_TRUE(ReadFirstGameShadows(dir + "s_powgen", shadow));
  EXPECT_EQ(shadow.count, 1);
  shadow.loaded = 1;
  FreeSpriteSet(&shadow);
}

// ---- language files ---------------------------------------------------------

std::map<std::string, std::string> read_language(const std::string& lang) {
  std::string text = host_file("lng/" + lang + ".lng");
  std::map<std::string, std::string> out;
  for (const parserectyp& r : parse_text(text.data(), static_cast<uint32_t>(text.size()), 1, '=', true))
    out[r.key] = r.value;
  return out;
}

TEST_F(MediaSet, LanguageFilesHoldTheFrontEndKeys) {
  auto eng = read_language("eng"), rus = read_language("rus");
  ASSERT_FALSE(eng.empty());
  EXPECT_EQ(eng.size(), rus.size());
  for (const auto& [key, text] : eng) {
    EXPECT_TRUE(rus.count(key)) << key;
    EXPECT_LE(key.size(), 64u);
    EXPECT_LE(text.size(), 64u);
    EXPECT_LE(rus[key].size(), 64u);
    EXPECT_FALSE(text.empty()) << key;
  }
  std::vector<std::string> asked = {"crerr", "errcont", "stderr", "gnam", "endturn", "mm-file", "gb-report",
                                    "fbuy-credit", "trnstr#", "trn-N", "selapo", "warning", "mm-new", "mm-load",
                                    "mm-options", "mm-cexit", "back", "cancel", "done", "accept", "select"};
  for (int i = 0; i < 12; ++i) asked.push_back("frm-" + std::to_string(i));
  for (const std::string& key : asked) EXPECT_TRUE(eng.count(key)) << key;
  EXPECT_EQ(rus["mm-new"], "Новая игра"_cp);
}

TEST_F(MediaSet, EachFrameToggleIsCaptionedWithWhatItSwitches) {
  auto eng = read_language("eng"), rus = read_language("rus");
  // Button i switches: 0 the deposits, 1 the grid (key g), 2 movement, 3 scan
  // and 4 attack outlines, 5 owner frames, 6 hit bars, 7 status icons (key s),
  // 8 ammunition and 9 fuel bars, 10 names, 11 build and clearing turns.
  const std::pair<std::string_view, std::string_view> captions[12] = {
      {"Survey", "Разведка"_cp}, {"Grid", "Сетка"_cp},   {"Moves", "Движ."_cp},    {"Scan", "Обзор"_cp},
      {"Range", "Дальн."_cp},    {"Colour", "Цвет"_cp},  {"Hits", "Прочн."_cp},   {"Status", "Статус"_cp},
      {"Ammo", "Заряды"_cp},     {"Fuel", "Топливо"_cp}, {"Names", "Имена"_cp},   {"Work", "Работа"_cp},
  };
  for (int i = 0; i < 12; ++i) {
    const std::string key = "frm-" + std::to_string(i);
    EXPECT_EQ(eng[key], captions[i].first) << key;
    EXPECT_EQ(rus[key], captions[i].second) << key;
  }
}

TEST_F(MediaSet, NewGameLabelsSayWhatTheirValuesMean) {
  auto eng = read_language("eng"), rus = read_language("rus");
  // The number beside it picks which player is edited.
  EXPECT_EQ(eng["mm-curplr"], "Player");
  EXPECT_EQ(rus["mm-curplr"], "Игрок"_cp);
  // Ticked, the rule places no base at the landing: the player builds it.
  EXPECT_EQ(eng["build_base"], "Build base yourself");
  EXPECT_EQ(rus["build_base"], "Базу строит игрок"_cp);
}

// The game menu saves, loads, surrenders and quits: it is not titled as the
// saved-games list it leads to.
TEST_F(MediaSet, TheGameMenuIsTitledAsAMenu) {
  auto eng = read_language("eng"), rus = read_language("rus");
  EXPECT_EQ(eng["saveload"], "Game menu");
  EXPECT_EQ(rus["saveload"], "Меню игры"_cp);
  EXPECT_NE(eng["saveload"], eng["mm-nam-mpg1"]);
  EXPECT_NE(rus["saveload"], rus["mm-nam-mpg1"]);
}

// A statistics row puts its caption (font 2) between the figures and the
// first icon: 28 pixels in the unit rows ("pars-"), 45 in the type rows
// ("par-"); a caption must end two pixels before the icons.
TEST_F(MediaSet, StatisticsCaptionsEndBeforeTheirIcons) {
  build_glyph_remap();
  const std::vector<kvfont> saved_fonts = bitmap_fonts;
  const bool saved_loaded = fonts_loaded;
  bitmap_fonts.assign(font_count, kvfont{});
  for (int i = 0; i < font_count; ++i) ASSERT_TRUE(LoadFont(font_path(i), bitmap_fonts[static_cast<size_t>(i)])) << i;
  for (const char* lang : {"eng", "rus"})
    for (const auto& [key, text] : read_language(lang)) {
      if (key.rfind("pars-", 0) == 0) {
        EXPECT_LE(TextWidth(2, text), 26) << lang << " " << key << " " << text;
      } else if (key.rfind("par-", 0) == 0) {
        EXPECT_LE(TextWidth(2, text), 43) << lang << " " << key << " " << text;
      }
    }
  bitmap_fonts = saved_fonts;
  fonts_loaded = saved_loaded;
}

}  // namespace
