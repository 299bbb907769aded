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

// Turns the unit towards (x, y): its turret for a type with the turret
// switch (the body keeps its direction), else its body.
void FaceCell(int32_t unit, int32_t x, int32_t y);
// The unit is on the map, (x, y) is not its own cell and it can fire now.
bool CanAttackCell(int32_t unit, int32_t x, int32_t y);
// Both on the map, the target is not doomed, the weapon reaches it (no
// rubble) and the unit can fire now.
bool CanAttackUnit(int32_t unit, int32_t target);
