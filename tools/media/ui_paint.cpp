/*
 * Paints the parts of the interface theme straight into a true-colour image. panel_page combines
 * three of them, the steel panel, the title band and the insets, from a page's entry in the table
 * of panels, then turns the result into a palette picture. Box corners are inclusive, so a box
 * over a whole page ends at width - 1 and height - 1. Rivets and raised buttons are lit from the
 * upper left.
 */
#include "tools/media/ui_paint.h"

#include <algorithm>
#include <cmath>

namespace ui {
// Dark enough that every text style's ink reads on it.
rgbf steel() { return rgb255(56, 63, 72); }
rgbf steel_dark() { return rgb255(34, 40, 48); }
rgbf amber() { return rgb255(230, 160, 40); }
rgbf screen_green() { return rgb255(30, 36, 48); }
}  // namespace ui

namespace {

// The order matters: the shadow, shifted down and right, goes under the body, and the small
// highlight, shifted up and left, goes on top.
void rivet(art_image& img, double x, double y) {
  fill_circle(img, x + 0.7, y + 0.7, 2.2, rgb255(20, 22, 26));
  fill_circle(img, x, y, 2.0, rgb255(150, 158, 166));
  fill_circle(img, x - 0.6, y - 0.6, 0.9, rgb255(220, 224, 230));
}

}  // namespace

void steel_panel(art_image& img, int x0, int y0, int x1, int y1, int seed) {
  bevel_box(img, x0, y0, x1, y1, ui::steel(), 3, false);
  // The grain starts 3 pixels in, the width of the bevel, so the edges stay smooth.
  add_grain(img, x0 + 3, y0 + 3, x1 - 3, y1 - 3, 0.22, seed);
  // Rivets sit 8 pixels in from the corners; on a panel 24 across they would be only 8 apart.
  if (x1 - x0 > 24 && y1 - y0 > 24)
    for (auto [x, y] : {std::pair{x0 + 8, y0 + 8}, std::pair{x1 - 8, y0 + 8}, std::pair{x0 + 8, y1 - 8}, std::pair{x1 - 8, y1 - 8}})
      rivet(img, x, y);
}

// A flat screen with scan lines: a shaded face would fall onto two palette
// entries part way down and show as a seam across tall insets.
void inset(art_image& img, int x0, int y0, int x1, int y1) {
  bevel_box(img, x0, y0, x1, y1, ui::screen_green(), 2, true);
  // The loops stay inside the 2-pixel bevel. Lines count from y0, so the first one is dim wherever
  // the inset stands.
  for (int y = y0 + 2; y < y1 - 1; ++y)
    for (int x = x0 + 2; x < x1 - 1; ++x) img.at(x, y).c = ui::screen_green() * ((y - y0) % 2 == 0 ? 0.9 : 1.0);
}

void title_band(art_image& img, int x0, int y0, int x1, int y1) {
  vertical_gradient(img, x0, y0, x1, y1, rgb255(84, 56, 16), rgb255(44, 28, 8));
  for (int x = x0; x <= x1; ++x) {
    img.at(x, y0).c = rgb255(240, 190, 90);
    img.at(x, y1).c = rgb255(30, 20, 6);
  }
}

void button_face(art_image& img, int x0, int y0, int x1, int y1, bool pressed, rgbf face) {
  rgbf f = pressed ? face * 0.75 : face;
  int h = y1 - y0;
  for (int y = y0; y <= y1; ++y) {
    double t = h > 0 ? static_cast<double>(y - y0) / h : 0;
    // A raised face runs from 1.15 times its colour at the top to 0.8 at the bottom. A pressed one
    // runs the other way, from 0.85 to 1.05, on a colour already cut to 0.75.
    double k = pressed ? 0.85 + 0.2 * t : 1.15 - 0.35 * t;
    for (int x = x0; x <= x1; ++x) img.at(x, y) = {f * k, 1.0, false};
  }
  int bevel = std::max(1, std::min(2, h / 8));
  rgbf light = mix(f, {1, 1, 1}, 0.5), dark = f * 0.4;
  // Swapping the two edge colours turns the same bevel from raised to sunken.
  if (pressed) std::swap(light, dark);
  for (int i = 0; i < bevel; ++i) {
    for (int x = x0 + i; x <= x1 - i; ++x) {
      img.at(x, y0 + i).c = light;
      img.at(x, y1 - i).c = dark;
    }
    for (int y = y0 + i; y <= y1 - i; ++y) {
      img.at(x0 + i, y).c = light;
      img.at(x1 - i, y).c = dark;
    }
  }
  // The outline goes on last and replaces the outermost bevel ring.
  for (int x = x0; x <= x1; ++x) img.at(x, y0).c = img.at(x, y1).c = rgb255(12, 12, 14);
  for (int y = y0; y <= y1; ++y) img.at(x0, y).c = img.at(x1, y).c = rgb255(12, 12, 14);
}

image8 panel_page(const char* picture, int seed) {
  const page_panels& p = *panels_of(picture);
  art_image img = make_art(p.w, p.h);
  steel_panel(img, 0, 0, p.w - 1, p.h - 1, seed);
  // A right edge of 0 marks a page without a title.
  if (p.title.x1 > 0) title_band(img, p.title.x0, p.title.y0, p.title.x1, p.title.y1);
  for (const panel_rect& r : p.insets) inset(img, r.x0, r.y0, r.x1, r.y1);
  return quantize_opaque(img);  // drawn skipping colour 0: no dark line may let what lies beneath through
}

void draw_pictogram(art_image& img, pictogram p, double cx, double cy, double r, rgbf c) {
  double w = std::max(1.5, r / 3);
  // Fills a triangle given in either winding: a pixel belongs to it unless its centre lies left of
  // one edge and right of another. Only the square reaching r + 1 from the centre is scanned, so
  // corners must stay within it.
  auto tri = [&](double ax, double ay, double bx, double by, double qx, double qy) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
      for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
        double px = x + 0.5, py = y + 0.5;
        auto side = [&](double x1, double y1, double x2, double y2) { return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1); };
        double d1 = side(ax, ay, bx, by), d2 = side(bx, by, qx, qy), d3 = side(qx, qy, ax, ay);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) img.at(x, y) = {c, 1.0, false};
      }
  };
  switch (p) {
    case pictogram::arrow_up: tri(cx, cy - r, cx + r, cy + r * 0.6, cx - r, cy + r * 0.6); break;
    case pictogram::arrow_down: tri(cx, cy + r, cx - r, cy - r * 0.6, cx + r, cy - r * 0.6); break;
    case pictogram::arrow_left: tri(cx - r, cy, cx + r * 0.6, cy - r, cx + r * 0.6, cy + r); break;
    case pictogram::arrow_right: tri(cx + r, cy, cx - r * 0.6, cy + r, cx - r * 0.6, cy - r); break;
    case pictogram::crosshair:
      for (int k = 0; k < 48; ++k) {
        double a = k * 2 * 3.14159265358979 / 48;
        fill_circle(img, cx + r * 0.7 * std::cos(a), cy + r * 0.7 * std::sin(a), w / 2, c);
      }
      draw_line(img, cx - r, cy, cx - r * 0.3, cy, w, c);
      draw_line(img, cx + r * 0.3, cy, cx + r, cy, w, c);
      draw_line(img, cx, cy - r, cx, cy - r * 0.3, w, c);
      draw_line(img, cx, cy + r * 0.3, cx, cy + r, w, c);
      break;
    case pictogram::padlock:
    case pictogram::padlock_open: {
      // The open lock uses the same arc moved 0.35 r up and 0.3 r to the right. Closed, the arc's
      // ends are level with the top of the body at cy - 0.1 r.
      double lift = p == pictogram::padlock_open ? r * 0.35 : 0;
      for (int k = 0; k <= 24; ++k) {
        double a = 3.14159265358979 * k / 24;
        fill_circle(img, cx + r * 0.45 * std::cos(a) + (lift > 0 ? r * 0.3 : 0), cy - r * 0.1 - lift - r * 0.5 * std::sin(a), w / 2, c);
      }
      fill_rect(img, static_cast<int>(cx - r * 0.7), static_cast<int>(cy - r * 0.1), static_cast<int>(cx + r * 0.7),
                static_cast<int>(cy + r * 0.8), c);
      fill_circle(img, cx, cy + r * 0.3, r * 0.14, c * 0.3);
      break;
    }
    case pictogram::check:
      draw_line(img, cx - r * 0.7, cy, cx - r * 0.2, cy + r * 0.6, w, c);
      draw_line(img, cx - r * 0.2, cy + r * 0.6, cx + r * 0.8, cy - r * 0.7, w, c);
      break;
    case pictogram::end_turn:
      tri(cx - r * 0.2, cy - r * 0.8, cx + r * 0.9, cy, cx - r * 0.2, cy + r * 0.8);
      fill_rect(img, static_cast<int>(cx - r * 0.9), static_cast<int>(cy - r * 0.8), static_cast<int>(cx - r * 0.5),
                static_cast<int>(cy + r * 0.8), c);
      break;
  }
}
