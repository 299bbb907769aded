/*
 * Holds the current frame menu; the program starts on fm_mainmenu.
 */
#include "frontend/platform/services/page_ids.h"

int32_t frame_menu_id = fm_mainmenu;
