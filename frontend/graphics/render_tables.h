// Start-up of the drawing tables, once when the graphics room initialises.
#pragma once

// Builds the glyph remap and sets the zoom tables to the identity.
void InitRenderTables();
