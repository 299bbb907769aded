// Paints the widgets of the current page onto the screen canvas, each list in
// creation order: check boxes, scroll boxes, scroll bars, input boxes, text
// boxes, labels, buttons (scroll areas are never drawn). A widget draws only
// when its value differs from what it last drew or it is marked dirty, and
// never erases: the page background is redrawn whenever all is invalidated.
#pragma once

#include "frontend/graphics/sprites.h"

void draw_gui(ptypspr canvas);
