/*
 * Empty handlers: pressing, recalling or storing changes no state here.
 */
#include "frontend/ui/mouse_down.h"

void MouseDown(uint32_t, int32_t, int32_t) {}
void recall_store_group(int32_t, bool) {}
void recall_store_view(int32_t, bool) {}
