#include "frontend/view/shop_screen.h"

void draw_shop_screen(ptypspr /*ctx*/) {}
