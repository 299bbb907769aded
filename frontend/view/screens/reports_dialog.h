// The reports dialog: own and enemy units, casualties and the message log.
// Lists show eight rows a page from report_pos; painting grows report_last,
// which bounds the paging. Indexes read from a saved game (unit types,
// owners, players, research topics) are checked before use: a row whose
// index names nothing shows without that part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/sprites.h"

void draw_reports(ptypspr ctx, int32_t ox, int32_t oy);
void draw_report_units(ptypspr ctx, int32_t ox, int32_t oy, bool enemy);
void draw_report_casualties(ptypspr ctx, int32_t ox, int32_t oy);
void draw_report_log(ptypspr ctx, int32_t ox, int32_t oy);
// The unit belongs in the own list (enemy false) or the enemy list and
// passes the dialog's filter; false for an id that names no live unit.
bool report_unit_match(int32_t unit, bool enemy);
// The ids of a list in report order: unit types in table order, within a
// type by id.
std::vector<int32_t> report_units(bool enemy);
// Status parts joined as "a, b, c  ": a comma after every part but the last,
// which gets a blank; each part then a blank. The parts stay as they are.
std::string join_status(const std::vector<std::string>& parts);
