#include "frontend/ui/page_newgame.h"

pscrollbox_type cur_player_scrollbox = nullptr;

void build_newgame_pages() {}
