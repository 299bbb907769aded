/*
 * Builds a small game and an 800 x 600 canvas before each test and undoes it afterwards. Texts are
 * checked by a round trip: SetUp fills the font list with glyphs that spell their own byte in
 * pixels, the drawing code writes with them, and the readers here turn the columns back into
 * strings. That works only while the glyph remap and the neutral colour map are identities, so
 * SetUp sets both before anything is drawn. The replaced fonts and colours wait in file-level
 * variables until TearDown, so the two calls must stay paired.
 */
#include "report_scene.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/model/system_record.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/font_writer.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/report_filter.h"
#include "frontend/platform/spine/program_entry.h"
#include "support/core_fixture.h"

namespace {

constexpr int32_t glyph_h = 9;  // a marker row, then bits 0..7 of the byte

std::vector<kvfont> saved_fonts;
bool saved_loaded = false;
std::array<uint8_t, 256> saved_neutral{};

// The marker lets a reader find every byte by scanning one pixel row. 'A' is 65, binary 01000001,
// so it has ink in row 0 (marker), row 1 (bit 0) and row 7 (bit 6). Byte 0 and the blank keep
// empty glyphs.
kvfont bit_font() {
  std::vector<font_glyph_ink> glyphs(256);
  for (int32_t b = 1; b < 256; ++b) {
    if (b == ' ') continue;  // a blank is the font's gap
    font_glyph_ink& g = glyphs[static_cast<size_t>(b)];
    g.width = 1;
    g.ink.assign(glyph_h, 0);
    g.ink[0] = 1;
    for (int32_t k = 0; k < 8; ++k) g.ink[static_cast<size_t>(k + 1)] = (b >> k) & 1;
  }
  return make_font(glyph_h, 0, glyphs);
}

}  // namespace

void ReportScene::SetUp() {
  // Every room's procedures, as the program installs them.
  init_frontend_modules();
  fixture_map(std::vector<std::string>(10, std::string(12, '.')));
  fixture_players(3);
  pgame = &game;
  pmenus = &menus;
  psysrec = &sysrec;
  game.game_state = 1;
  game.turn = 1;
  screen_width = scene_w;
  screen_height = scene_h;
  InitRenderTables();
  // Each byte must select the glyph of the same number, Cyrillic bytes included, or the texts read
  // back would differ from those drawn.
  for (int32_t b = 0; b < 256; ++b) glyph_remap[b] = static_cast<uint8_t>(b);
  saved_fonts = bitmap_fonts;
  saved_loaded = fonts_loaded;
  bitmap_fonts.assign(7, bit_font());
  fonts_loaded = true;
  uint8_t* neutral = player_color_maps + 256 * neutral_color_map;
  std::copy(neutral, neutral + 256, saved_neutral.begin());
  // With the identity map an icon's colour reaches the canvas unchanged, so tests can count pixels
  // of icon_colour + t.
  for (int32_t v = 0; v < 256; ++v) neutral[v] = static_cast<uint8_t>(v);
  report_tab = 0;
  report_pos = 0;
  report_last = -1;
  report_selected = 0;
  report_filters = {1, 1, 1, 1, 0, 0, 0, 0, 1};
  clear_screen();
}

void ReportScene::TearDown() {
  clear_eunitsdb();
  std::copy(saved_neutral.begin(), saved_neutral.end(), player_color_maps + 256 * neutral_color_map);
  bitmap_fonts = saved_fonts;
  fonts_loaded = saved_loaded;
  // No copy of the remap was saved, so it is rebuilt rather than restored.
  build_glyph_remap();
  ClearSprite(&screen);
  fixture_clear();
}

void ReportScene::clear_screen() {
  // Must come before the next line, which overwrites the pointer to the old pixels.
  ClearSprite(&screen);
  screen.pixels = sprite_pixels_new(scene_w, scene_h);
  screen.width = scene_w;
  screen.height = scene_h;
  screen.loaded = 1;
}

int32_t ReportScene::add_type(const std::string& name, int16_t cost, std::vector<int> flags, uint8_t movement_class) {
  fixture_type f;
  f.name = name;
  f.flags = std::move(flags);
  f.movement_class = movement_class;
  f.values.cost = cost;
  f.values.hits = 10;
  f.values.scan = 2;
  const int32_t t = fixture_add_type(f);
  // The type tests find a type by its sort key.
  sysrec.unit_type_table[static_cast<size_t>(t)].sort_key = static_cast<uint8_t>(t);
  // Graphics are looked up by type number, so the list grows to index t and any numbers skipped
  // stay null.
  if (static_cast<int32_t>(eunitsdb.size()) <= t) eunitsdb.resize(static_cast<size_t>(t + 1), nullptr);
  typeunitsdb* g = new typeunitsdb;
  g->gfx_name = name;
  g->gfx_title = "T-" + name;
  typspr icon;
  icon.pixels = sprite_pixels_new(30, 30);
  std::memset(icon.pixels, icon_colour + t, 900);
  icon.width = icon.height = 30;
  icon.hot_x = icon.hot_y = 15;
  icon.loaded = 1;
  g->icons.frames.push_back(icon);
  g->icons.count = 1;
  g->icons.loaded = 1;
  eunitsdb[static_cast<size_t>(t)] = g;
  return t;
}

int32_t ReportScene::unit(const std::string& type, int32_t x, int32_t y, int32_t owner) {
  const int32_t id = fixture_unit(type, x, y, owner);
  // Entry t of eunitsdb holds the graphics of type t, so the type index serves as graphics index
  // too. A negative id means no unit was made and is returned as it is.
  if (id >= 0) game.units[static_cast<size_t>(id)]->graphics_index = game.units[static_cast<size_t>(id)]->type_index;
  return id;
}

int32_t ReportScene::count(uint8_t c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  int32_t n = 0;
  // The box is clipped to the canvas, so a box partly outside counts only its visible pixels.
  for (int32_t y = std::max(y1, 0); y <= std::min(y2, scene_h - 1); ++y)
    for (int32_t x = std::max(x1, 0); x <= std::min(x2, scene_w - 1); ++x) n += at(x, y) == c;
  return n;
}

namespace {

// One line from its first marker at (x, y) to the first gap that is no run of
// at most two blanks; end gets the column after it.
std::string read_line(const ReportScene& s, int32_t x, int32_t y, int32_t x_end, uint8_t ink, int32_t& end) {
  auto inked = [&](int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < scene_w && py < scene_h && s.at(px, py) == ink;
  };
  std::string out;
  while (x <= x_end) {
    if (inked(x, y)) {
      int32_t b = 0;
      // Bit k lies k + 1 rows below the marker, so the byte is put together from the lowest bit
      // up.
      for (int32_t k = 0; k < 8; ++k) b |= inked(x, y + 1 + k) ? 1 << k : 0;
      out += static_cast<char>(b);
      ++x;
      continue;
    }
    int32_t gap = 0;
    while (x + gap <= x_end && !inked(x + gap, y)) ++gap;
    // Neighbouring bytes touch, so a gap inside a text can only be blanks: one font_gap is one
    // blank, two are two. Any other width ends the text. Blanks at the end of a text leave no ink
    // and are normally missing from the result.
    if (x + gap > x_end || gap % font_gap != 0 || gap > 2 * font_gap) break;
    out.append(static_cast<size_t>(gap / font_gap), ' ');
    x += gap;
  }
  end = x;
  return out;
}

}  // namespace

std::string ReportScene::text_at(int32_t x, int32_t y, uint8_t ink) const {
  int32_t end = 0;
  // The marker row of a text lies two pixels above the y given to GuiText.
  return read_line(*this, x, y - 2, scene_w - 1, ink, end);
}

std::vector<std::string> ReportScene::texts_in(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t ink) const {
  std::vector<std::string> out;
  for (int32_t y = y1; y <= y2; ++y) {
    bool found = false;
    for (int32_t x = x1; x <= x2;) {
      if (at(x, y) != ink) {
        ++x;
        continue;
      }
      int32_t end = x;
      out.push_back(read_line(*this, x, y, x2, ink, end));
      found = true;
      // The pixel at x was inked, so read_line took at least one column and the scan moves on.
      x = end;
    }
    // Together with the loop's own step this skips all nine rows of the line, whose bit pixels
    // would otherwise be taken for markers. For the same reason a box must not start in the middle
    // of a line.
    if (found) y += glyph_h - 1;
  }
  return out;
}
