// Each player's message log: the events shown in his reports (kinds 1..14).
// Rules:
// - An entry holds the player, the kind and twelve values: for up to two
//   units their cell, type index and owner, then two values for the first
//   unit and -1, -1 for the second; unused values are -1.
// - A player index outside the game gets no entry.
#pragma once

#include <array>
#include <cstdint>

// Message kinds.
constexpr uint8_t msg_turn_begins = 1;
constexpr uint8_t msg_unit_built = 2;
constexpr uint8_t msg_research = 3;
constexpr uint8_t msg_lacks_resource = 4;
constexpr uint8_t msg_attacked = 5;
constexpr uint8_t msg_disabled = 6;
constexpr uint8_t msg_stolen = 7;
constexpr uint8_t msg_now_seen = 8;
constexpr uint8_t msg_lost_from_sight = 9;
constexpr uint8_t msg_seen_moved = 10;
constexpr uint8_t msg_aircraft_crashed = 11;
constexpr uint8_t msg_player_lost = 12;
constexpr uint8_t msg_unit_destroyed = 13;
// A producer switched off because nothing used what it makes (value 1 =
// that resource).
constexpr uint8_t msg_output_unused = 14;

// Appends an entry with the twelve values in order to the player's log.
void AddLogMsg(int32_t player, uint8_t kind, const std::array<int16_t, 12>& values);
// An entry about unit a (x, y, type index, owner, value1, value2) and unit b
// (x, y, type index, owner, -1, -1), or six -1 when b names no live unit.
// Nothing when a names no live unit.
void AddUnitLogMsg(int32_t player, uint8_t kind, int32_t a, int32_t b, int32_t value1,
                   int32_t value2);
// An entry in the current player's log at his landing cell: x, y, -1, -1,
// -1, value, then six -1.
void AddPlayerLogMsg(uint8_t kind, int32_t value);
