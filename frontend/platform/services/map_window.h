// The map window: the zoom model, the view centre and the visible box in
// zoomed map pixels, and the lookup arrays through which every map painter
// turns a field pixel into a cell and a pixel inside a tile. A zoom is a
// divisor of the tile size (1.0 full size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>


struct plrtyp;

struct map_window_rec {
  int32_t centre_x = 0, centre_y = 0;  // centre of the last drawing, map pixels
  int32_t left = 0, right = 0;         // visible columns, zoomed map pixels
  int32_t top = 0, bottom = 0;         // visible rows
  double grid_zoom = 8;
  double view_zoom = 0;  // the zoom the lookup arrays were built for; 0 before the first build
  double max_zoom = 1;
  double unit1_zoom = 2;
  double unit2_zoom = 4;
  int32_t cells_x = 0, cells_y = 0;
  uint8_t bg_color = 48;
  // Per zoomed map pixel, for either axis; one entry past the map stays 0.
  std::vector<uint32_t> sub_px;   // pixel inside its tile
  std::vector<uint32_t> sub_row;  // sub_px * tile_size
  std::vector<uint32_t> cell_of;  // cell index along the axis
};

extern map_window_rec mapview;
extern int32_t view_cell_x, view_cell_y;  // cell at the field's left and top edge
extern int32_t view_edge_x, view_edge_y;  // field offset of the first cell boundary
extern uint8_t frame_hidden;

// The current player's record, whose view the window shows.
plrtyp& view_player();
// Terrain class of a cell: 0 land, 1 water, 2 coast, 3 blocked, 255 off the map.
uint8_t VKE_Terrain(int32_t x, int32_t y);
bool unit_in_view(int32_t unit);
void set_map_zoom(map_window_rec& view, double zoom);
double map_fit_zoom();
void set_map_view(map_window_rec& view, double zoom, int16_t& x, int16_t& y);
double zoom_to_slider(double zoom);
double slider_to_zoom(double pos);
bool view_input_allowed();
void center_view(double x, double y);
void set_zoom_slider(double pos, int32_t sx, int32_t sy);
// The field-sized canvases allocated anew at the field's size.
void alloc_field_canvases();
void toggle_fullmap();
// Index into the lookup arrays kept inside them; past the end reads the
// trailing entry.
inline uint32_t view_lookup(const std::vector<uint32_t>& a, int64_t i) {
  if (a.empty()) return 0;
  if (i < 0) i = 0;
  if (i >= static_cast<int64_t>(a.size())) i = static_cast<int64_t>(a.size()) - 1;
  return a[static_cast<size_t>(i)];
}
