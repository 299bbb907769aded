#include "frontend/graphics/zoomed_blitters.h"

#include <algorithm>
#include <cstring>

#include "frontend/graphics/blitters.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/zoom_tables.h"

namespace {

bool in_table(int32_t i) { return i >= 0 && i < zoom_table_size; }

int32_t clamp_to(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// True when none of the eight bytes of w is zero.
bool all_nonzero(uint64_t w) {
  constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  return ((w - ones) & ~w & highs) == 0;
}

// n pixels of a source row drawn onto d by rule, sixteen at a time: blank
// groups are skipped and full ones drawn without a test per pixel, as most
// of a sprite is one or the other.
template <class Rule>
[[gnu::always_inline]] inline void rule_span(uint8_t* d, const uint8_t* s, int32_t n, Rule rule) {
  constexpr int32_t group = 16;
  int32_t i = 0;
  for (; i + group <= n; i += group) {
    uint64_t lo, hi;
    std::memcpy(&lo, s + i, sizeof lo);
    std::memcpy(&hi, s + i + 8, sizeof hi);
    if ((lo | hi) == 0) continue;
    if (all_nonzero(lo) && all_nonzero(hi)) {
      for (int32_t k = i; k < i + group; ++k) d[k] = rule(s[k], d[k]);
    } else {
      for (int32_t k = i; k < i + group; ++k)
        if (s[k]) d[k] = rule(s[k], d[k]);
    }
  }
  for (; i < n; ++i)
    if (s[i]) d[i] = rule(s[i], d[i]);
}

// Draws reduced columns i0..i1-1 of rows j0..j1-1 at (x + i, y + j): reduced
// pixel i comes from source position zoom_source[i]. Where no column inside
// the span is dropped the source row is contiguous and drawn as a span.
template <class Rule>
void zoomed_rect(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, int32_t i0, int32_t i1,
                 int32_t j0, int32_t j1, Rule rule) {
  if (i0 >= i1 || j0 >= j1) return;
  bool contiguous = zoom_source[i1 - 1] - zoom_source[i0] == i1 - 1 - i0;
  // The canvas rows, fetched ahead: past the frame's first pass they have
  // left the nearer caches.
  for (int32_t j = j0; j < j1; ++j)
    __builtin_prefetch(canvas->pixels + static_cast<size_t>(y + j) * canvas->width + x + i0, 1);
  // At full size rows follow each other too, and are stepped through.
  if (contiguous && zoom_source[j1 - 1] - zoom_source[j0] == j1 - 1 - j0) {
    const uint8_t* row = spr->pixels + static_cast<size_t>(zoom_source[j0]) * spr->width + zoom_source[i0];
    uint8_t* d = canvas->pixels + static_cast<size_t>(y + j0) * canvas->width + x + i0;
    for (int32_t j = j0; j < j1; ++j, row += spr->width, d += canvas->width) rule_span(d, row, i1 - i0, rule);
    return;
  }
  for (int32_t j = j0; j < j1; ++j) {
    const uint8_t* row = spr->pixels + static_cast<size_t>(zoom_source[j]) * spr->width;
    uint8_t* d = canvas->pixels + static_cast<size_t>(y + j) * canvas->width + x;
    if (contiguous) {
      rule_span(d + i0, row + zoom_source[i0], i1 - i0, rule);
    } else {
      for (int32_t i = i0; i < i1; ++i) {
        uint8_t p = row[zoom_source[i]];
        d[i] = p ? rule(p, d[i]) : d[i];
      }
    }
  }
}

// The edge path: the cuts, and besides them the field and the canvas, since
// the far cuts are not the tables' exact inverse at most zooms. A kept source
// column c >= L has a reduced index >= zoom_count[L], one < R an index below
// zoom_count[R].
template <class Rule>
void zoomed_edges(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, const zoom_cuts& k, Rule rule) {
  int32_t w = spr->width, h = spr->height;
  int32_t fx1 = gamefield_x < 0 ? 0 : gamefield_x;
  int32_t fy1 = gamefield_y < 0 ? 0 : gamefield_y;
  int32_t fx2 = gamefield_x + gamefield_w < canvas->width ? gamefield_x + gamefield_w : canvas->width;
  int32_t fy2 = gamefield_y + gamefield_h < canvas->height ? gamefield_y + gamefield_h : canvas->height;
  int32_t i0 = std::max({0, zoom_count[clamp_to(k.left, 0, w)], fx1 - x});
  int32_t i1 = std::min({k.reduced_w, zoom_count[clamp_to(k.right, 0, w)], fx2 - x});
  int32_t j0 = std::max({0, zoom_count[clamp_to(k.top, 0, h)], fy1 - y});
  int32_t j1 = std::min({k.reduced_h, zoom_count[clamp_to(k.bottom, 0, h)], fy2 - y});
  zoomed_rect(canvas, spr, x, y, i0, i1, j0, j1, rule);
  pixels_drawn += w * h;
}

template <class Rule>
void zoomed_blit(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, Rule rule) {
  zoom_cuts k;
  if (!zoom_blit_cuts(canvas, spr, x, y, k)) return;
  if (zoom_blit_inside(canvas, x, y, k)) {
    zoomed_rect(canvas, spr, x, y, 0, k.reduced_w, 0, k.reduced_h, rule);
    pixels_drawn += k.reduced_w * k.reduced_h;
  } else {
    zoomed_edges(canvas, spr, x, y, k, rule);
  }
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
