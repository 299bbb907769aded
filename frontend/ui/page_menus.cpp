/*
 * Defines the menu page builder, whose empty body adds no widgets.
 */
#include "frontend/ui/page_menus.h"

void build_menu_pages() {}
