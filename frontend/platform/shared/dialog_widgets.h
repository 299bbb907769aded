// The widgets of the in-game dialogs and the purchase screen that their
// painters adjust (ranges, shown or hidden, enabled) and their handlers read,
// and the texts and values those dialogs edit. A handle is null until the
// builder runs (page_dialogs.h, page_setup.h) and again after free_gui; the
// fuel row of the transfer dialog and the diplomacy cells of absent players
// stay null.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/shared_records.h"
#include "frontend/platform/shared/widgets.h"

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

// The step arrows of the nine upgrade rows, the offer list's arrows, the
// purchase list's arrows and the cargo arrows; the screen preparation sets
// their ranges and which rows are enabled.
extern std::array<pscrollbox_type, shop_rows> shop_scrollbox;
extern pscrollbox_type offer_scrollbox, bought_scrollbox, cargo_scrollbox;
