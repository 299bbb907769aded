// Per-frame work of single units, the tick step DoTsk (after CalcMoves,
// before SetMoves): the altitude of aircraft and of lifting bridges, mine
// layers laying and picking up mines on their cell, surveyors marking their
// surroundings and walking on automatic survey, and the fading of tracks.
// Rules:
// - Units are visited in ascending id order, each with AltitudeTask,
//   MineTask and SurveyTask in this order; a mine laid in the step is
//   visited in the same step. Each task acts only on a unit on the map.
// - C is sysrec.cell_size (pixels) and dt sysrec.frame_time (seconds);
//   altitudes are whole pixels, at most C while rising, never below 0.
// - A mine costs its layer one unit of materials (stock slot 10): a layer
//   lays only while it holds materials and a clearer picks up only while it
//   has room; either flag ends when that runs out.
// - A surveyor acts only in its owner's turn; the walk it starts is a move
//   order without a path, which CalcMoves searches on the next frame.
#pragma once

#include <cstdint>

struct typunits;

// Tick step: the three tasks for every unit, then every track mark's life
// (free marks included) falls by the frame time.
void DoTsk();
// Climbing, landing and the lifting of a bridge over a ship.
void AltitudeTask(int32_t unit);
// Laying a mine on the cell (or setting off a hostile one there) and picking
// up one of the owner's own mines of the layer's kind.
void MineTask(int32_t unit);
// Marks the 3x3 block round a surveyor as surveyed and, on automatic
// survey, sends it to a new cell two cells away or ends the survey.
void SurveyTask(int32_t unit);
// Sends the unit walking to (x, y) on a move order without a path, which
// CalcMoves searches on the next frame.
void start_walk(typunits& u, int32_t x, int32_t y);
