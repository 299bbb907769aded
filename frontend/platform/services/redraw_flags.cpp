/*
 * Holds the repaint flags, clear at start. redraw_flag is private and reached through the three
 * functions; the others are set directly.
 */
#include "frontend/platform/services/redraw_flags.h"

uint8_t bg_redraw = 0;
uint8_t menu_redraw = 0;
uint8_t map_dirty = 0;
uint8_t map_scrolled = 0;
uint8_t units_dirty = 0;
uint8_t units_redraw = 0;
uint8_t utinfo_dirty = 0;
uint8_t minimap_dirty = 0;
uint8_t frame_dirty = 0;

namespace {

bool redraw_flag = false;

}  // namespace

void request_redraw() { redraw_flag = true; }
void clear_redraw() { redraw_flag = false; }
bool redraw_requested() { return redraw_flag; }
