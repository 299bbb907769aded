// The drawn look of every unit type of the default set: which model each type
// has and how its frames are laid out.
#pragma once

#include <string>
#include <vector>

#include "tools/media/unit_render.h"

// How a type's frames are laid out in its strips.
enum class frame_plan {
  mobile,    // 8 body directions
  submarine, // 8 surfaced, 8 submerged-but-detected
  aircraft,  // 8 directions, flat shadow (the altitude moves it)
  building,  // body, connector pieces, work frames
  turret,    // base, then 8 gun directions
  single,    // one picture (ground cover, mines, ropes)
  rubble,    // several random pictures
  mining,    // a pair of pictures per clan
  effect     // a burst played once (variants: its frames); the model for the pictures
};

struct unit_look {
  std::string name;  // type name, lower case
  int cells;         // 1 or 2
  frame_plan plan;
  int variants;      // rubble pictures, work frames of buildings
  // The model for a direction or variant (0..), at animation phase 0..1.
  unit_model (*model)(int variant, double phase);
  // Turrets and vehicles with a turret: the gun alone.
  unit_model (*gun)(int variant, double phase);
};

const std::vector<unit_look>& unit_looks();

// The look's model with its gun, if it has one, in place.
unit_model model_with_gun(const unit_look& look);

// Connector piece k (0..3 for one cell, 0..7 for two) of a building.
unit_model connector_piece(int cells, int piece);
