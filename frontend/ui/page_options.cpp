/*
 * Defines the options builder with nothing to do when called.
 */
#include "frontend/ui/page_options.h"

void build_options_page() {}
