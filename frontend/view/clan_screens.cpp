#include "frontend/view/clan_screens.h"

void draw_clansel_menu(ptypspr /*ctx*/, int32_t /*x0*/, int32_t /*y0*/) {}
void draw_claninfo(ptypspr /*ctx*/) {}
