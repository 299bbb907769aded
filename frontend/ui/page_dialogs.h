// The widgets of every in-game dialog, the two buttons over the map and the turn handover page.
#pragma once

void build_dialog_widgets();
