// Play as the last set-up leaves it, for the screen tests on the real
// start-up: every player sees every other in that player's own colour, the
// first player's turn, the widgets built for play.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/model/game_records.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/shared/page_state.h"

inline void start_play_seeing_all() {
  const int32_t n = pgame->player_count;
  for (int32_t i = 0; i < n; ++i) {
    plrtyp& p = pgame->players[static_cast<size_t>(i)];
    p.colour_indexes.assign(static_cast<size_t>(n + 1), static_cast<uint8_t>(160 + i));
    p.seen_colours.assign(static_cast<size_t>(n + 1), crgb{});
    for (int32_t j = 0; j < n; ++j) p.colour_indexes[static_cast<size_t>(j + 1)] = static_cast<uint8_t>(170 + j);
  }
  pgame->game_state = 1;
  pgame->current_player = 0;
  ResetGUI();
}
