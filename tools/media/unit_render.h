// Units are modelled as a few solid parts standing on the ground (boxes,
// domes, cylinders, roofs), given in the unit's own frame: x to the right,
// y towards the rear, the nose at negative y, heights in pixels. A model is
// rendered from above for any heading into a height field, lit from the upper
// left, outlined, and given a cast shadow; the same model turned by 45 degree
// steps gives the eight directions.
#pragma once

#include <vector>

#include "tools/media/art_image.h"

enum class part_shape { box, ellipse };
enum class part_top { flat, dome, roll, ridge, cone };
// Surface patterns drawn over a part's colour, in the part's own coordinates.
enum class pattern { none, treads, panels, windows, hazard, glass, lamp, grille, deck };

struct material {
  rgbf colour;
  bool player = false;
  double shine = 0.3;
  pattern pat = pattern::none;
};

struct part {
  part_shape shape = part_shape::box;
  part_top top = part_top::flat;
  double cx = 0, cy = 0;   // centre
  double hw = 4, hl = 4;   // half width (x) and half length (y)
  double rot = 0;          // extra turn of the part, radians clockwise
  double z0 = 0, h = 4;    // base height and height
  double bevel = 1.5;      // flat tops slope down over this distance at the edge
  material mat;
};

struct unit_model {
  std::vector<part> parts;
};

struct render_opts {
  int size = 64;            // frame width and height
  double scale = 1.0;       // pixels per model unit
  double heading = 0;       // radians clockwise from north
  double dx = 0, dy = 0;    // shift of the model's origin from the frame centre, frame pixels
  bool cast_shadow = true;  // ground units cast a long shadow, aircraft a flat one
  double dim = 1.0;         // overall brightness (submerged pictures)
};

struct rendered_unit {
  art_image body;
  image8 shadow;  // nonzero where the shadow falls
};

rendered_unit render_model(const unit_model& m, const render_opts& o);

// Helpers that add common parts.
part box_part(double cx, double cy, double hw, double hl, double z0, double h, material mat);
part ellipse_part(double cx, double cy, double hw, double hl, double z0, double h, material mat, part_top top);
