// The widgets of every in-game dialog, the two buttons over the map and the
// turn handover page. The dialogs' pictures, lists and numbers are drawn by
// their painters; the handles the painters and input move, re-range, show
// and hide are the shared room's (dialog_widgets.h).
#pragma once

#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/ui/pages/screen_helpers.h"

// The colour and alliance buttons are painted and clickable only while the
// frame is shown.
void enable_map_buttons(bool frame_shown);

// Builds every in-game dialog's widgets for the game in force and stores
// their backgrounds in screen_bg. Throws when the core's records are absent.
void build_dialog_widgets();
