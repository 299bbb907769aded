// Zoomed blitters of the map view: a sprite reduced through the zoom tables,
// clipped against the game field and the canvas. (x, y) is the top-left
// corner of the reduced sprite. Only kept source pixels p != 0 are drawn;
// sprites without pixels (unloaded ones too) or larger than the tables allow
// draw nothing. Source pixel (c, r) lands on canvas
// (x + zoom_count[c], y + zoom_count[r]).
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

// d := p
void PutZoomedSprite(ptypspr canvas, ptypspr spr, int32_t x, int32_t y);
// d := table[p]
void PutZoomedMapped(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, const uint8_t* table);
// d := shadow[d], the canvas darkened through colour table 9
void PutZoomedShadow(ptypspr canvas, ptypspr spr, int32_t x, int32_t y);
// d := shadow[table[p]]
void PutZoomedMappedShadow(ptypspr canvas, ptypspr spr, int32_t x, int32_t y,
                           const uint8_t* table);
// d := colour
void PutZoomedSilhouette(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, uint8_t colour);

// The five pixel rules, shared with the reference blitter.
struct zoom_rule {
  enum kind_t { plain, mapped, shadow, mapped_shadow, silhouette } kind = plain;
  const uint8_t* table = nullptr;
  uint8_t colour = 0;
};

// The canvas pixel d after drawing source pixel p != 0 by rule.
uint8_t zoom_rule_pixel(const zoom_rule& rule, uint8_t p, uint8_t d);

// The cuts of a zoomed blit in source pixels: columns L <= c < R and rows
// T <= r < B are drawn. False when the blit draws nothing at all.
struct zoom_cuts {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t reduced_w = 0, reduced_h = 0;
};
bool zoom_blit_cuts(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, zoom_cuts& cuts);
// True when the reduced sprite lies strictly inside the game field and inside
// the canvas, where no pixel needs a test.
bool zoom_blit_inside(ptypspr canvas, int32_t x, int32_t y, const zoom_cuts& cuts);
