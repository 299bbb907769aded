#include "frontend/graphics/render_tables.h"

#include "frontend/graphics/zoom_tables.h"

void InitRenderTables() { BuildZoomTables(1.0); }
