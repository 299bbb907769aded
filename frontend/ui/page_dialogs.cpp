/*
 * Defines the dialog builder with an empty body; it creates nothing.
 */
#include "frontend/ui/page_dialogs.h"

void build_dialog_widgets() {}
