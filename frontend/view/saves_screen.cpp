/*
 * Defines the saved-games painter with an empty body, so it draws nothing.
 */
#include "frontend/view/saves_screen.h"

void draw_saves_screen(ptypspr /*ctx*/) {}
