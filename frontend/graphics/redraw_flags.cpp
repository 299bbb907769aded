/*
 * Defines the shared redraw and dirty flags, each a byte starting at zero.
 */
#include "frontend/graphics/redraw_flags.h"

uint8_t redraw_flag = 0;
uint8_t bg_redraw = 0;
uint8_t menu_redraw = 0;
uint8_t map_dirty = 0;
uint8_t map_scrolled = 0;
uint8_t units_dirty = 0;
uint8_t units_redraw = 0;
uint8_t utinfo_dirty = 0;
uint8_t minimap_dirty = 0;
uint8_t frame_dirty = 0;
