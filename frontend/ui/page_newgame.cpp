#include "frontend/ui/page_newgame.h"

pinputbox_type gamename_inputbox = nullptr;

void build_newgame_pages() {}
