// The turn handover screen with its player table, and the casualty counts
// the table and the reports share.
#pragma once

#include <cstdint>

#include "core/model/db_records.h"
#include "frontend/graphics/sprites.h"

// The handover panel of game state 2.
void draw_etmnu(ptypspr ctx);
// The player table in the rectangle (x, y, w, h).
void draw_plr_list(ptypspr ctx, int32_t x, int32_t y, int32_t w, int32_t h);
// The number of the player's lost units and their summed cost.
void player_casualties(int32_t player, int32_t& count, int32_t& cost);
// Whether losses of this type count; with filtered also whether the type
// passes the reports dialog's filter.
bool counts_as_casualty(const typunitsdb& type, bool filtered);
