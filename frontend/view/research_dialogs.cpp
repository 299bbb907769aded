#include "frontend/view/research_dialogs.h"

void draw_research_dialog(ptypspr /*ctx*/, int32_t /*x*/, int32_t /*y*/) {}
void draw_allocation_dialog(ptypspr /*ctx*/, int32_t /*x*/, int32_t /*y*/) {}
