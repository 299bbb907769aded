// Drawing one live unit of the map: shadow, body by direction, work and fire
// frames, gun turret, animation, the owner's work marks and the explosion.
// The anchor and the picture rule here are shared by every map painter that
// draws units:
// - big: a mobile builder on a 2x2 site, drawn centred on the site and
//   without its movement displacement; the effective size is big + size.
// - The anchor in map pixels is the centre of the unit's cells plus, unless
//   big, the movement and bobbing displacement.
// - A sprite f at the anchor lands at gamefield + rnd((anchor - hot) / zoom -
//   view corner), rounding halves to even.
// - Picture rule: below grid_zoom through the owner's colour table; from
//   grid_zoom on, units of layer 3 and up as a flat silhouette in the owner's
//   colour, the lower layers not at all.
#pragma once

#include <cstdint>

#include "core/model/unit_record.h"
#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/map_window.h"

struct map_point {
  double x = 0, y = 0;
};

int32_t unit_big(const typunits& u);
// The anchor of the unit as if it stood on cell (x, y): with_move adds the
// movement displacement; the bobbing counts bob times (4 for aircraft in
// shadows and range outlines). Both are left out for a big unit.
map_point unit_anchor_at(const typunits& u, int32_t x, int32_t y, bool with_move, int32_t bob);
map_point unit_anchor(const typunits& u);
// Frame n of a loaded set; null when n lies outside it.
ptypspr exact_frame(typuspr& set, int32_t n);
// Screen position of a map point (rounded once).
int32_t field_x(const map_window_rec& view, double px, double zoom);
int32_t field_y(const map_window_rec& view, double py, double zoom);
// Sprite f zoomed with its top-left corner on the corner of cell (x, y).
void put_at_cell(ptypspr canvas, const map_window_rec& view, ptypspr f, int32_t x, int32_t y, double zoom);
// Sprite f of a unit with the given layer and owner at a map point, by the
// picture rule.
void put_by_picture_rule(ptypspr canvas, const map_window_rec& view, ptypspr f, map_point at, int32_t layer,
                         int32_t owner, double zoom);

// Frame of a GUI strip at a map point (mx, my) shifted by (sx, sy) screen
// pixels, skipping colour 0.
void put_icon(ptypspr canvas, const map_window_rec& view, int32_t strip, int32_t frame, double mx, double sx, double my,
              double sy, double zoom);

void draw_one_unit(ptypspr canvas, const map_window_rec& view, int32_t id, double zoom);
