// The live part of the game frame, repainted every frame over the fixed
// part: End-turn caption, turn number, player box, the selected unit's
// picture and name (or the palette's type, or clan and credits), the
// minimap with the visible area, the cell and the unit under the pointer,
// the stored selections and views, and the placement ghosts on the map.
// The loading box a game start or load shows is drawn here too.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

// Nothing while a game loads. mouse_x, mouse_y: the pointer on the screen.
// A failure ends the program.
void Draw_Framedyn(ptypspr ctx, int32_t mouse_x, int32_t mouse_y);
// The 350 x 80 box centred on the screen: title, the six lines and the bar
// of loading_progress (held to 0..1).
void draw_loading_box(ptypspr ctx);
// Frame of a video at time t seconds; 0 for a video without speed.
int32_t video_frame(int32_t frame_count, int32_t speed, double t);
