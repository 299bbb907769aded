// The fixed part of the game frame, drawn only when the screen is repainted
// (redraw_flag): the backdrop behind menus and set-up screens, the eight
// border pieces, the toggle buttons with their captions, the zoom knob, the
// Lock, Center, File, Report and End-turn buttons and the titles shown while
// a game loads; and three boxes the live part draws every frame: clan,
// credits and player.
// Geometry comes from the layout's anchored elements (int_elems), pictures
// from the asset stores; a missing picture draws nothing and is never tiled.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/graphics/sprites.h"

// The clan display names: entry 0 empty, entry c + 1 for clan c.
constexpr int32_t clan_name_count = 9;
extern const std::array<const char*, clan_name_count> clan_display_names;
// The clan table entry of clan c (0..7); 0, the empty entry, otherwise.
int32_t clan_entry(int32_t clan);

// An element's anchored screen rectangle.
struct elem_rect {
  int32_t x = 0, y = 0, w = 0, h = 0;
};
elem_rect elem_box(int32_t element);

struct plrtyp;
// The current player's record; null when the game names none.
const plrtyp* frame_player();
// LangStr("endturn") on the End-turn box, shifted and restyled while the
// box is held down (busy).
void draw_end_turn_caption(ptypspr ctx);

// Draws only when redraw_flag is set, which it clears; fps is show_fps.
// A failure ends the program.
void Draw_Framebase(ptypspr ctx, uint8_t fps);
// The current player's clan logo on a panel and the clan's name in Unit_view_box.
void draw_clan_box(ptypspr ctx);
// The game name and the current player's credits in Stats_box.
void draw_credits_box(ptypspr ctx);
// The current player's name (translated when it is a language key) and
// colour swatch in Player_num_box.
void draw_player_box(ptypspr ctx);
