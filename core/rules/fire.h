// Fire, hits and damage: the tick step that carries out shots, reaction fire
// at units that act in an enemy's sight, and the damage of one impact.
// Rules:
// - A shot runs in three phases over several frames: 0 reveal, 1 firing
//   time (the type's fire time, counted from the first frame that shows
//   the shot: every shot is drawn firing for one frame at least), 2 impact. One call of DoFire advances one
//   shot by one phase: that of the aiming unit with the lowest id; units
//   before it in id order are checked as targets of reaction fire.
// - An impact hits the first attackable unit of a cell only (own units in
//   an area are hit too); cells off the map are skipped.
// - Hits fall by the damage above the target's maximum armor, at least 1.
#pragma once

#include <cstdint>

// Fuel (tenths) a unit needs to finish a shot while both fuel rules are on.
constexpr int32_t fire_fuel_need = 5;
// Share of the damage that the edge of an area keeps at least.
constexpr double area_falloff_cap = 0.85;

// Tick step: reaction fire decisions, then one phase of the lowest aiming
// unit's shot.
void DoFire();
// Lets the first able unit of player p open fire at unit u; true when one
// does. False for u off the map, p the player to move or not hostile.
bool DoAFire(int32_t u, int32_t p);
// One impact of attacker's shot on cell (x, y) with damage; main marks the
// shot's own cell (it spends ammunition and shots). Nothing off the map,
// for damage 0 or for an attacker off the map.
void HitCell(int32_t x, int32_t y, int32_t attacker, int32_t damage, bool main);
// The damage of an area r shot of attack a at offset (dx, dy) from the
// impact; a at (0, 0), 0 outside the area.
int32_t AreaDamage(int32_t dx, int32_t dy, int32_t r, int32_t a);
// damage halved (toward zero) for a submerged sea target hit by projectile
// kind 8; otherwise unchanged.
int32_t HalfDamage(int32_t attacker, int32_t target, int32_t damage);
