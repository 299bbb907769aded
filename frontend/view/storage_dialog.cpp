#include "frontend/view/storage_dialog.h"

void draw_storage_dialog(ptypspr /*ctx*/, int32_t /*x*/, int32_t /*y*/) {}
