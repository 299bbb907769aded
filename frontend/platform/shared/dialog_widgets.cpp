/*
 * Stores the dialogs' widget handles and the values they edit, shared by builders, painters and
 * handlers. There is no logic here: every handle starts null, the arrays through their empty
 * braces.
 */
#include "frontend/platform/shared/dialog_widgets.h"

int32_t report_pos = 0;
std::string rename_text;
std::string rename_serial_text;
int32_t rename_serial = 0;
std::string build_amount_text;
std::array<int32_t, 8> research_alloc{};

pbutton_type colors_button = nullptr, allies_button = nullptr;
pscrollbox_type build_scrollbox1 = nullptr, build_scrollbox2 = nullptr, build_scrollbox3 = nullptr;
pbutton_type build_path_button = nullptr;
pcheckbox_type build_reverse_check = nullptr;
plabel_type build_reverse_label = nullptr;
ptextbox_type build_textbox = nullptr;
// Entry transfer_fuel_row stays null even after the builder has run, so a loop over the rows must
// test each handle.
std::array<pscrollbox_type, transfer_rows> transfer_scrollbox{};
std::array<pscrollarea_type, transfer_rows> transfer_scrollarea{};
pscrollbox_type storage_scrollbox = nullptr;
std::array<pscrollbox_type, 8> research_scrollboxes{};
std::array<pbutton_type, report_tab_count> report_tabs{};
pscrollbox_type report_scrollbox = nullptr;
// The cells of absent players stay null in all three grids; test a handle before using it.
std::array<std::array<pcheckbox_type, max_players>, max_players> diplo_checks{};
std::array<std::array<plabel_type, max_players>, max_players> diplo_labels{};
std::array<std::array<plabel_type, max_players>, max_players> diplo_status{};
pinputbox_type pass_inputbox = nullptr;

std::array<pscrollbox_type, shop_rows> shop_scrollbox{};
pscrollbox_type offer_scrollbox = nullptr, bought_scrollbox = nullptr, cargo_scrollbox = nullptr;
