// Sliding between cells: every unit in transit moves towards its next cell
// by pixel offsets, accelerating up to its maximum pixel speed and braking
// in time to reach the end of its path at the minimum speed (one cell per
// second); when an offset reaches a whole cell the unit crosses into the
// next cell with its cell lists, scan, sighting messages and track mark.
// Rules:
// - Speeds and sizes come from sysrec: cell size, acceleration, minimum
//   pixel speed; the frame time is sysrec.frame_time.
// - The stored offsets are whole pixels, rounded half to even; the exact
//   offsets are kept between frames, so a unit at the minimum speed moves at
//   any frame rate.
// - A step whose next cell is no longer free (and no forced exit) or whose
//   unit is doomed is abandoned: the unit stays in its cell.
#pragma once

// Tick step: moves every unit on the map that is in transit and not paused.
void DoMoves();
