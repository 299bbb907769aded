// The interface layout of the chosen theme, "basis.rc" in
// "/kvrruntime/" + Int folder + "/" + theme + "/": the game field's margins,
// "Transparent" and the 32 frame elements (frontend/graphics/game_field.h),
// each in one of two forms, "Name=x y top left sx sy" or "Name-x=..." keys.
// A missing theme falls back to "default"; without that the program halts.
#pragma once

#include <string>

#include "foundation/text/kv_parser.h"
#include "frontend/graphics/game_field.h"

// The elements' names in basis.rc, by index.
extern const char* const int_elem_names[int_elem_count];

// Loads the layout of grpcfg.Interface; a missing (or refused) theme is
// reported and the setting becomes "default".
void LoadInt();
// Fills element from lines: a valid one-line form of name ends the scan;
// keys name-x, -y, -sx, -sy, -top, -left before it set their fields.
void LoadIntElement(const std::string& name, int_elem_rec& element, const preca& lines);
// The game field from the margins and the screen, its canvases, then the
// widgets. Margins that leave no field are reported and nothing is allocated.
void InitInt();
