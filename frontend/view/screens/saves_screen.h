// The saved-games screen, outside play and as the in-game dialog: ten saves
// of the list in two columns of five, and a panel with the settings of the
// save under the pointer. The rows shown are the entries PrepareScreen put
// into save_page_entries.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/graphics/sprites.h"

struct savetyp;

// Paints at the page corner; a failure skips the rest of this frame's
// painting silently.
void draw_saves_screen(ptypspr ctx);
// A save time (seconds since 1970 UTC) in local standard time as "dd/mm"
// and "hh:nn".
std::string save_date_text(uint32_t t);
std::string save_clock_text(uint32_t t);
// The file name as a row shows it: translated, without ".kvs", an
// automatic save under the translated "autosave-" prefix.
std::string shown_save_name(const savetyp& e);
