#pragma once

// What the widget room installs of itself: the ui hooks the services answer,
// and its widgets, input handlers, page builders, screen helpers and button
// actions in the front end's hook table. The spine's module initialisation
// calls it before it adds the display's, the asset start-up's and the map
// view's procedures; the widget tests call it alone.
void install_ui_room_hooks();
