// Maps and the map list. A map is described by a "map.cfg" (size and the
// files of its tiles, terrain classes, tile pictures and minimap) found in
// three forms in the maps folder: a ".kvmap" archive and a ".wrl" world file,
// each mounted by start-up as the folder name + "mnt" holding a "map.cfg",
// and a plain ".cfg" file. Map texts come from ".txt" files of the map's
// name. Rules of this module:
// - Both roots are listed: the runtime folder, then its add-on folder.
// - File names from a "map.cfg" must be plain names; one that would leave
//   the maps folder refuses the map (logged).
// - Errors are logged under "LoadSav" with the procedure's name.
#pragma once

#include <cstdint>
#include <string>

// Largest map side in cells: cell coordinates are 16-bit in the records.
constexpr int32_t map_side_max = 32767;

// Rebuilds sysrec's map list (names, folders, descriptions, texts and their
// zero-terminated copies) and the map count.
void GetMaps();
// Gives the listed maps their texts in the current language afresh, as
// GetMaps does; a language change calls it so that the map list follows.
void ReadMapTexts();
// Loads the named map (letter case ignored) into game: size, tile map and
// terrain classes, and the picture files into sysrec. False for an unknown
// name, a missing "map.cfg", a size missing or outside 1..map_side_max, a
// refused file name, or a missing or short tile or passage file; the game
// record may then hold the new width and height.
bool LoadMap(const std::string& name);
// text := the first "Text" (language "eng") or "Text-Rus" (language "rus")
// of the text file at path; unchanged when it has none.
void ReadMapText(std::string& text, const std::string& path);
