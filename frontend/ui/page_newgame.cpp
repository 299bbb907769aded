/*
 * Defines the new game builder; calling it has no effect.
 */
#include "frontend/ui/page_newgame.h"

void build_newgame_pages() {}
