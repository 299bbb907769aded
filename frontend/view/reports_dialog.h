// The reports dialog: own and enemy units, casualties and the message log.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

void draw_reports(ptypspr ctx, int32_t ox, int32_t oy);
void draw_report_units(ptypspr ctx, int32_t ox, int32_t oy, bool enemy);
void draw_report_casualties(ptypspr ctx, int32_t ox, int32_t oy);
void draw_report_log(ptypspr ctx, int32_t ox, int32_t oy);
