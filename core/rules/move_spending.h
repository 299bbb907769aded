// What a step costs a unit: movement points, fuel and, through the speed
// left, the shots it may still fire this turn.
// Rules:
// - Speed and fuel count tenths. The cost is subtracted in single precision
//   and rounded half to even; every result is clamped to 0..32767 before it
//   is stored, so no cost can wrap a 16-bit value.
// - Fuel is spent only under the fuel rule and by units with a tank.
// - With the realtime debug switch on, moving spends nothing.
#pragma once

#include <cstdint>

// Spends cost tenths of movement (and fuel) of a unit on the map and
// recomputes its shots; nothing for a unit not on the map.
void SpendMoves(int32_t unit, float cost);
