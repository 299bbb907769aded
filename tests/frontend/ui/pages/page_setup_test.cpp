/*
 * Checks the pages for player set-up, clan selection, purchases and upgrades by pressing points,
 * turning the wheel and reading captions. The purchase page and the upgrade dialog are both page
 * 16, told apart by game state 3 and 1, and they share the widgets for the offer. The tables name
 * the variable behind each point, most of them in the staged shop record. That record and the
 * widget handles are filled or used only after build(), and show() picks the page that clicks and
 * wheel turns reach.
 */
#include "frontend/ui/pages/page_setup.h"

#include <algorithm>

#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/ui/widgets/widget_input.h"
#include "frontend/ui/page_probe.h"

namespace {

struct SetupPages : PageTest {
  void build() {
    clear_backgrounds();
    build_setup_pages();
  }
};

// Refers to the staged record itself, so the addresses in the tables are the ones the widgets must
// hold.
zm3dat& shop = stage_menus.zm3;

// The points that the purchase page and the upgrade dialog share.
struct Shared {
  // State and page are left out of these rows; the test adds page 16 and runs every row once in
  // state 1 and once in state 3.
  int32_t x, y;
  const char* kind;
  int32_t user;
  const void* var;
  const char* callback;
};
// The row arrows follow a pattern: row i has user number 41 + i and lies at y 296 + 18 * i. Row 4
// is thus 45 at 368, and row 8 is 49 at 440.
const Shared shared_cases[] = {
    {259, 266, "check", 0, &show_description, "none"},
    {288, 296, "arrow-", 41, &shop.row_value[0], "scrollbox_changed"},
    {307, 296, "arrow+", 41, &shop.row_value[0], "scrollbox_changed"},
    {288, 368, "arrow-", 45, &shop.row_value[4], "scrollbox_changed"},
    {307, 440, "arrow+", 49, &shop.row_value[8], "scrollbox_changed"},
    {480, 390, "arrow-", 33, &shop.type_page, "scrollbox_changed"},
    {500, 390, "arrow+", 33, &shop.type_page, "scrollbox_changed"},
    // Category boxes: air, buildings, sea, ground, armed only.
    {502, 410, "check", 35, &shop.show_air, "checkbox_changed"},
    {532, 410, "check", 35, &shop.show_buildings, "checkbox_changed"},
    {562, 410, "check", 35, &shop.show_sea, "checkbox_changed"},
    {592, 410, "check", 35, &shop.show_land, "checkbox_changed"},
    {622, 410, "check", 35, &shop.armed_only, "checkbox_changed"},
};

// Rows with an empty kind press where another page has a widget. For example, (364, 451) is a
// button on the purchase page but nothing in the upgrade dialog, whose own button is hit at y 442.
const point_case page_cases[] = {
    // Player set-up.
    {3, 4, 105, 60, "input", 3, &setup_name_text, "name_box_changed"},
    {3, 4, 105, 90, "input", 2, &setup_password_text, "name_box_changed"},
    {3, 4, 317, 357, "button", 1001, nullptr, "button_clicked"},
    {3, 4, 317, 382, "button", 1002, nullptr, "button_clicked"},
    {3, 4, 259, 266, "", 0, nullptr, ""},
    // Clan selection: its player name box takes no clicks.
    {3, 2, 429, 442, "button", 1001, nullptr, "button_clicked"},
    {3, 2, 19, 447, "button", 1002, nullptr, "button_clicked"},
    {3, 2, 220, 448, "", 0, nullptr, ""},
    {3, 2, 317, 357, "", 0, nullptr, ""},
    // Upgrade dialog: its own buttons; none of the purchase page's widgets.
    {1, 16, 364, 442, "button", 1002, nullptr, "button_clicked"},
    {1, 16, 454, 442, "button", 1001, nullptr, "button_clicked"},
    {1, 16, 364, 451, "", 0, nullptr, ""},
    {1, 16, 330, 246, "", 0, nullptr, ""},
    {1, 16, 434, 424, "", 0, nullptr, ""},
    {1, 16, 552, 442, "", 0, nullptr, ""},
    {1, 16, 552, 460, "", 0, nullptr, ""},
    // Purchase page.
    {3, 16, 364, 451, "button", 1002, nullptr, "button_clicked"},
    {3, 16, 454, 451, "button", 1001, nullptr, "button_clicked"},
    {3, 16, 330, 246, "arrow-", 33, &shop.buy_page, "scrollbox_changed"},
    {3, 16, 350, 246, "arrow+", 33, &shop.buy_page, "scrollbox_changed"},
    {3, 16, 434, 424, "arrow-", 34, &shop.cargo, "scrollbox_changed"},
    {3, 16, 417, 424, "arrow+", 34, &shop.cargo, "scrollbox_changed"},
    {3, 16, 80, 265, "", 0, nullptr, ""},
    // Nowhere else.
    {0, 16, 364, 451, "", 0, nullptr, ""},
    {2, 16, 259, 266, "", 0, nullptr, ""},
};

TEST_F(SetupPages, EveryPointReachesItsWidget) {
  build();
  for (const point_case& c : page_cases) check_point(c);
  for (const int32_t state : {1, 3})
    for (const Shared& c : shared_cases) check_point({state, 16, c.x, c.y, c.kind, c.user, c.var, c.callback});
}

TEST_F(SetupPages, BackgroundsAndHandles) {
  build();
  // State, page and background number. Every other pair among the 4 states and 17 pages must stay
  // without a background.
  const int32_t expected[][3] = {{3, 4, 45}, {3, 2, 19}, {1, 16, 58}, {3, 16, 8}};
  for (int32_t s = 0; s < 4; ++s)
    for (int32_t p = 0; p < 17; ++p) {
      int32_t want = screen_bg_none;
      for (const auto& e : expected)
        if (e[0] == s && e[1] == p) want = e[2];
      EXPECT_EQ(screen_bg[s][p], want) << s << "/" << p;
    }
  show(3, 16);
  for (int32_t i = 0; i < shop_rows; ++i)
    EXPECT_EQ(probe(288, 296 + 18 * i).at(0).widget, shop_scrollbox[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(probe(480, 390).at(0).widget, offer_scrollbox);
  EXPECT_EQ(probe(330, 246).at(0).widget, bought_scrollbox);
  EXPECT_EQ(probe(434, 424).at(0).widget, cargo_scrollbox);
  free_gui();
  EXPECT_TRUE(std::all_of(shop_scrollbox.begin(), shop_scrollbox.end(), [](auto* s) { return s == nullptr; }));
  EXPECT_EQ(offer_scrollbox, nullptr);
  EXPECT_EQ(bought_scrollbox, nullptr);
  EXPECT_EQ(cargo_scrollbox, nullptr);
}

TEST_F(SetupPages, BuyAndUpgradeAreATwoWayChoice) {
  // Buying starts switched on, so the first click has to set one flag and clear the other. The
  // second click then proves the same in the opposite direction.
  shop.buy_mode = 1;
  build();
  show(3, 16);
  click_page(552, 460);  // "fbuy-upgrade"
  EXPECT_EQ(shop.upgrade_mode, 1);
  EXPECT_EQ(shop.buy_mode, 0);
  click_page(552, 442);  // "fbuy-buy"
  EXPECT_EQ(shop.buy_mode, 1);
  EXPECT_EQ(shop.upgrade_mode, 0);
}

TEST_F(SetupPages, ListAreasScrollByTheWheelOnTheirPagesOnly) {
  build();
  show(3, 16);
  // mwheelint() takes window coordinates, so the page's corner is added to the point. One turn
  // moves the offer list by 8 and the purchase list by 5.
  EXPECT_TRUE(mwheelint(0, probe_ox + 550, probe_oy + 300, 1));  // the offer list
  EXPECT_EQ(shop.type_page, 8);
  EXPECT_TRUE(mwheelint(0, probe_ox + 400, probe_oy + 100, 1));  // the purchase list
  EXPECT_EQ(shop.buy_page, 5);
  EXPECT_TRUE(mwheelint(0, probe_ox + 400, probe_oy + 100, -1));
  EXPECT_EQ(shop.buy_page, 0);
  // The upgrade dialog has no purchase list, so the wheel is not taken there and buy_page stays
  // put. type_page still holds 8 from the purchase page, which is why one turn back brings it to
  // 0.
  show(1, 16);
  EXPECT_FALSE(mwheelint(0, probe_ox + 400, probe_oy + 100, 1));
  EXPECT_EQ(shop.buy_page, 0);
  EXPECT_TRUE(mwheelint(0, probe_ox + 550, probe_oy + 300, -1));
  EXPECT_EQ(shop.type_page, 0);
}

TEST_F(SetupPages, CaptionsAreLookedUpButTheSetupOkIsFixed) {
  // "OK" is in the table too: a look-up of it would show.
  bracket_keys({"OK", "cancel", "accept", "back", "done", "clan-nam", "clan-plr", "fupg-nam", "u-description",
                "fbuy-credit", "u-available"});
  build();
  // Collects the buttons of all the built pages, not only of one shown, so the order in which the
  // pages add them is checked as well.
  std::vector<std::string> captions;
  for (const auto* b : button_list) captions.push_back(b->caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"OK", "<cancel>", "<accept>", "<back>", "<cancel>", "<done>", "<back>",
                                                "<done>"}));
  EXPECT_EQ(labels_on(3, 2), (std::vector<std::string>{"320,13 <clan-nam>", "144,452 <clan-plr>"}));
  EXPECT_EQ(labels_on(1, 16), (std::vector<std::string>{"405,13 <fupg-nam>", "276,269 <u-description>",
                                                        "380,286 <fbuy-credit>", "514,56 <u-available>"}));
  // Looks the box up by the text it edits, then checks that it is marked as a password box.
  const auto password = std::find_if(inputbox_list.begin(), inputbox_list.end(),
                                     [](const inputbox_type* b) { return b->text == &setup_password_text; });
  ASSERT_NE(password, inputbox_list.end());
  EXPECT_TRUE((*password)->password);
}

TEST_F(SetupPages, RefusedWithoutTheCoreRecords) {
  // As with the other builder tests, a null record has to end in std::logic_error, here the one
  // for the menus.
  pmenus = nullptr;
  EXPECT_THROW(build_setup_pages(), std::logic_error);
}

}  // namespace
