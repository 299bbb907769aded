// Construction orders: a builder's queue of orders, starting the first one
// (with construction-site scaffolding around a mobile constructor), and
// setting a finished unit down (next to a factory, or under a constructor,
// who then leaves the site).
// Rules of this module:
// - The queue holds at most build_queue_max entries; an order that would
//   pass that size is refused, and a queue length outside 0..build_queue_max
//   in a record counts as no queue.
// - A mobile builder plans with its own materials less the build menu's
//   job value (bm_job); a structure plans with a budget of 10000 and is paid
//   from its domain through the reservation of its materials need.
// - Scaffolding ("smlplate"/"bigplate", "smlrope"/"bigrope",
//   "smlcone"/"bigcone") is made in the unit table only; the ids live in the
//   first queue entry until the job is set down or stopped.
// - Progress from turn to turn is the turn sequence's; planning is
//   build_cost's. SetBuild closes the dialog through SetScreenProc and is
//   reached from the orders module through SetBuildProc.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/model/unit_record.h"

// Scaffold slots of place_scaffold.
constexpr int32_t scaffold_plate = 0;
constexpr int32_t scaffold_rope = 1;
constexpr int32_t scaffold_cone = 2;

// Appends an order of the named type at the speed (1, 2 or 4) for site
// (x, y); x = -1 means no site, x = -2 re-plans the work left of entry y.
// False (queue unchanged) when the builder is off the map, the type unknown,
// the site refused, the queue full, or the plan not affordable.
bool add_build_order(int32_t builder, std::string_view type_name, bool reverse, int32_t speed,
                     int32_t x, int32_t y);
// Whether the order could start now (x = -1: no site test; speed = -1: no
// cost test). False for a builder off the map or an unknown type; a mobile
// builder must afford the whole plan at exactly that speed.
bool can_start_build(int32_t builder, std::string_view type_name, bool reverse, int32_t speed,
                     int32_t x, int32_t y);
// Makes one scaffolding unit of the named type at (x, y) for the builder's
// owner and stores its id in slot (scaffold_plate/_rope/_cone) of the first
// entry; with scan its scan is added. Nothing when the queue is empty.
void place_scaffold(int32_t builder, int32_t x, int32_t y, std::string_view type_name,
                    int32_t slot, bool scan);
// Deletes the scaffolding of the builder's first entry and sets its three ids
// to -1. Only an id that names a unit of its slot's scaffolding types on the
// builder's cell deletes a unit: the ids come from saves too.
void drop_site_scaffold(typunits& builder);
// Starts the first order of the queue; false (queue unchanged) when it
// cannot start. A factory that starts closes the dialog (SetScreenProc(0)).
bool SetBuild(int32_t builder);
// Creates a constructor's finished building of type index type at the
// builder's cell, with its plate, and starts it when it works by itself;
// its id, or -1 for an unknown builder or type.
int32_t finish_site(int32_t type, int32_t builder);
// Sets the finished unit of the first order down at (x, y) and removes the
// order; a factory then starts its next order. False when nothing was set
// down (queue unchanged).
bool DoBuild(int32_t x, int32_t y, int32_t builder);
// The first entry of the unit's build queue; null when the queue is empty or
// its stored length is out of range.
const bldqtyp* first_build_order(const typunits& u);
