// The widgets of every in-game dialog, the two buttons over the map and the turn handover page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/ui/widgets.h"

extern std::string save_name_text;  // the save name typed in the game menu
extern std::string rename_text, rename_serial_text;
extern int32_t rename_serial;  // 0..999
extern pscrollbox_type build_scrollbox1, build_scrollbox2;  // type list, queue
extern std::array<pscrollbox_type, 8> research_scrollboxes;
extern pscrollbox_type report_scrollbox;
extern std::array<pbutton_type, 5> report_tabs;

void build_dialog_widgets();
