/*
 * Draws 8-bit sprites into a canvas in memory. The blitters that clip go through blit_rows, which
 * asks ClipSprite for the visible part and hands it on row by row; blit_clipped adds a per-pixel
 * rule on top. The doubled, halved, rectangle and tint routines do their own bounds checks and
 * draw nothing when the target does not fit. All of them add to the shared counter pixels_drawn.
 */
#include "frontend/graphics/blitters.h"

#include <cstring>

#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/text_trace.h"

int32_t pixels_drawn = 0;

namespace {

// Hands each visible row of spr on the canvas to row(canvas row, sprite row,
// pixels).
template <class Row>
void blit_rows(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, Row row) {
  sprite_clip c;
  if (!ClipSprite(canvas, spr, x, y, 1, 1, c)) return;
  // The traced rectangle has inclusive corners and is the sprite's full extent, not the clipped
  // part.
  if (picture_trace) trace_picture(canvas, spr, text_rect{x, y, x + spr->width - 1, y + spr->height - 1});
  for (int32_t j = 0; j < c.height; ++j)
    row(c.dst + static_cast<size_t>(j) * c.dst_step, c.src + static_cast<size_t>(j) * c.src_step, c.width);
  pixels_drawn += c.width * c.height;
}

// Writes rule(d, p) over the visible part of spr on the canvas.
template <class Rule>
void blit_clipped(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, Rule rule) {
  blit_rows(canvas, spr, x, y, [&](uint8_t* d, const uint8_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = rule(d[i], s[i]);
  });
}

bool canvas_ready(ptypspr canvas) { return canvas && canvas->pixels; }

// Sixteen pixels as one vector of the compiler's (SSE2 on x86-64).
using pixels16 = uint8_t __attribute__((vector_size(16)));

// A row of a masked blit, sixteen pixels at a time: where the sprite's pixel
// is 0 the canvas keeps its own.
void masked_row(uint8_t* d, const uint8_t* s, int32_t n) {
  int32_t i = 0;
  // Only whole groups of sixteen are done here, so nothing past the row's end is read or written;
  // a row of 37 takes two groups and leaves 5 pixels to the loop below. The memcpy calls allow
  // rows that start at any address.
  for (; i + 16 <= n; i += 16) {
    pixels16 sv, dv;
    std::memcpy(&sv, s + i, sizeof sv);
    std::memcpy(&dv, d + i, sizeof dv);
    // The comparison gives 0xFF in each byte where the sprite is 0 and 0x00 elsewhere. The AND
    // therefore clears the canvas bytes about to be replaced, and the OR can put the sprite's
    // bytes in without mixing the two.
    const pixels16 keep = sv == 0;
    dv = (dv & keep) | sv;
    std::memcpy(d + i, &dv, sizeof dv);
  }
  for (; i < n; ++i)
    if (s[i]) d[i] = s[i];
}

}  // namespace

void PutSprite(ptypspr canvas, ptypspr spr, int32_t x, int32_t y) {
  blit_rows(canvas, spr, x, y, [](uint8_t* d, const uint8_t* s, int32_t n) { std::memcpy(d, s, static_cast<size_t>(n)); });
}

void PutSpriteTransparent(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, uint8_t shift) {
  blit_clipped(canvas, spr, x, y, [shift](uint8_t d, uint8_t p) -> uint8_t {
    if (p == 0) return d;
    if (shift == 0) return p;
    // The low four bits are the place in the ramp. With p = 0x2D, shift 2 gives 13 + 2 = 15 and
    // writes 0x2F, while shift 3 gives 16 and writes 0. That 0 does go to the canvas, unlike a
    // sprite pixel of 0, which is skipped.
    return (p & 15) + shift <= 15 ? static_cast<uint8_t>(p + shift) : 0;
  });
}

void PutSpriteMasked(ptypspr canvas, ptypspr spr, int32_t x, int32_t y) { blit_rows(canvas, spr, x, y, masked_row); }

void PutSpriteMapped(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, const uint8_t* table) {
  if (!table) return;
  blit_clipped(canvas, spr, x, y, [table](uint8_t d, uint8_t p) { return p ? table[p] : d; });
}

void PutSpriteX2(ptypspr canvas, ptypspr spr, int32_t x, int32_t y) {
  if (!canvas_ready(canvas) || !sprite_ready(spr)) return;
  int32_t w = spr->width, h = spr->height;
  // The right and bottom edges must stay clear: on a canvas 640 wide a sprite 100 wide is drawn at
  // x = 439 at most, and at 440, where it would just touch the edge, it is skipped.
  if (x < 0 || x >= canvas->width - 2 * w || y < 0 || y >= canvas->height - 2 * h) return;
  for (int32_t j = 0; j < 2 * h; ++j) {
    uint8_t* d = canvas->pixels + static_cast<size_t>(y + j) * canvas->width + x;
    const uint8_t* s = spr->pixels + static_cast<size_t>(j / 2) * w;
    for (int32_t i = 0; i < 2 * w; ++i) d[i] = s[i / 2];
  }
  pixels_drawn += 16 * w * h;
}

void PutSpriteHalf(ptypspr canvas, ptypspr spr, int32_t x, int32_t y) {
  if (!canvas_ready(canvas) || !sprite_ready(spr)) return;
  // Odd sizes round down. A sprite 5 wide gives 2 pixels, taken from columns 0 and 2, and its last
  // column is never read.
  int32_t w = spr->width / 2, h = spr->height / 2;
  if (x < 0 || x >= canvas->width - w || y < 0 || y >= canvas->height - h) return;
  for (int32_t j = 0; j < h; ++j) {
    uint8_t* d = canvas->pixels + static_cast<size_t>(y + j) * canvas->width + x;
    const uint8_t* s = spr->pixels + static_cast<size_t>(2 * j) * spr->width;
    for (int32_t i = 0; i < w; ++i) d[i] = s[2 * i];
  }
  pixels_drawn += (w * h) / 4;
}

void PutSpriteRect(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, int32_t sx, int32_t sy,
                   int32_t w, int32_t h, uint8_t key) {
  if (!canvas_ready(canvas) || !sprite_ready(spr)) return;
  if (x < 0 || x >= canvas->width || y < 0 || y >= canvas->height || sx < 0 || sy < 0) return;
  // The source is cut to the sprite before the canvas check, so an oversized w or h is allowed as
  // long as the remainder fits. An sx or sy past the sprite makes the size zero or negative, which
  // the next check catches. A rectangle flush with the canvas edge is drawn here.
  if (sx + w > spr->width) w = spr->width - sx;
  if (sy + h > spr->height) h = spr->height - sy;
  if (w <= 0 || h <= 0 || x + w > canvas->width || y + h > canvas->height) return;
  if (picture_trace) trace_picture(canvas, spr, text_rect{x, y, x + w - 1, y + h - 1});
  for (int32_t j = 0; j < h; ++j) {
    uint8_t* d = canvas->pixels + static_cast<size_t>(y + j) * canvas->width + x;
    const uint8_t* s = spr->pixels + static_cast<size_t>(sy + j) * spr->width + sx;
    for (int32_t i = 0; i < w; ++i)
      if (s[i] != key) d[i] = s[i];
  }
  pixels_drawn += w * h;
}

void PutAnimFrame(ptypspr canvas, const shortvid8typ& anim, int32_t x, int32_t y, int32_t frame) {
  if (!anim.loaded || frame < 0 || frame >= anim.frame_count ||
      static_cast<size_t>(frame) >= anim.frames.size() || !anim.frames[frame].pixels)
    return;
  // A borrowed view of the frame: loaded, so ClipSprite never reloads it.
  typspr view;
  // The view shares the frame's buffer and does not own it. typspr has no destructor, so nothing
  // is freed when the view goes away; passing it to ClearSprite would free the animation's pixels.
  view.pixels = anim.frames[frame].pixels;
  view.width = anim.width;
  view.height = anim.height;
  view.loaded = 1;
  PutSprite(canvas, &view, x, y);
}

void TintRect(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t table) {
  if (!canvas_ready(canvas) || table < 0 || table >= color_table_count) return;
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w >= canvas->width || y + h >= canvas->height)
    return;
  const uint8_t* t = color_tables[table];
  for (int32_t j = 0; j < h; ++j) {
    uint8_t* d = canvas->pixels + static_cast<size_t>(y + j) * canvas->width + x;
    // The canvas is both source and target, so tinting the same area twice applies the table
    // twice.
    for (int32_t i = 0; i < w; ++i) d[i] = t[d[i]];
  }
  pixels_drawn += w * h;
}
