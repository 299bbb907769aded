// Pointer motion and the wheel after the widgets: the right-drag scroll, the
// command menu hover, the screen edges, the minimap and the zoom slider while
// a button is held, the saved-games row under the pointer; the wheel zooms
// the map around the pointer and steps the purchase cargo and the unit
// palette. The minimap turns a point into a view centre or a map click.
#pragma once

#include <cstdint>

// The rest of MouseMove once the widgets did not take the move.
void mouse_move_stage(uint32_t flags, int32_t x, int32_t y);
// The rest of MWheel (direction -1 up, +1 down) once no scroll area took it.
void wheel_stage(int32_t direction, uint32_t flags);
// mode 0 centres the view on the minimap point; with minimap orders on, 1
// sends a left map click there (its press cell the minimap point of the
// press), 2 the same with keep.
void minimap_control(int32_t x, int32_t y, int32_t mode);
// Map coordinate in cells of minimap pixel p along one axis: pixels outside
// the centred picture give the nearest map edge.
double minimap_axis(double p, double size, double margin, double scale);
