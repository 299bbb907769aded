#include "frontend/graphics/zoomed_blitters.h"

#include "frontend/graphics/blitters.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/zoom_tables.h"

namespace {

bool in_table(int32_t i) { return i >= 0 && i < zoom_table_size; }

template <class Rule>
void zoomed_fast(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, const zoom_cuts& k, Rule rule) {
  const uint8_t* src_row = spr->pixels;
  for (int32_t j = 0; j < k.reduced_h; ++j) {
    uint8_t* d = canvas->pixels + static_cast<size_t>(y + j) * canvas->width + x;
    const uint8_t* s = src_row;
    for (int32_t i = 0; i < k.reduced_w; ++i) {
      if (*s != 0) d[i] = rule(*s, d[i]);
      s += zoom_step[i];
    }
    src_row += static_cast<size_t>(zoom_step[j]) * spr->width;
  }
  pixels_drawn += k.reduced_w * k.reduced_h;
}

// The edge path: besides the cuts, every pixel is tested against the field
// and the canvas, since the far cuts are not the tables' exact inverse.
template <class Rule>
void zoomed_edges(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, const zoom_cuts& k, Rule rule) {
  int32_t fx1 = gamefield_x < 0 ? 0 : gamefield_x;
  int32_t fy1 = gamefield_y < 0 ? 0 : gamefield_y;
  int32_t fx2 = gamefield_x + gamefield_w;
  int32_t fy2 = gamefield_y + gamefield_h;
  if (fx2 > canvas->width) fx2 = canvas->width;
  if (fy2 > canvas->height) fy2 = canvas->height;
  int32_t py = y;
  for (int32_t r = 0; r < spr->height; ++r) {
    if (r < k.top) {
      py += zoom_keep[r];
      continue;
    }
    if (r >= k.bottom) break;
    if (!zoom_keep[r]) continue;
    if (py >= fy1 && py < fy2) {
      const uint8_t* s = spr->pixels + static_cast<size_t>(r) * spr->width;
      uint8_t* d = canvas->pixels + static_cast<size_t>(py) * canvas->width;
      int32_t px = x;
      for (int32_t c = 0; c < spr->width; ++c) {
        if (!zoom_keep[c]) continue;
        if (c >= k.left && c < k.right && px >= fx1 && px < fx2 && s[c] != 0)
          d[px] = rule(s[c], d[px]);
        ++px;
      }
    }
    ++py;
  }
  pixels_drawn += spr->width * spr->height;
}

template <class Rule>
void zoomed_blit(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, Rule rule) {
  zoom_cuts k;
  if (!zoom_blit_cuts(canvas, spr, x, y, k)) return;
  if (zoom_blit_inside(canvas, x, y, k)) zoomed_fast(canvas, spr, x, y, k, rule);
  else zoomed_edges(canvas, spr, x, y, k, rule);
}

}  // namespace

uint8_t zoom_rule_pixel(const zoom_rule& rule, uint8_t p, uint8_t d) {
  const uint8_t* shadow = color_tables[color_table_shadow];
  switch (rule.kind) {
    case zoom_rule::plain: return p;
    case zoom_rule::mapped: return rule.table[p];
    case zoom_rule::shadow: return shadow[d];
    case zoom_rule::mapped_shadow: return shadow[rule.table[p]];
    case zoom_rule::silhouette: return rule.colour;
  }
  return d;
}

bool zoom_blit_cuts(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, zoom_cuts& k) {
  k = zoom_cuts{};
  if (!canvas || !canvas->pixels || !spr || !spr->pixels) return false;
  int32_t w = spr->width, h = spr->height;
  if (w <= 0 || h <= 0 || w >= zoom_table_size || h >= zoom_table_size) return false;
  if (x <= -w || x >= canvas->width || y <= -h || y >= canvas->height) return false;
  k.reduced_w = zoom_count[w];
  k.reduced_h = zoom_count[h];
  int32_t rx = x - gamefield_x, ry = y - gamefield_y;
  k.right = w;
  k.bottom = h;
  if (rx + k.reduced_w >= gamefield_w) {
    int32_t i = rx + k.reduced_w - gamefield_w;
    k.right = in_table(i) ? w - zoom_source[i] : 0;
  }
  if (ry + k.reduced_h >= gamefield_h) {
    int32_t i = ry + k.reduced_h - gamefield_h;
    k.bottom = in_table(i) ? h - zoom_source[i] : 0;
  }
  if (rx < 0) k.left = in_table(-rx) ? zoom_source[-rx] : w;
  if (ry < 0) k.top = in_table(-ry) ? zoom_source[-ry] : h;
  return true;
}

bool zoom_blit_inside(ptypspr canvas, int32_t x, int32_t y, const zoom_cuts& k) {
  return gamefield_x < x && gamefield_y < y && x + k.reduced_w < gamefield_x + gamefield_w &&
         y + k.reduced_h < gamefield_y + gamefield_h && x >= 0 && y >= 0 &&
         x + k.reduced_w <= canvas->width && y + k.reduced_h <= canvas->height;
}

void PutZoomedSprite(ptypspr canvas, ptypspr spr, int32_t x, int32_t y) {
  zoomed_blit(canvas, spr, x, y, [](uint8_t p, uint8_t) { return p; });
}

void PutZoomedMapped(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, const uint8_t* table) {
  if (!table) return;
  zoomed_blit(canvas, spr, x, y, [table](uint8_t p, uint8_t) { return table[p]; });
}

void PutZoomedShadow(ptypspr canvas, ptypspr spr, int32_t x, int32_t y) {
  const uint8_t* shadow = color_tables[color_table_shadow];
  zoomed_blit(canvas, spr, x, y, [shadow](uint8_t, uint8_t d) { return shadow[d]; });
}

void PutZoomedMappedShadow(ptypspr canvas, ptypspr spr, int32_t x, int32_t y,
                           const uint8_t* table) {
  if (!table) return;
  const uint8_t* shadow = color_tables[color_table_shadow];
  zoomed_blit(canvas, spr, x, y, [shadow, table](uint8_t p, uint8_t) { return shadow[table[p]]; });
}

void PutZoomedSilhouette(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, uint8_t colour) {
  zoomed_blit(canvas, spr, x, y, [colour](uint8_t, uint8_t) { return colour; });
}
