// The new game page and the unit set page.
#pragma once

void build_newgame_pages();
