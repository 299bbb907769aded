// Start-up of the drawing tables, once when the graphics room initialises.
#pragma once

// Sets the zoom tables to the identity.
void InitRenderTables();
