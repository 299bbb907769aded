// The two construction shortcuts of a mobile builder: building a type right
// where it stands, and the line build, whose cells the map clicks choose.
// Rules:
// - Speeds are 1, 2 or 4; any other speed, an unknown type or a builder off
//   the map changes nothing.
// - A two-cell type and the line build wait for the map (mode_site,
//   mode_line) with place_type and place_speed; each closes the dialog.
#pragma once

#include <cstdint>

// One-cell type: queues it on the builder's own cell and starts it. Two-cell
// type: when it could start, waits for the site to be chosen on the map.
void order_build_here(int32_t builder, int32_t type, int32_t speed);
// For a one-cell type: waits for the line to be chosen on the map.
void order_line_build(int32_t builder, int32_t type, int32_t speed);
