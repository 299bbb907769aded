// Skip tables of the zoomed blitters: which source pixels survive a zoom
// (map pixels per screen pixel) along one axis; the same tables serve rows
// and columns. Sprites drawn through them are at most zoom_table_size - 1
// pixels wide and high.
#pragma once

#include <cstdint>

constexpr int zoom_table_size = 1000;

extern uint8_t zoom_keep[zoom_table_size];    // 1: source pixel i is kept
extern int32_t zoom_step[zoom_table_size];    // source distance from the i-th kept pixel to the next
extern int32_t zoom_count[zoom_table_size];   // kept pixels among 0..i-1
extern int32_t zoom_source[zoom_table_size];  // source position of reduced pixel i

// Rebuilds the tables; zooms up to 1.01 give the identity (full size).
void BuildZoomTables(double zoom);
