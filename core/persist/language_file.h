// The core's language table: key and text pairs from the language file
// "<language folder>/<language>.lng" (runtime folder first, then the add-on
// folder), read with blanks kept and sorted by key, byte by byte, for the
// binary search of Translate. Errors are logged under "LoadSav".
#pragma once

#include <cstdint>

// Loads the table for sysrec's language setting and sets the language flags.
// Without the file (or for a language name that would leave the language
// folder) logs why and keeps the old table and flags.
void Loadlang();
// Sorts the entries lo..hi of the table by key (a quicksort); equal keys end
// up next to each other.
void SortLang(int32_t lo, int32_t hi);
