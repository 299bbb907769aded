// The look of the interface theme: brushed steel panels with bevels, amber
// accents and small pictograms, drawn in true colour.
#pragma once

#include <vector>

#include "tools/media/art_image.h"
#include "tools/media/page_panels.h"

namespace ui {
rgbf steel();
rgbf steel_dark();
rgbf amber();
rgbf screen_green();
}  // namespace ui

// A full panel: bevelled steel with grain, rivets in the corners.
void steel_panel(art_image& img, int x0, int y0, int x1, int y1, int seed);
// A sunken dark inset (display areas, lists).
void inset(art_image& img, int x0, int y0, int x1, int y1);
// A title band across a panel.
void title_band(art_image& img, int x0, int y0, int x1, int y1);
// A push button face; pressed faces are sunken and darker.
void button_face(art_image& img, int x0, int y0, int x1, int y1, bool pressed, rgbf face);

// The page of that name in the table of panels: a steel panel, its title
// band and its sunken display areas.
image8 panel_page(const char* picture, int seed);

enum class pictogram { arrow_up, arrow_down, arrow_left, arrow_right, crosshair, padlock, padlock_open, check, end_turn };
// Draws a pictogram centred at (cx, cy) with the given radius.
void draw_pictogram(art_image& img, pictogram p, double cx, double cy, double r, rgbf c);
