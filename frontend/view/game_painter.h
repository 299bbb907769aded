// The in-game painter: each frame of play it runs the core tick, applies held
// scroll and zoom inputs, chooses the pointer, works out which layers must be
// redrawn and composes the map window, the frame panel and what lies above.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"

// Held scroll and zoom inputs, set by the keyboard and the pointer.
extern uint8_t key_scroll_right, key_scroll_left, key_scroll_up, key_scroll_down;
extern uint8_t edge_scroll_right, edge_scroll_left, edge_scroll_up, edge_scroll_down;
extern uint8_t key_zoom_in, key_zoom_out;
extern double view_zoom;      // the zoom the map window was last built for
extern uint8_t layers_ready;  // the unit-info layers may be drawn

void DrawGameState(ptypspr canvas, double time, double dt);
void UpdateRedrawFlags();
void ScrollZoomStep(double dt);
void ChoosePointer();
void DrawMapWindow(ptypspr canvas);
void DrawFramePanel(ptypspr canvas);
void DrawAttackPreview(ptypspr canvas, int32_t attacker);
// The map view's painters and steps into the front end's hook table.
void install_map_view_hooks();
