/*
 * Defines the set-up builder, which returns without creating any widgets.
 */
#include "frontend/ui/page_setup.h"

void build_setup_pages() {}
