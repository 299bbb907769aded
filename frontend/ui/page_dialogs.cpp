#include "frontend/ui/page_dialogs.h"

std::string save_name_text;
std::string rename_text, rename_serial_text;
int32_t rename_serial = 0;
pscrollbox_type build_scrollbox1 = nullptr, build_scrollbox2 = nullptr;
std::array<pscrollbox_type, 8> research_scrollboxes{};
pscrollbox_type report_scrollbox = nullptr;
std::array<pbutton_type, 5> report_tabs{};

void build_dialog_widgets() {}
