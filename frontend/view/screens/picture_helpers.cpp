/*
 * Helpers that place sprites by their hot spot, outline a rectangle's corners and convert a save
 * time.
 */
#include "frontend/view/screens/picture_helpers.h"

#include "frontend/graphics/blitters.h"
#include "frontend/graphics/primitives.h"
#include "frontend/platform/services/unit_texts.h"

void draw_unit_picture(ptypspr ctx, typuspr& set, int32_t x, int32_t y, int32_t player) {
  const uint8_t* table = PlayerColorTable(player);
  for (typspr& f : set.frames) PutSpriteMapped(ctx, &f, x - f.hot_x, y - f.hot_y, table);
}

void draw_corner_brackets(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, uint8_t thin) {
  if (thin) {
    DrawCorners(ctx, x1, y1, x2, y2, colour);
    return;
  }
  // The two passes draw one pixel to either side of the edge and leave the edge itself free: with
  // x1 = 10 the left strokes stand in columns 11 and 9.
  for (int32_t d : {1, -1}) {
    DrawBox(ctx, x1 + d, y1 + d, x1 + d, y1 + 10, colour);
    DrawBox(ctx, x1 + d, y1 + d, x1 + 10, y1 + d, colour);
    DrawBox(ctx, x1 + d, y2 - d, x1 + d, y2 - 10, colour);
    DrawBox(ctx, x1 - d, y2 + d, x1 + 10, y2 + d, colour);
    DrawBox(ctx, x2 + d, y2 + d, x2 + d, y2 - 10, colour);
    DrawBox(ctx, x2 + d, y2 + d, x2 - 10, y2 + d, colour);
    DrawBox(ctx, x2 + d, y1 - d, x2 + d, y1 + 10, colour);
    DrawBox(ctx, x2 - d, y1 + d, x2 - 10, y1 + d, colour);
  }
}

// The floating-point division keeps the time of day as a fraction: 43200 gives 25569.5, noon of
// the first day.
double unix_to_datetime(uint32_t t) { return t / 86400.0 + 25569.0; }
