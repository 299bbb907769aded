// The widgets of every in-game dialog, the two buttons over the map and the
// turn handover page. The dialogs' pictures, lists and numbers are drawn by
// their painters; the handles below let painters and input move the widgets,
// change their ranges or show and hide them. A handle is null until the
// builder runs and again after free_gui; the fuel row of the transfer dialog
// and the diplomacy cells of absent players stay null.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/shared_records.h"
#include "frontend/ui/screen_helpers.h"
#include "frontend/ui/widgets.h"

// Texts and values the dialogs edit.
extern std::string rename_text;         // new name typed in the rename dialog
extern std::string rename_serial_text;  // the serial number as the rename dialog shows it
extern int32_t rename_serial;           // 0 .. 999
extern std::string build_amount_text;   // beside the build dialog's amount arrows
// Centres per research topic as the research dialog's arrows step them.
extern std::array<int32_t, 8> research_alloc;

constexpr int32_t transfer_rows = 4, transfer_fuel_row = 3;
constexpr int32_t report_tab_count = 5;

extern pbutton_type colors_button, allies_button;
// The colour and alliance buttons are painted and clickable only while the
// frame is shown.
void enable_map_buttons(bool frame_shown);
extern pscrollbox_type build_scrollbox1, build_scrollbox2, build_scrollbox3;
extern pbutton_type build_path_button;
extern pcheckbox_type build_reverse_check;
extern plabel_type build_reverse_label;
extern ptextbox_type build_textbox;
extern std::array<pscrollbox_type, transfer_rows> transfer_scrollbox;
extern std::array<pscrollarea_type, transfer_rows> transfer_scrollarea;
extern pscrollbox_type storage_scrollbox;
extern std::array<pscrollbox_type, 8> research_scrollboxes;
extern std::array<pbutton_type, report_tab_count> report_tabs;
extern pscrollbox_type report_scrollbox;
extern int32_t report_pos;  // first row of the reports lists
// [a][b]: in player a's grid, the row of player b.
extern std::array<std::array<pcheckbox_type, max_players>, max_players> diplo_checks;
extern std::array<std::array<plabel_type, max_players>, max_players> diplo_labels;
extern std::array<std::array<plabel_type, max_players>, max_players> diplo_status;
extern pinputbox_type pass_inputbox;

// Builds every in-game dialog's widgets for the game in force and stores
// their backgrounds in screen_bg. Throws when the core's records are absent.
void build_dialog_widgets();
