// Starting and stopping units: switching a unit's work on and off with the
// resource checks and reservations of its domain, the four ways a unit stops
// (a factory's construction, a constructor's construction, a bulldozer's
// clearing, a producer's production), and the build menu's estimate.
// Rules of this module:
// - A unit's working flag is the only switch; a start reserves the unit's
//   needs in its domain and a stop releases them.
// - A refused start makes no reservation, except that idle producers started
//   while power was sought stay on.
// - Power (resource 4) is special: a building short of it may switch on the
//   idle power producers of its domain; a mobile unit may not.
// - Reached from other modules through StartUnitProc and StopUnitProc.
#pragma once

#include <cstdint>

// Switches u on; trial runs the power test on fresh trial blocks first.
// False (with the status line naming what is missing) when the domain cannot
// supply u; false silently when u is not on the map, is disabled, or is a
// building whose construction cannot keep its planned speed.
bool StartUnit(int32_t u, bool trial);
// Switches u off; true when it was stopped. A producer whose output others
// rely on refuses unless force is set.
bool StopUnit(int32_t u, bool autolevel, bool force);

// The four cases of StopUnit; false when the case does not apply to u.
bool stop_construction_building(int32_t u, bool autolevel);
bool stop_construction_unit(int32_t u);
bool stop_clearing(int32_t u);
bool stop_production(int32_t u, bool autolevel, bool force);

struct build_estimate {
  bool affordable = false;
  int32_t turns = 0;
  int32_t cost = 0;
};

// The build menu's estimate of type at one speed for builder: the plan's
// turns and cost; affordable when the builder has the materials. held_back
// is kept back from a mobile builder's materials; override (not -1) replaces
// the cost. Not affordable, 0 turns, for a builder off the map or with a rate
// below 1.
build_estimate build_menu_entry(int32_t builder, int32_t type, int32_t speed, int32_t held_back,
                                bool reverse, int32_t override_cost);
