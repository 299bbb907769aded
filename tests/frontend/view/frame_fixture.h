// Scenes for the frame, the statistics panel and the page painters: a
// screen canvas, flat pictures of one colour each in the asset stores (frame
// picture n is colour 10 + n, frame f of GUI strip s colour 100 + f for the
// icons and 60 + s + f for the buttons), the layout elements, and a font of
// one-pixel glyphs so that a text of n bytes is a run of n pixels in its
// style's colour starting where the text starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/sprites.h"
#include "frontend/graphics/game_field.h"
#include "view_fixture.h"

struct box_rec {
  int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  int32_t count = 0;  // pixels of the colour
  bool operator==(const box_rec&) const = default;
};

struct FrameScene : ViewTest {
  typspr screen;
  std::vector<ptypspr> owned;
  std::vector<kvfont> saved_fonts;
  bool saved_loaded = false;
  int32_t saved_screen_w = 0, saved_screen_h = 0;
  void SetUp() override;
  void TearDown() override;
  // A w x h canvas of colour 0 as the screen.
  void make_screen(int32_t w, int32_t h);
  // A flat heap picture owned by the scene.
  ptypspr flat(int32_t w, int32_t h, uint8_t colour);
  // Frame picture n as a w x h flat picture of colour 10 + n.
  void frame_pic(int32_t n, int32_t w, int32_t h);
  // GUI strip s with frames w x h, frame f of colour base + f.
  void strip(int32_t s, int32_t frames, int32_t w, int32_t h, int32_t base);
  void element(int32_t e, int32_t x, int32_t y, int32_t w, int32_t h);
  // The bounding box and pixel count of colour c inside the rectangle.
  box_rec box_of(uint8_t c, int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 1 << 20, int32_t y2 = 1 << 20) const;
  uint8_t at(int32_t x, int32_t y) const { return screen.pixels[x + y * screen.width]; }
  // The length of the run of colour c that starts at (x, y); 0 when the
  // pixel before it has that colour too or (x, y) has another.
  int32_t run_at(int32_t x, int32_t y, uint8_t c) const;
};
