// The purchase screen and the upgrade dialog on the default data set's unit
// types: credits and cargo bars, the purchase list, the offer list with its
// prices and the upgrade prices with the arrows they allow.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/view/dataset_scene.h"
#include "frontend/view/screens/page_dispatch.h"
#include "frontend/view/screens/shop_screen.h"

namespace {

// The colour each of these text styles leaves on the screen. Tests tell styles apart by pixel
// colour, so a text drawn in the wrong style is not found.
constexpr uint8_t style0 = 162, style2 = 1, style4 = 163, style6 = 4;
// Each part has a colour of its own, so box_of can find it by colour alone.
constexpr uint8_t gold = 210, icon_colour = 120, picture_colour = 121, bracket = 255;
constexpr uint8_t bar_colour = 140;  // frame f of the bar strip: 140 + f

// Unit graphics for tank, scout and truck: a 4 x 4 icon and a 6 x 6 large
// picture; player 0's colour table keeps every colour.
struct ShopScreen : DataSetScene {
  // Copies of the shared globals, taken when the fixture is constructed and so before SetUp
  // overwrites them; TearDown puts them back.
  std::vector<uint8_t> saved_colours{player_color_maps, player_color_maps + 256};
  crgb saved_gold = game_palette[gold];
  uint8_t saved_description = show_description;
  std::array<scrollbox_type, shop_rows> boxes{};
  int32_t tank = -1, scout = -1, truck = -1;
  void SetUp() override {
    DataSetScene::SetUp();
    clear_eunitsdb();
    // An identity table: a sprite pixel stored as 120 reaches the screen as 120.
    for (int32_t i = 0; i < 256; ++i) player_color_maps[i] = static_cast<uint8_t>(i);
    game_palette[gold] = crgb{0, 168, 252};
    tank = type_index("tank"), scout = type_index("scout"), truck = type_index("truck");
    for (const char* name : {"tank", "scout", "truck"}) add_graphics(name);
    // Drawing writes arrow limits through these pointers into the fixture's own boxes, so TearDown
    // must null them before the boxes are destroyed.
    for (size_t i = 0; i < shop_rows; ++i) shop_scrollbox[i] = &boxes[i];
    // Frames of 8 x 120 are taller than the 115 rows of a full bar. The credits bar shows in
    // colour 142 (frame 2), the cargo bar in 140 (frame 0).
    strip(11, 3, 8, 120, bar_colour);
    for (auto& row : screen_bg)
      for (int32_t& bg : row) bg = screen_bg_none;
    plrtyp& p = game.players[0];
    p.credits = 300;
    p.start_credits = 600;
    // One entry per unit type, because tests index upgrades with a type number.
    p.upgrades.assign(sysrec.unit_type_table.size(), typunupd{});
    menus.zm3.saved_credits = 600;
    // Kind -1 marks an unused upgrade row, so no upgrade price shows until a test fills rows in.
    menus.zm3.row_kind.fill(-1);
    menus.zm3.types = {tank, scout, truck};
    set_page(3, fm_shop);
  }
  void TearDown() override {
    clear_eunitsdb();
    shop_scrollbox.fill(nullptr);
    std::memcpy(player_color_maps, saved_colours.data(), 256);
    game_palette[gold] = saved_gold;
    show_description = saved_description;
    frame_menu_id = fm_mainmenu;
    DataSetScene::TearDown();
  }
  void add_graphics(const std::string& name) {
    auto* g = new typeunitsdb;
    g->gfx_name = name;
    g->gfx_title = name == "tank" ? "Tank" : name == "scout" ? "Scout" : "Truck";
    // One pass makes the icon set (16 pixels of 120), the other the large picture (36 pixels of
    // 121). Both tuples must have the same type, or the braced list cannot be deduced.
    for (auto [set, size, colour] : {std::tuple{&g->icons, 4, icon_colour}, std::tuple{&g->pic_f, 6, picture_colour}}) {
      typspr f;
      f.pixels = sprite_pixels_new(size, size);
      std::memset(f.pixels, colour, static_cast<size_t>(size * size));
      f.width = f.height = size, f.loaded = 1;
      set->frames.push_back(f);
      set->count = 1, set->loaded = 1;
    }
    eunitsdb.push_back(g);
  }
  void set_page(int32_t state, int32_t id) {
    // State 1 takes its id from the dialog field, the other states from the frame menu, so the
    // state decides which of the two is written.
    game.game_state = state;
    if (state == 1) menus.dialog_id = static_cast<uint8_t>(id);
    else frame_menu_id = id;
    origin();
    bg_redraw = 1;
  }
  // Appends to player 0's list without checking that the type exists, which lets tests put in an
  // unknown name. The caller must stay within the list's fixed room.
  void buy(const std::string& name, int16_t cargo) {
    plrtyp& p = game.players[0];
    kv_assign(p.purchase_list[static_cast<size_t>(p.purchase_count)].unit_type_name, name);
    // The count goes up here and not in the line before, so name and cargo land in the same slot.
    p.purchase_list[static_cast<size_t>(p.purchase_count++)].cargo = cargo;
  }
  const typunitsdb& type(int32_t t) const { return sysrec.unit_type_table[static_cast<size_t>(t)]; }
  // A word-wrapped line with its top-left at (x, y): one pixel per byte,
  // a blank moving the pen four pixels.
  bool wrapped_line_at(int32_t x, int32_t y, const std::string& text, uint8_t colour) const {
    // last is where the final byte starts, hence the right edge. For "a b" the bytes stand at 0, 1
    // and 5, giving a box 6 wide with 3 pixels; the blank counts as one.
    int32_t last = 0, pen = 0;
    for (char ch : text) last = pen, pen += ch == ' ' ? 4 : 1;
    const box_rec want{x, y, x + last, y, static_cast<int32_t>(text.size())};
    // The window reaches to x + 90, so further ink of this colour to the right of the text makes
    // the comparison fail.
    return box_of(colour, x, y, x + 90, y) == want;
  }
  // A one-line text word-wrapped in a box of height 24 stands 11 rows down.
  bool wrapped_at(int32_t x, int32_t y, const std::string& text, uint8_t colour) const {
    return wrapped_line_at(x, y + 11, text, colour);
  }
  // The last of the type's three stores that is not 0.
  int32_t last_store(int32_t t) const {
    int32_t cap = 0;
    // Stores of 10, 0, 30 give 30; 10, 0, 0 gives 10; a type without stores gives 0.
    for (int16_t c : {type(t).resource_block.cap[0], type(t).resource_block.cap[1], type(t).resource_block.cap[2]})
      if (c) cap = c;
    return cap;
  }
};

TEST(PurchaseCargo, TheMarkFollowsTheFill) {
  // The mark has four steps: full, at least half, more than nothing, and empty. 25 of 50 is
  // exactly half and takes the second step, 24 falls to the third.
  struct Case {
    int32_t cargo, cap;
    const char* text;
  } cases[] = {{50, 50, "(50 <===>)"}, {25, 50, "(25 <-- >)"}, {30, 50, "(30 <-- >)"},
               {24, 50, "(24 <-  >)"}, {1, 50, "(1 <-  >)"},   {0, 50, "(0 <   >)"}};
  for (const Case& c : cases) EXPECT_EQ(purchase_cargo_text(c.cargo, c.cap), c.text) << c.cargo;
}

TEST_F(ShopScreen, CreditsAndCargoStandOnTheirBars) {
  buy("truck", 20);
  menus.zm3.cargo = 20, menus.zm3.cargo_limit = 50, menus.zm3.cargo_kind = 0;
  DrawFramemnu(&screen);  // through the page table
  // Texts are centred on x by integer halves: three digits of one pixel start 3 / 2 = 1 left of
  // 380.
  EXPECT_TRUE(gui_text_at(ox + 380 - 3 / 2, oy + 269, "300", style6));
  // 300 of 600: 57.5 rows, rounded to even 58; 20 of 50: 46 rows.
  EXPECT_EQ(box_of(bar_colour + 2), (box_rec{ox + 371, oy + 416 - 58, ox + 378, oy + 415, 8 * 58}));
  EXPECT_TRUE(gui_text_at(ox + 432 - 1, oy + 268, "20", style6));
  EXPECT_EQ(box_of(bar_colour), (box_rec{ox + 420, oy + 416 - 46, ox + 427, oy + 415, 8 * 46}));
  // The count equals the window's width (337 to 452 is 116 pixels), so the line has no gap.
  EXPECT_EQ(box_of(gold, ox + 337, oy + 32, ox + 452, oy + 32).count, 116);
  EXPECT_EQ(box_of(gold, ox + 485, oy + 68, ox + 625, oy + 68).count, 141);
  struct Case {
    int32_t start, scale;
    int32_t rows;
  } cases[] = {{0, 600, 0}, {600, 0, 0}, {600, 300, 115}};
  // Credits stay at 300. A start or a scale of 0 gives no rows instead of a division by zero, and
  // a scale of 300 fills the 115 rows.
  for (const Case& c : cases) {
    make_screen(700, 560);
    game.players[0].start_credits = c.start;
    menus.zm3.saved_credits = c.scale;
    draw_shop_screen(&screen);
    EXPECT_EQ(box_of(bar_colour + 2).count, 8 * c.rows) << c.start << " " << c.scale;
  }
}

TEST_F(ShopScreen, PurchasesShowFiveRowsFromTheirPage) {
  for (const char* name : {"tank", "scout", "tank", "truck", "tank", "scout"}) buy(name, 0);
  buy("nosuchtype", 0);
  // The page position is a list index: rows 0 to 4 show entries 1 to 5. The tank at 0 and the
  // unknown type at 6 fall outside.
  menus.zm3.buy_page = 1;
  menus.zm3.buy_sel = 2;
  draw_shop_screen(&screen);
  // Units are numbered within their type from the start of the list, not of the page, so the first
  // tank shown is Tank 2.
  const char* titles[] = {"Scout 1", "Tank 2", "Truck 1", "Tank 3", "Scout 2"};
  for (int32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const int32_t y = oy + 40 + 32 * k;
    EXPECT_EQ(box_of(icon_colour, ox + 340, y, ox + 370, y + 31), (box_rec{ox + 356, y + 16, ox + 359, y + 19, 16}));
    EXPECT_TRUE(wrapped_at(ox + 372, y - 2, titles[k], style4));
  }
  // The chosen row (k = 1) in double brackets with a gap on the corner.
  const int32_t y = oy + 72;
  // buy_sel is a list index too: entry 2 stands in row 2 - 1 = 1. The inner bracket is one pixel
  // outside the row, the outer three, and the pixel between them stays clear.
  EXPECT_EQ(at(ox + 339, y - 1), bracket);
  EXPECT_EQ(at(ox + 337, y - 3), bracket);
  EXPECT_NE(at(ox + 338, y - 2), bracket);
  EXPECT_EQ(at(ox + 371, oy + 70 + 32 + 1), bracket);
  EXPECT_EQ(box_of(bracket, ox + 330, oy + 30, ox + 380, y - 8).count, 0) << "no other row chosen";
  // The cargo of a type that carries something: the last store it has.
  ASSERT_NE(last_store(truck), 0);
  EXPECT_TRUE(gui_text_at(ox + 372, oy + 40 + 64 + 22, purchase_cargo_text(0, last_store(truck)), style4));
  // The scout is the top row. This check depends on the data set and is passed over if its scout
  // can carry something.
  if (last_store(scout) == 0) {
    EXPECT_EQ(box_of(style4, ox + 372, oy + 40 + 22 - 3, ox + 460, oy + 40 + 22), box_rec{}) << "no cargo line";
  }
}

TEST_F(ShopScreen, AnUnknownPurchaseDrawsNoRowAndNoCargo) {
  buy("nosuchtype", 5);
  // Cargo and limit are not 0, so the missing bar cannot be put down to an empty fill.
  menus.zm3.cargo = 5, menus.zm3.cargo_limit = 50;
  draw_shop_screen(&screen);
  EXPECT_EQ(box_of(icon_colour, ox + 340, oy + 30, ox + 470, oy + 250).count, 0);
  EXPECT_EQ(box_of(bar_colour).count, 0);
  // The window starts at 400, to the right of the credits figure near 380, which has the same
  // colour.
  EXPECT_EQ(box_of(style6, ox + 400, oy + 260, ox + 460, oy + 270).count, 0);
}

TEST_F(ShopScreen, OffersShowPicturesTitlesAndPrices) {
  // The -3 stands for no type at all. It comes last, so the row it would take is the fourth, from
  // oy + 176 down.
  menus.zm3.types = {tank, scout, truck, -3};
  menus.zm3.type_sel = 1;
  game.players[0].upgrades[static_cast<size_t>(scout)].version = 1;
  show_description = 0;
  draw_shop_screen(&screen);
  const int32_t ids[] = {tank, scout, truck};
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const int32_t y = oy + 80 + 32 * k;
    EXPECT_EQ(box_of(icon_colour, ox + 480, y, ox + 514, y + 31), (box_rec{ox + 499, y + 16, ox + 502, y + 19, 16}));
    // Player 0 has 300 credits: a cost of exactly 300 still shows in the colour of an affordable
    // offer, 301 in the other.
    const int32_t cost = type(ids[k]).base_values.cost;
    EXPECT_TRUE(gui_right_at(ox + 625, y + 10, std::to_string(cost), cost > 300 ? style2 : style6));
  }
  EXPECT_TRUE(wrapped_at(ox + 515, oy + 80 + 3, "Tank", style4));
  // "Scout" and its newer mark on a second line: two lines centred in 24.
  const std::string mark = UpgradeText(scout, 0, true);
  ASSERT_EQ(mark.substr(0, 1), "&");
  EXPECT_TRUE(wrapped_line_at(ox + 515, oy + 112 + 3 + 10, "Scout", style4));
  EXPECT_TRUE(wrapped_line_at(ox + 515, oy + 112 + 3 + 12, mark.substr(1), style4));
  EXPECT_EQ(box_of(style4, ox + 480, oy + 176, ox + 639, oy + 400).count, 0) << "an unknown type: no row";
  // The chosen offer in single brackets; its large picture at the top left.
  EXPECT_EQ(at(ox + 481, oy + 110), bracket);
  EXPECT_EQ(at(ox + 513, oy + 142), bracket);
  // This and the next check need the first drawing, made with the description off. The second goes
  // onto the same screen, so its text could not be told apart afterwards.
  EXPECT_EQ(box_of(picture_colour), (box_rec{ox + 11, oy + 13, ox + 16, oy + 18, 36}));
  EXPECT_EQ(box_of(style0, ox + 28, oy + 20, ox + 308, oy + 180).count, 0) << "description off";
  show_description = 1;
  draw_shop_screen(&screen);
  EXPECT_GT(box_of(style0, ox + 28, oy + 20, ox + 308, oy + 180).count, 0);
  EXPECT_GT(box_of(162, ox + 15, oy + 290, ox + 268, oy + 320).count, 0) << "the chosen type's values";
}

TEST_F(ShopScreen, NineOfferRowsFromTheListPosition) {
  menus.zm3.types.clear();
  // From position 2 ten of the twelve offers are left, one more than the rows, so the limit of
  // nine is what ends the list.
  for (int32_t i = 0; i < 12; ++i) menus.zm3.types.push_back(i % 2 ? tank : scout);
  menus.zm3.type_page = 2;
  menus.zm3.type_sel = 11;
  draw_shop_screen(&screen);
  EXPECT_EQ(box_of(icon_colour, ox + 480, oy + 70, ox + 639, oy + 479).count, 16 * 9);
  EXPECT_EQ(box_of(icon_colour, ox + 480, oy + 80 + 32 * 9, ox + 639, oy + 479).count, 0);
  EXPECT_EQ(box_of(bracket).count, 0) << "the chosen offer is the tenth row: not shown";
}

TEST_F(ShopScreen, AChoiceOutsideTheOffersShowsNoTypeValues) {
  menus.zm3.types = {tank};
  show_description = 1;
  // Both choices miss a list of one offer, 4 past its end and -1 before it. The offer itself is
  // still drawn, as its 16 icon pixels show.
  for (int32_t sel : {4, -1}) {
    make_screen(700, 560);
    menus.zm3.type_sel = sel;
    draw_shop_screen(&screen);
    EXPECT_EQ(box_of(picture_colour).count, 0) << sel;
    EXPECT_EQ(box_of(style0, ox + 15, oy + 20, ox + 308, oy + 479).count, 0) << sel;
    EXPECT_EQ(box_of(icon_colour, ox + 480, oy + 70, ox + 639, oy + 479).count, 16) << sel;
  }
}

TEST_F(ShopScreen, UpgradePricesCapTheArrowsOfWhatCannotBeBought) {
  zm3dat& z = menus.zm3;
  // Row 1 is unused, so its price of 99 must not appear and the rows after it move up. Price -1
  // shows as >>, and 400 is beyond the 300 credits.
  z.row_kind = {3, -1, 0, 7, -1, -1, -1, -1, -1};
  z.row_price = {50, 99, -1, 400, 0, 0, 0, 0, 0};
  z.row_value = {12, 0, 8, 5, 0, 0, 0, 0, 0};
  // A minimum other than 0 beforehand proves that drawing sets it.
  for (scrollbox_type& b : boxes) b.min_value = 3;
  draw_shop_screen(&screen);
  struct Row {
    int32_t m;
    std::string text;
    uint8_t colour;
    size_t box;
    int32_t max;
  } rows[] = {{0, "50", style6, 0, 1000}, {1, ">>", style2, 2, 8}, {2, "400", style2, 3, 5}};
  // m is the place on screen, box the index in the row arrays: entry 2 is drawn in place 1. An
  // affordable row keeps a limit of 1000, the others stop at their present value, 8 and 5.
  for (const Row& r : rows) {
    EXPECT_TRUE(gui_right_at(ox + 350, oy + 300 + 18 * r.m, r.text, r.colour)) << r.text;
    EXPECT_EQ(boxes[r.box].min_value, 0) << r.text;
    EXPECT_EQ(boxes[r.box].max_value, r.max) << r.text;
  }
  EXPECT_EQ(box_of(style2, ox + 300, oy + 350, ox + 355, oy + 470).count, 0) << "three rows only";
}

TEST_F(ShopScreen, TheUpgradeDialogHasNoPricesAndNoPurchases) {
  // A purchase is on the list, so the missing icon comes from the dialog and not from an empty
  // list.
  buy("tank", 0);
  set_page(1, dlg_upgrades);
  DrawGameMnu(&screen);  // through the dialog table
  EXPECT_EQ(box_of(icon_colour, ox + 340, oy + 30, ox + 470, oy + 250).count, 0);
  EXPECT_EQ(box_of(icon_colour, ox + 480, oy + 70, ox + 639, oy + 479).count, 16 * 3);
  // Both price colours are counted, because a price would show in one or the other depending on
  // its cost.
  EXPECT_EQ(box_of(style2, ox + 600, oy + 80, ox + 630, oy + 180).count + box_of(style6, ox + 600, oy + 80, ox + 630, oy + 180).count, 0);
  EXPECT_EQ(box_of(gold, ox + 337, oy + 32, ox + 452, oy + 32).count, 0);
  EXPECT_EQ(box_of(gold, ox + 485, oy + 68, ox + 625, oy + 68).count, 141);
  EXPECT_TRUE(gui_text_at(ox + 380 - 1, oy + 269, "300", style6));
  for (int32_t state : {0, 2}) {
    make_screen(700, 560);
    // Set directly and not through set_page, so the dialog id stays in place and the state alone
    // keeps the screen blank.
    game.game_state = state;
    draw_shop_screen(&screen);
    EXPECT_EQ(box_of(0).count, 700 * 560) << state;
  }
}

}  // namespace
