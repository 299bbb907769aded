// The panels of the page and dialog pictures: each picture's size, whether a
// title band runs across its top and its sunken display areas, named once
// for the media set that paints them and for the layout test that holds every
// text to the panel it is drawn in.
#pragma once

#include <string_view>
#include <vector>

struct panel_rect {
  int x0, y0, x1, y1;
};

struct page_panels {
  const char* picture;  // the file name in the media set
  int w, h;
  // The title band, deep enough for the title and the labels written
  // across it, clear of the panels; all 0 without one.
  panel_rect title;
  std::vector<panel_rect> insets;
};

const std::vector<page_panels>& all_page_panels();
// The entry of the picture; nil for a picture without panels.
const page_panels* panels_of(std::string_view picture);
