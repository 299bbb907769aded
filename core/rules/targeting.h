// Targeting: whether a unit may attack a cell or a unit now, and the attack
// orders that make it aim at once or send it into weapon range first.
// Rules:
// - Only a unit able to fire now (state code 1015: weapon, shots, ammunition,
//   fuel, not doomed, not disabled) attacks; a unit already aiming takes no
//   new attack.
// - Owners are not compared: the caller decides whom a player may attack.
// - Every test is false for units that are not on the map.
#pragma once

#include <cstdint>

#include "core/model/unit_record.h"

// Turns the unit towards (x, y): its turret for a type with the turret
// switch (the body keeps its direction), else its body.
void FaceCell(int32_t unit, int32_t x, int32_t y);
// The unit is on the map, (x, y) is not its own cell and it can fire now.
bool CanAttackCell(int32_t unit, int32_t x, int32_t y);
// The cell lies within the unit's weapon range (a circle of its maximum range).
bool InWeaponRange(const typunits& u, int32_t x, int32_t y);
// Both on the map, the target is not doomed, the weapon reaches it (no
// rubble) and the unit can fire now.
bool CanAttackUnit(int32_t unit, int32_t target);
// Attacks cell (x, y): with fire and the cell in range the unit aims at
// once; otherwise a mobile unit gets a route into range with an attack
// order (paused when fire is clear, so the route is only shown). Closes the
// command menu. False when it cannot attack, already aims, or (a building,
// or no route) cannot get into range.
bool AttackCell(int32_t unit, int32_t x, int32_t y, bool fire);
// AttackCell on the target's cell moved by (dx, dy) when CanAttackUnit.
bool AttackUnit(int32_t unit, int32_t target, int32_t dx, int32_t dy, bool fire);
