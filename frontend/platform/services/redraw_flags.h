// What must be repainted this frame. The frame bookkeeping, the in-game
// painter and nearly every user action set them; the painters clear them.
#pragma once

#include <cstdint>

// The widgets and the page background: this module owns the request. User
// actions and the frame bookkeeping ask for it, the painters clear it once
// they repainted.
void request_redraw();
void clear_redraw();
bool redraw_requested();
extern uint8_t bg_redraw;      // the page background
extern uint8_t menu_redraw;    // the page content
extern uint8_t map_dirty;      // the terrain canvas
extern uint8_t map_scrolled;   // the view moved
extern uint8_t units_dirty;    // the units layer changed
extern uint8_t units_redraw;   // the units layer is drawn again
extern uint8_t utinfo_dirty;   // the unit-info overlay
extern uint8_t minimap_dirty;  // the minimap
extern uint8_t frame_dirty;    // the game frame
