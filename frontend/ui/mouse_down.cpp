#include "frontend/ui/mouse_down.h"

void recall_store_group(int32_t, bool) {}
void recall_store_view(int32_t, bool) {}
