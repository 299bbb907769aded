// The main menu, the map list and the saved-games page.
#pragma once

void build_menu_pages();
