// Every widget of every page and dialog exists at once; ResetGUI throws them
// away and builds the whole set again from the five builders, one per group
// of pages, so a page switch is only a change of state or id and a rebuild is
// how a language change reaches the screen.
#pragma once

// The state the rebuild resets or prepares is the shared room's.
#include "frontend/platform/shared/page_state.h"

// Resets the UI state and rebuilds every widget.
void ResetGUI();
// Frees and rebuilds every widget without touching the game.
void ResetGUIWidgets();
// Installs ResetGUI and the map choice's reset into the spine's hook table.
void install_page_building();
