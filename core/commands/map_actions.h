// The pending modes of the command menu carried out by a click on a map
// cell: boarding, taking in, moving, transfer, leaving a finished job,
// placing a site, a line of buildings, disabling and stealing.
// Rules of this module:
// - s is the selected unit (sel its id) on the map; list holds the units of
//   the clicked cell that enum_units_in_cell gives.
// - A handler that is used returns true; a mode whose handler fails stays
//   pending, so the player can click another cell.
// - The handlers are parts of mouse_event_action, whose guard catches their
//   errors.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct typunits;

// Infiltration kinds of act_infiltrate.
constexpr int32_t infiltrate_disable = 0;
constexpr int32_t infiltrate_steal = 1;

// mode_load: s boards a carrier of the cell (at once when beside it, else
// it drives there, or an air carrier flies to pick it up).
bool act_board(int32_t x, int32_t y, typunits& s, int32_t sel, const std::vector<int32_t>& list);
// mode_getin: carrier s takes in a unit of the cell; the mode stays until
// the carrier is full.
bool act_take_in(int32_t x, int32_t y, typunits& s, int32_t sel, const std::vector<int32_t>& list);
// mode_move: a move order to the cell when s may stand on it.
bool act_move_here(int32_t x, int32_t y, typunits& s, int32_t sel);
// mode_transfer: opens the transfer dialog with a linked unit of the cell.
bool act_transfer(int32_t x, int32_t y, typunits& s, int32_t sel, const std::vector<int32_t>& list);
// Disables (kind 0) or steals (kind 1) an enemy beside the infiltrator.
bool act_infiltrate(int32_t kind, int32_t x, int32_t y, int32_t sel,
                    const std::vector<int32_t>& list);
// mode_exit: sets s's finished unit down on a cell beside it.
bool act_exit_cell(int32_t x, int32_t y, typunits& s, int32_t sel);
// The top-left cell of the 2x2 site that a click at (x, y) asks for: the
// site always covers s's own cell.
std::pair<int32_t, int32_t> site_corner(const typunits& s, int32_t x, int32_t y);
// (x, y) lies in the 3x3 block round s, where a site click counts.
bool site_in_reach(const typunits& s, int32_t x, int32_t y);
// mode_site: queues the 2x2 site of place_type so that it covers s's cell;
// a click outside the 3x3 block round s is used up. A refused click says
// why on the status line.
bool act_place_site(int32_t x, int32_t y, typunits& s, int32_t sel);
// mode_line: queues place_type on every cell from s's cell to the clicked
// one in s's row or column; a line that queues nothing says why.
bool act_line_build(int32_t x, int32_t y, typunits& s, int32_t sel);
// mode_steal := 0, mode_disable := 0.
void clear_infiltrate_modes();
