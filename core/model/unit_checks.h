// Checks on unit ids and unit-type indexes, record lookups, the unit-type
// flags and the composite property and state tests that every rule asks.
// Rules:
// - A unit id is valid when 0 <= id < the unit slot count (and the table's
//   length), its slot holds a record and the record's alive byte is set.
// - Type flag n is bit n of the type's 32-bit flag word for 0 <= n <= 31;
//   any other flag number tests false. Codes from 1000 up are composite
//   tests; an unknown code tests false.
// - A unit whose type index names no type has no flags.
// - "Own" means owned by the game's current player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/db_records.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_record.h"

// Movement classes of units and types.
constexpr uint8_t move_land = 0;
constexpr uint8_t move_land_coast = 1;
constexpr uint8_t move_amphibious = 2;
constexpr uint8_t move_water_coast = 3;
constexpr uint8_t move_water = 4;
constexpr uint8_t move_air = 5;

// Drawing and stacking layers run 0..unit_layer_max.
constexpr uint8_t unit_layer_max = 6;

// 0 <= t < the length of the unit-type table.
bool TypeExists(int32_t t);
// The slot holds a live record (stored units included).
bool UnitExists(int32_t id);
// UnitExists and not stored inside another unit.
bool UnitOnMap(int32_t id);
// UnitExists and owned by the current player.
bool UnitIsOwn(int32_t id);
// The first type index whose internal name equals name exactly; -1 when none.
int32_t FindUnitType(std::string_view name);

// The live record of a unit id, or null when UnitExists is false.
typunits* UnitRecord(int32_t id);
// The type record of index t, or null when TypeExists is false.
typunitsdb* TypeRecord(int32_t t);
// The type record of a unit, or null when its type index names none.
typunitsdb* UnitTypeOf(const typunits& u);
// The live record of a unit standing on the map, or null (UnitOnMap false).
inline typunits* OnMapRecord(int32_t id) { return UnitOnMap(id) ? UnitRecord(id) : nullptr; }

// Flag n or composite code n of a unit type; false for a null record.
bool TestPropUnb(const typunitsdb* type, int32_t n);
// State code n of a unit; other codes go to TestPropUnb on its type.
// False for a null record.
bool TestProp(const typunits* unit, int32_t n);
// The unit's type is a structure (flag 0); the unit is an aircraft.
inline bool UnitIsStructure(const typunits& u) { return TestProp(&u, flag_structure); }
inline bool UnitIsAir(const typunits& u) { return u.movement_class == move_air; }

// The two rubble types: one cell and 2x2.
constexpr std::string_view small_rubble_type = "smlrubble";
constexpr std::string_view big_rubble_type = "bigrubble";
inline bool IsRubbleName(std::string_view name) { return name == small_rubble_type || name == big_rubble_type; }
inline bool UnitIsRubble(const typunits& u) { return IsRubbleName(kv_view(u.type_name)); }

// True when a unit set may hold the type: its layer lies in 0..unit_layer_max
// (the cell lists order units by layer and keep no others).
bool CheckUnitType(const typunitsdb& type);

// The unit's own name, or else its type's display name, then a blank and its
// serial number in decimal. Empty on an error.
std::string UnitName(const typunits& unit);
