/*
 * Prepares the glyph remap, then the zoom tables at factor 1.0.
 */
#include "frontend/graphics/render_tables.h"

#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/zoom_tables.h"

void InitRenderTables() {
  build_glyph_remap();
  BuildZoomTables(1.0);
}
