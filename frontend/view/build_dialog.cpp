#include "frontend/view/build_dialog.h"

void draw_build_dialog(ptypspr /*ctx*/, int32_t /*x*/, int32_t /*y*/) {}
