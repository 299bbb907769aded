// The clans of a unit set: "clans.cfg" of the set named in game.rules,
// runtime folder first, then the add-on folder. Each "[Clan n]" line starts
// clan n (0 to 9); "Name", "Text"/"Text-Rus" and "Flags" fill it; every other
// key names a unit type and lists its bonus values ("+1 hits,+2 armor").
// Errors are logged under "LoadSav".
#pragma once

// Rebuilds sysrec's clan table; empty without the file (or for a set name
// that would leave the unit sets folder). A bonus number beyond 16 bits is
// refused (logged); with the set's unit types loaded, so are the bonuses
// that RefuseClanBonusesBeyondTypes refuses.
void LoadClans();
// Refuses (logs and sets to 0) each bonus value that would take its loaded
// unit type's value outside 0..unit_value_max, so that no unit of a clan
// starts with a value the game cannot hold.
void RefuseClanBonusesBeyondTypes();
