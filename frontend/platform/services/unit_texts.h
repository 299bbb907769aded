// What painters and input handlers ask about units: property tests through
// the core, the texts that name a unit and its upgrade mark, and the colours
// under which the current player sees each player. Everything reads the core
// records through pgame and psysrec; an id, type or player that names nothing
// gives the neutral answer (false, empty text, the neutral colour).
#pragma once

#include <cstdint>
#include <string>

struct typunits;
struct typunitsdb;

constexpr int player_color_map_count = 22;
constexpr int neutral_color_map = 21;
// Colour remap tables of 256 bytes: one per player slot 0..19 at 256 x player,
// the neutral one at 256 x neutral_color_map. The game start and the colour
// screen fill them.
extern uint8_t player_color_maps[player_color_map_count * 256];
// The colours of the unit-info overlays (speed, scan and attack ranges),
// set with the colour maps at the game start.
extern uint8_t ut_col_speed, ut_col_scan, ut_col_scan2;
extern uint8_t ut_col_attack0, ut_col_attack1, ut_col_attack2, ut_col_attack3;

// Cells across the unit's box: 2 for a 2x2 unit or site, else 1.
int32_t unit_cells(const typunits& u);
// The first unit type whose db name equals name, both trimmed; -1 none.
int32_t VKE_FindUnitType(const std::string& name);

// The unit's property or state code (the core's unit property test).
bool TestUnitProp(const typunits& unit, int32_t property);
// The type flag of the first unit type whose sort key equals type's.
bool TestTypeProp(const typunitsdb& type, int32_t property);
// "Mk " + the Roman numeral of version + 1 + " ".
std::string UnitMarkText(int32_t unit);
std::string UnitDisplayNameById(int32_t unit);
// The unit's own name, or its type's display name; a blank; its serial.
std::string UnitDisplayName(const typunits& unit);
// The current player's newer mark of the unit's type; empty for other units.
std::string UnitUpgradeText(int32_t unit, bool line_break);
// "( Mk N )" of the current player's version of type, "&" first with
// line_break; empty when that version equals version.
std::string UpgradeText(int32_t type, int32_t version, bool line_break);
// The current player's own mark colour.
uint8_t OwnColorIndex();
// The colour under which the current player sees player; 4 for no player.
uint8_t PlayerColorIndex(int32_t player);
// The remap table of player; the neutral table for no player.
const uint8_t* PlayerColorTable(int32_t player);
