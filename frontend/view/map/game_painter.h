// The in-game painter: each frame of play it runs the core tick, applies held
// scroll and zoom inputs, chooses the pointer, works out which layers must be
// redrawn and composes the map window, the frame panel and what lies above.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/input_state.h"

extern uint8_t layers_ready;  // the unit-info layers may be drawn

void DrawGameState(ptypspr canvas, double time, double dt);
void UpdateRedrawFlags();
void ScrollZoomStep(double dt);
void ChoosePointer();
void DrawMapWindow(ptypspr canvas);
// The fixed and live frame, then the selected unit's panel in Stats_box.
void DrawFramePanel(ptypspr canvas);
// With the frame hidden: the selected unit's panel in a small box beside it
// while its command menu is open.
void DrawFloatingStats(ptypspr canvas);
void DrawAttackPreview(ptypspr canvas, int32_t attacker);
// While the transfer dialog is open, the limits the core worked out for its
// first three rows become the ranges of their arrows and wheel areas.
void SyncTransferWidgets();
// The map view's painters and steps into the front end's hook table.
void install_map_view_hooks();
