// Plain blitters: a sprite at its own size (or exactly twice or half of it)
// into a canvas, clipped against the canvas. (x, y) is the sprite's top-left
// corner on the canvas; index 0 is transparent wherever a blitter skips
// pixels. An unloaded sprite is reloaded first and skipped when that fails.
// Every blitter adds the pixels it handled to pixels_drawn.
#pragma once

#include <cstdint>

#include "foundation/codecs/flc.h"
#include "frontend/graphics/sprites.h"

// Pixels handled by the drawing routines; never reset here.
extern int32_t pixels_drawn;

// Every pixel copied, whole rows at a time.
void PutSprite(ptypspr canvas, ptypspr spr, int32_t x, int32_t y);
// Pixels but 0 copied; shift > 0 moves each up its 16-colour ramp, and a
// pixel that would leave the ramp becomes 0.
void PutSpriteTransparent(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, uint8_t shift);
// Pixels but 0 copied.
void PutSpriteMasked(ptypspr canvas, ptypspr spr, int32_t x, int32_t y);
// Pixels but 0 written as table[p].
void PutSpriteMapped(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, const uint8_t* table);
// Doubled, opaque; only when wholly inside the canvas with room to spare.
void PutSpriteX2(ptypspr canvas, ptypspr spr, int32_t x, int32_t y);
// Halved, opaque; only when wholly inside the canvas with room to spare.
void PutSpriteHalf(ptypspr canvas, ptypspr spr, int32_t x, int32_t y);
// The source rectangle (sx, sy, w, h), cut to the sprite, drawn at (x, y)
// skipping pixels equal to key; nothing unless it fits the canvas whole.
void PutSpriteRect(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, int32_t sx, int32_t sy,
                   int32_t w, int32_t h, uint8_t key);
// Frame `frame` of a loaded animation, opaque, clipped to the canvas.
void PutAnimFrame(ptypspr canvas, const shortvid8typ& anim, int32_t x, int32_t y, int32_t frame);
// Every canvas pixel d of the rectangle becomes color_tables[table][d];
// nothing unless the rectangle lies inside the canvas short of its far edges.
void TintRect(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t table);
