/*
 * Builds and tears down the drawing state that the frame tests share. Set-up saves the global
 * fonts and screen size and points the asset stores at no_picture; the helpers then place flat
 * colours there, and box_of and run_at read the painted canvas back by colour. Tear-down restores
 * what was saved.
 */
#include "frame_fixture.h"

#include <cstring>

#include "core/model/game_records.h"
#include "frontend/graphics/font_writer.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/render_tables.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/redraw_flags.h"

namespace {

kvfont dot_font() {
  std::vector<font_glyph_ink> glyphs(256);
  for (font_glyph_ink& g : glyphs) g = {1, {1}};
  return make_font(1, 0, glyphs);
}

}  // namespace

void FrameScene::SetUp() {
  ViewTest::SetUp();
  saved_fonts = bitmap_fonts;
  saved_loaded = fonts_loaded;
  saved_screen_w = screen_width, saved_screen_h = screen_height;
  InitRenderTables();
  build_glyph_remap();
  bitmap_fonts.assign(7, dot_font());
  fonts_loaded = true;
  for (int_elem_rec& e : int_elems) e = int_elem_rec{0, 0, 0, 0, 1, 1};
  frame_sprs.fill(&no_picture);
  picture_sprs.fill(&no_picture);
  clan_logo_sprs.fill(&no_picture);
  make_map(16, 16, 4, 1);
  game.player_count = 2;
}

// The stores go back to no_picture before the owned sprites are deleted, so they are not left
// pointing at freed memory. Strip frames are not in owned, so the strips are emptied separately.
void FrameScene::TearDown() {
  frame_sprs.fill(&no_picture);
  picture_sprs.fill(&no_picture);
  clan_logo_sprs.fill(&no_picture);
  for (typuspr& s : gui_strips) sprite_set_empty(&s);
  for (ptypspr p : owned) sprite_delete(p);
  for (int_elem_rec& e : int_elems) e = {};
  bitmap_fonts = saved_fonts;
  fonts_loaded = saved_loaded;
  screen_width = saved_screen_w, screen_height = saved_screen_h;
  ClearSprite(&screen);
  ViewTest::TearDown();
}

void FrameScene::make_screen(int32_t w, int32_t h) {
  ClearSprite(&screen);
  screen.pixels = sprite_pixels_new(w, h);
  screen.width = w;
  screen.height = h;
  screen.loaded = 1;
}

ptypspr FrameScene::flat(int32_t w, int32_t h, uint8_t colour) {
  ptypspr p = sprite_new(w, h);
  std::memset(p->pixels, colour, static_cast<size_t>(w * h));
  owned.push_back(p);
  return p;
}

void FrameScene::frame_pic(int32_t n, int32_t w, int32_t h) {
  // A second picture for the same n replaces only the pointer; the first stays in owned until
  // TearDown.
  frame_sprs[static_cast<size_t>(n)] = flat(w, h, static_cast<uint8_t>(10 + n));
}

void FrameScene::strip(int32_t s, int32_t frames, int32_t w, int32_t h, int32_t base) {
  typuspr& set = gui_strips[static_cast<size_t>(s)];
  sprite_set_empty(&set);
  for (int32_t f = 0; f < frames; ++f) {
    typspr t;
    t.pixels = sprite_pixels_new(w, h);
    std::memset(t.pixels, base + f, static_cast<size_t>(w * h));
    t.width = w;
    t.height = h;
    t.loaded = 1;
    set.frames.push_back(t);
  }
  set.count = frames;
  set.loaded = 1;
}

void FrameScene::element(int32_t e, int32_t x, int32_t y, int32_t w, int32_t h) {
  int_elems[e] = int_elem_rec{x, y, w, h, 1, 1};
}

// Both corners are inclusive and clamped to the canvas, so the default bounds scan all of it. The
// box starts inverted so that the first match sets all four edges: a lone pixel at (3, 4) gives 3,
// 4, 3, 4 with count 1.
box_rec FrameScene::box_of(uint8_t c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  box_rec b{1 << 20, 1 << 20, -1, -1, 0};
  for (int32_t y = std::max(y1, 0); y <= std::min(y2, screen.height - 1); ++y)
    for (int32_t x = std::max(x1, 0); x <= std::min(x2, screen.width - 1); ++x)
      if (at(x, y) == c) {
        b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
        ++b.count;
      }
  return b.count ? b : box_rec{};
}

int32_t FrameScene::run_at(int32_t x, int32_t y, uint8_t c) const {
  // The x > 0 test keeps the look at the left neighbour inside the row. With the colour on x 5 to
  // 8, the result is 4 at x 5 and 0 at x 6.
  if (at(x, y) != c || (x > 0 && at(x - 1, y) == c)) return 0;
  int32_t n = 0;
  while (x + n < screen.width && at(x + n, y) == c) ++n;
  return n;
}
