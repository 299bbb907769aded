#include "frontend/ui/page_setup.h"

pscrollbox_type offer_scrollbox = nullptr, cargo_scrollbox = nullptr, bought_scrollbox = nullptr;
std::array<pscrollbox_type, 9> shop_scrollbox{};

void build_setup_pages() {}
