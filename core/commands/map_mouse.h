// Map mouse actions: a click or a drag on the map in play, reaching the core
// as mouse_event with the release cell, the press cell and flag bits. It
// lands the player, carries out a pending mode, gives move and attack
// orders, selects units (one, cycling through a cell, group toggling, a
// box) or cancels a pending mode with the right button.
// Rules of this module:
// - Nothing happens outside play or when either cell is off the map.
// - Flags: mouse_left, mouse_right, mouse_shift (preview: move orders are
//   only shown, attacks planned without firing, no box selection),
//   mouse_ctrl (group: no orders; the click toggles group membership).
// - sel is the current player's selected unit on the map, or -1.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint8_t mouse_left = 1;
constexpr uint8_t mouse_right = 2;
constexpr uint8_t mouse_shift = 4;
constexpr uint8_t mouse_ctrl = 16;

// One button release at (x, y) pressed at (px, py).
void mouse_event(int32_t x, int32_t y, int32_t px, int32_t py, uint8_t flags);
// The units of the cell that are on the map and not shielded (flag-4
// copy), in cell order after sorting the cell; empty off the map.
void enum_units_in_cell(int32_t x, int32_t y, std::vector<int32_t>& list);
// A pending mode, a box selection or an order; true when the click was used.
bool mouse_event_action(int32_t sel, int32_t x, int32_t y, int32_t px, int32_t py, bool preview,
                        const std::vector<int32_t>& list);
// Selection by a click on the cell's units: cycling, the command menu,
// dropping a previewed order, group toggling.
void mouse_event_select(int32_t sel, int32_t x, int32_t y, bool preview, bool group,
                        const std::vector<int32_t>& list);
// The right button: cancels one pending mode, or opens the unit
// information, or selects a seen unit of the cell.
void mouse_event_right(int32_t sel, int32_t x, int32_t y, const std::vector<int32_t>& list);
