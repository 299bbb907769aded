// The two callbacks the main loop drives. FrameCallback draws one whole
// frame for the game state (bookkeeping, palette, the state's painter, the
// overlays) and presents it; long loads call it through frame_hook to show
// progress. EventCallback routes each program event to its input handler.
// An error that escapes a frame ends the program with exit code 1.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"

void FrameCallback(double time, double dt);
void EventCallback(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags);

// The frame's bookkeeping on canvas; true when the game state changed.
bool BeginFrame(ptypspr canvas, double time, double dt);
// The backdrop picture for the state, the frame menu and the loading flag.
int32_t ChooseBackdrop(int32_t game_state, int32_t menu_id, uint8_t loading);
