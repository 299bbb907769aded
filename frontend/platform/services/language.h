// The front end's own language table: every word it shows is a key looked up
// here, and a key without a translation shows itself. Loaded from
// "/kvrruntime/" + Lingvo folder + "/" + language + ".lng" at start-up and on
// a language switch; the core keeps a table of its own from the same file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/db_records.h"

// Entries are the core's langtyp: key and text, each cut to 64 bytes.
// Sorted by key in byte order; replaced whole by every load of a file.
extern std::vector<langtyp> lang_table;

// Loads and sorts the table of the language setting. A missing file, or a
// language or folder name that would leave its folder, keeps the old table.
void VKE_Loadlang();
// The translation of key, or key itself when the table has none.
std::string LangStr(const std::string& key);
// Sorts the entries lo..hi in place (a quicksort on the middle entry).
void SortLangTable(int32_t lo, int32_t hi);
