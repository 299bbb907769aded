// The options page: language, screen size, full screen and the game settings.
#pragma once

void build_options_page();
