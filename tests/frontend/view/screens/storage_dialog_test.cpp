/*
 * Draws the storage dialog in flat colours and reads pixels, captions, button states and arrow
 * limits back from the result. The fixture builds a small game with three kinds of holder; open()
 * loads units into one of them and has the core's commands select it and fill the unit list in
 * menus. Tests then alter the listed units, the stocks or the scroll position, draw and compare.
 * new_game() must come before open(), and open() before stored(). The button states are global and
 * last from one drawing to the next, which is how a pressed button stays pressed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/rules/loading.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/storage_buttons.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/view/code_font.h"
#include "frontend/view/frame_fixture.h"
#include "frontend/view/screens/storage_dialog.h"
#include "support/core_fixture.h"

namespace {

// The dialog's corner on a 700 x 560 screen.
constexpr int32_t X = 20, Y = 20;
// Pictures in flat colours: the backgrounds 41 (depot) and 42 (hangar), the
// cell pictures 46 (hangar) and 48 (dock), buttons 40 x 12 in 80 (up) and 81
// (pressed), the vertical gauges 20 x 115 in 70 (materials) and 71 (fuel),
// the unit pictures in 55, icons 2 x 2 in 100 + frame.
constexpr uint8_t depot_bg = 41, hangar_bg = 42, hangar_cell = 46, dock_cell = 48;
constexpr uint8_t button_up = 80, button_down = 81, mat_gauge = 70, fuel_gauge = 71, unit_pic = 55;
constexpr int32_t bw = 40, bh = 12;
// Ink of the text styles: 0 and 17 colour 162, 4 colour 163, 5 colour 5.
constexpr uint8_t ink_plain = 162, ink_figures = 163, ink_pressed = 5;

// Where a holder's buttons stand: x0 is the offset of the first cell's buttons from the dialog's
// left edge, d the step from one column of cells to the next.
struct column_layout {
  int32_t columns, x0, d;
};
constexpr column_layout depot_layout{3, 8, 155}, hangar_layout{2, 44, 227};

// Button k of cell c: two buttons a column, the fifth in the third's place.
int_elem_rec button_rect(const column_layout& l, int32_t c, int32_t k) {
  // Places run down first, then right. Button 4 of depot cell 4 takes place 2, the top of the
  // second button column: x = 20 + 8 + 155 + 41 = 224, y = 20 + 208 + 253 = 481.
  const int32_t place = k == 4 ? 2 : k;
  return {X + l.x0 + (c % l.columns) * l.d + (bw + 1) * (place / 2),
          Y + 208 + 253 * (c / l.columns) + (bh + 1) * (place % 2), bw, bh, 1, 1};
}

struct StorageDialog : FrameScene {
  int32_t depot = 0, hangar = 0, tank = 0, plane = 0;
  scrollbox_type arrows;
  // This and the captions are copied at construction, before SetUp replaces the globals, so that
  // TearDown can restore them.
  pscrollbox_type saved_arrows = storage_scrollbox;
  std::array<std::string, 5> saved_captions = storage_captions;

  void SetUp() override {
    FrameScene::SetUp();
    // In this font a character is one pixel wide, which the centring sums in the tests count on,
    // and read_text can turn drawn rows back into strings.
    install_code_font();
    make_screen(700, 560);
    // Picture n comes out in colour n + 10: 31 as 41, 32 as 42, 36 as 46 and 38 as 48.
    frame_pic(31, 640, 514);
    frame_pic(32, 640, 514);
    frame_pic(36, 30, 30);
    frame_pic(38, 30, 30);
    strip(22, 2, bw, bh, button_up);
    strip(11, 3, 20, 115, mat_gauge);
    strip(2, 30, 2, 2, 100);
    storage_captions = {"Out", "Rel", "Rep", "Ref", "Upg"};
    storage_scrollbox = &arrows;
    // States outlive a drawing and a test, so a button left pressed or hidden by an earlier test
    // would otherwise carry over.
    for (auto& cell : storage_button_state)
      for (int32_t& s : cell) s = 0;
    new_game(6);
  }
  // The arrows box is a member, so the global pointer has to leave it before the fixture is
  // destroyed.
  void TearDown() override {
    clear_eunitsdb();
    storage_scrollbox = saved_arrows;
    storage_captions = saved_captions;
    fixture_clear();
    FrameScene::TearDown();
  }
  // A fresh game of two players with a depot, a dock and a hangar that hold
  // room units each, a tank and a plane. The units show four rows of short
  // statistics, which stay clear of the buttons.
  void new_game(int16_t room) {
    fixture_map({"........", "........", "........", "........", "........", "........"});
    fixture_players(2);
    // The place of room in the list decides what fits: tanks go into the first kind for the depot
    // and the second for the dock, planes into the third for the hangar.
    depot = holder_type("depot", {room, 0, 0, 0});
    holder_type("dock", {0, room, 0, 0});
    hangar = holder_type("hangar", {0, 0, room, 0});
    parstyp v{};
    // Units hold fuel and speed in tenths of these figures: fuel 30 is 300 in a unit, speed 5 is
    // 50.
    v.speed = 5, v.hits = 20, v.ammo = 10, v.fuel = 30, v.cost = 40;
    tank = fixture_add_type({.name = "tank", .movement_class = 0, .values = v, .display_name = "Tank"});
    plane = fixture_add_type({.name = "plane", .movement_class = 5, .values = v, .display_name = "Plane"});
  }
  int32_t holder_type(const std::string& name, std::array<int16_t, 4> caps) {
    parstyp v{};
    v.hits = 50;
    const int32_t t = fixture_add_type({.name = name, .size = 1, .flags = {0}, .values = v});
    // Capacities are written into the finished table entry, since the type has to be added before
    // its number is known.
    sysrec.unit_type_table[static_cast<size_t>(t)].storage_capacities = caps;
    return t;
  }
  // A holder at (3, 3) with count units of kind loaded into it, selected and
  // listed by the core's storage command.
  int32_t open(const std::string& holder, const std::string& kind, int32_t count) {
    const int32_t h = fixture_unit(holder, 3, 3, 0);
    for (int32_t i = 0; i < count; ++i) {
      // Units start in the top two map rows, clear of the holder at (3, 3): number 9 stands at (1,
      // 1). There are 16 such cells, enough for the largest count used, 13.
      const int32_t u = fixture_unit(kind, i % 8, i < 8 ? 0 : 1, 0);
      EXPECT_TRUE(Load(u, h)) << i;
    }
    // The listing command names no holder and works on the selected one, so the selection has to
    // come first.
    core_do_command(cmd_select, h, 0, 0, 0);
    core_do_command(cmd_stored_units, 0, 0, 0, 0);
    // Stops a failed load or command from passing as a drawing error later on.
    EXPECT_EQ(menus.gm4_count, count);
    return h;
  }
  // j is a position in the dialog's list, not a unit number. Neither lookup is checked, so j must
  // be below the count and its unit must exist.
  typunits& stored(int32_t j) { return *game.units[static_cast<size_t>(menus.gm4_units[static_cast<size_t>(j)])]; }
  void draw() { draw_storage_dialog(&screen, X, Y); }
  // The buttons cell c shows, read off the screen: up and pressed pictures
  // where the rules place them.
  std::string shown(const column_layout& l, int32_t c) {
    std::string s;
    for (int32_t k = 0; k < 5; ++k) {
      const int_elem_rec r = button_rect(l, c, k);
      const uint8_t p = at(r.x, r.y);
      // The pixel alone is not enough: buttons 2 and 4 share a place, and the state, -1 for a
      // hidden button, tells which of them is drawn there.
      if ((p == button_up || p == button_down) && storage_button_state[c][k] != -1)
        s += std::to_string(k) + (p == button_down ? "*" : "");
    }
    return s;
  }
  // The caption on button k of cell c: centred 4 pixels above its middle.
  read_text_rec caption(const column_layout& l, int32_t c, int32_t k, uint8_t ink = ink_plain) {
    const int_elem_rec r = button_rect(l, c, k);
    // The row is r.y + 6 - 4, two below the button's top edge. The ink has to match the state,
    // since a pressed button's caption has another colour.
    return read_text(screen, r.x, r.x + r.sx - 1, r.y + r.sy / 2 - 4, {ink});
  }
};

TEST_F(StorageDialog, DepotShowsThreeByTwoCellsAndHangarTwoByTwo) {
  struct Case {
    const char* holder;
    const char* kind;
    column_layout l;
    uint8_t bg, cell_pic;
  } cases[] = {{"depot", "tank", depot_layout, depot_bg, 0}, {"hangar", "plane", hangar_layout, hangar_bg, hangar_cell}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.holder);
    // Eight units do not fit the room of 6 that SetUp gives. They also fill the six or four cells,
    // so each cell has a unit to show.
    new_game(8);
    make_screen(700, 560);
    open(k.holder, k.kind, 8);
    draw();
    EXPECT_EQ(storage_columns, k.l.columns);
    EXPECT_EQ(at(X, Y), k.bg);
    const int32_t cells = 2 * k.l.columns;
    for (int32_t c = 0; c < cells; ++c) {
      for (int32_t b = 0; b < 5; ++b) {
        // Rectangles are checked for all five buttons, though one is visible: hidden buttons have
        // their places worked out as well.
        const int_elem_rec want = button_rect(k.l, c, b), got = storage_button_rects[c][b];
        EXPECT_EQ(std::vector<int32_t>({got.x, got.y, got.sx, got.sy, got.top, got.left}),
                  std::vector<int32_t>({want.x, want.y, want.sx, want.sy, 1, 1}))
            << c << " " << b;
      }
      // The units are undamaged and full and the holder has no stock, which leaves letting them
      // out.
      EXPECT_EQ(shown(k.l, c), "0") << c;
      if (k.cell_pic) {
        // The cell picture is 30 wide and starts 17 in, so + 29 reads the right end of its top
        // row.
        EXPECT_EQ(at(X + (c % k.l.columns) * k.l.d + 17 + 29, Y + 253 * (c / k.l.columns) + 9), k.cell_pic) << c;
      }
    }
  }
}

TEST_F(StorageDialog, DockAndHangarPicturesFillEveryCellOfTheirHolders) {
  // No unit is loaded: the cell pictures belong to the holder and show in empty cells too.
  open("dock", "tank", 0);
  draw();
  for (int32_t c = 0; c < 6; ++c)
    EXPECT_EQ(at(X + (c % 3) * 155 + 17, Y + 253 * (c / 3) + 9), dock_cell) << c;
  EXPECT_EQ(box_of(hangar_cell).count, 0);
}

TEST_F(StorageDialog, ListArrowsReachTheLastPageAndShortListsShowTheFirst) {
  struct Case {
    const char* holder;
    const char* kind;
    // max is the last page, counted from 0. A depot page has 6 cells, so 7 units need page 1 and
    // 13 need page 2; a hangar page has 4. An empty list gives -1.
    int32_t count, max;
  } cases[] = {{"depot", "tank", 7, 1}, {"depot", "tank", 6, 0}, {"depot", "tank", 0, -1},
               {"depot", "tank", 13, 2}, {"hangar", "plane", 5, 1}, {"hangar", "plane", 4, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.holder) + " " + std::to_string(k.count));
    new_game(16);
    open(k.holder, k.kind, k.count);
    // Each case asks for page 1. Where the limit is lower the drawing puts the position back to 0,
    // and it does so for a limit of -1 too.
    menus.gm4_scroll = 1;
    draw();
    EXPECT_EQ(arrows.max_value, k.max);
    EXPECT_EQ(menus.gm4_scroll, k.max >= 1 ? 1 : 0);
  }
}

TEST_F(StorageDialog, ASecondPageShowsTheRestOfTheList) {
  new_game(16);
  open("depot", "tank", 8);
  menus.gm4_scroll = 1;
  draw();
  // Page 1 starts at entry 6, so entries 6 and 7 take cells 0 and 1 and the other four cells stay
  // empty.
  for (int32_t c = 0; c < 6; ++c) EXPECT_EQ(shown(depot_layout, c), c < 2 ? "0" : "") << c;
  EXPECT_EQ(storage_button_state[2][0], -1);
}

TEST_F(StorageDialog, EachUnitGetsTheButtonsItsStateAndTheHolderAllow) {
  struct Case {
    const char* what;
    int32_t mat, fuel;
    uint8_t fuel_rule, unload_speed_rule;
    int16_t hits, ammo, max_ammo, fuel_tenths, speed;
    int16_t newer_mark;  // the player's version of the type
    // Digits are button numbers: 0 let out, 1 reload, 2 repair, 3 refuel, 4 upgrade.
    const char* want;
  } cases[] = {
      {"full, nothing in reach", 0, 0, 1, 0, 20, 10, 10, 300, 50, 0, "0"},
      {"worn, everything in reach", 5, 5, 1, 0, 12, 3, 10, 120, 50, 0, "0123"},
      {"no materials: let out and refuel", 0, 5, 1, 0, 12, 3, 10, 120, 50, 1, "03"},
      {"no fuel rule", 5, 5, 0, 0, 20, 10, 10, 120, 50, 0, "0"},
      {"full tank of fuel", 5, 5, 1, 0, 20, 10, 10, 300, 50, 0, "0"},
      {"no ammunition at all", 5, 0, 1, 0, 20, 0, 0, 300, 50, 0, "0"},
      {"upgrade", 5, 0, 1, 0, 20, 10, 10, 300, 50, 1, "04"},
      {"damaged: repair in upgrade's place", 5, 0, 1, 0, 19, 10, 10, 300, 50, 1, "02"},
      {"too slow to leave", 0, 0, 1, 1, 20, 10, 10, 300, 9, 0, ""},
      {"one whole cell of speed left", 0, 0, 1, 1, 20, 10, 10, 300, 10, 0, "0"},
  };
  open("depot", "tank", 1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The same unit serves all cases. Each case sets every value it depends on, apart from the
    // maximum hits of 20 that come from the type, so the order of the cases does not matter.
    typunits& u = stored(0);
    u.current_values.hits = k.hits, u.current_values.ammo = k.ammo, u.maximum_values.ammo = k.max_ammo;
    u.current_values.fuel = k.fuel_tenths, u.current_values.speed = k.speed;
    game.players[0].upgrades[static_cast<size_t>(tank)].version = k.newer_mark;
    game.rules.fuel = k.fuel_rule, game.rules.unloading_flag_4 = k.unload_speed_rule;
    menus.gm4_mat = k.mat, menus.gm4_fuel = k.fuel;
    make_screen(700, 560);
    draw();
    EXPECT_EQ(shown(depot_layout, 0), k.want);
    // The states must agree with the picture: -1 for exactly those buttons whose digit is not in
    // want.
    for (int32_t b = 0; b < 5; ++b)
      EXPECT_EQ(storage_button_state[0][b] != -1, std::string(k.want).find(char('0' + b)) != std::string::npos) << b;
  }
}

TEST_F(StorageDialog, CaptionsAreCentredOnTheButtonsAndUpgradeNamesItsPrice) {
  open("depot", "tank", 2);
  // Both tanks are behind the player's version, but the first is damaged and gets Rep in the
  // shared place; the whole one gets Upg.
  stored(0).current_values.hits = 5;
  stored(0).current_values.ammo = 0;
  game.players[0].upgrades[static_cast<size_t>(tank)].version = 1;
  menus.gm4_mat = 9;
  draw();
  struct Case {
    int32_t c, k;
    std::string text;
  } cases[] = {{0, 0, "Out"}, {0, 1, "Rel"}, {0, 2, "Rep"}, {1, 0, "Out"}, {1, 4, "Upg(10)"}};
  for (const Case& k : cases) {
    const read_text_rec t = caption(depot_layout, k.c, k.k);
    const int_elem_rec r = button_rect(depot_layout, k.c, k.k);
    EXPECT_EQ(t.text, k.text) << k.c << " " << k.k;
    // Half the length is cut to a whole number: "Out" starts 20 - 1 = 19 pixels into the button,
    // "Upg(10)" 20 - 3 = 17.
    EXPECT_EQ(t.x, r.x + r.sx / 2 - static_cast<int32_t>(k.text.size()) / 2) << k.c << " " << k.k;
  }
}

TEST_F(StorageDialog, PressedButtonStaysPressedWhileItAppliesAndGoesWhenItStops) {
  open("depot", "tank", 1);
  stored(0).current_values.ammo = 2;
  menus.gm4_mat = 3;
  draw();
  EXPECT_EQ(shown(depot_layout, 0), "01");
  storage_button_state[0][1] = 1;  // as the press handler leaves it
  // The second round proves that drawing leaves the pressed state as it found it.
  for (int32_t frame = 0; frame < 2; ++frame) {
    make_screen(700, 560);
    draw();
    EXPECT_EQ(shown(depot_layout, 0), "01*");
    EXPECT_EQ(storage_button_state[0][1], 1);
    EXPECT_EQ(caption(depot_layout, 0, 1, ink_pressed).text, "Rel");
  }
  stored(0).current_values.ammo = 10;  // reloaded
  make_screen(700, 560);
  draw();
  EXPECT_EQ(shown(depot_layout, 0), "0");
  // Once the tank is full the drawing itself sets the state to -1, and with that the press is
  // forgotten.
  EXPECT_EQ(storage_button_state[0][1], -1);
  const int_elem_rec r = button_rect(depot_layout, 0, 1);
  // The place shows the background, so no picture of the button is left behind.
  EXPECT_EQ(at(r.x, r.y), depot_bg);
  stored(0).current_values.ammo = 4;  // back in use: shown, not pressed
  draw();
  EXPECT_EQ(shown(depot_layout, 0), "01");
}

TEST_F(StorageDialog, GaugesGrowUpwardsInProportionAndFiguresStandAbove) {
  struct Case {
    int32_t mat, mat_cap, fuel, fuel_cap;
    int32_t mat_rows, fuel_rows;
  } cases[] = {{50, 50, 0, 40, 115, 0},   // a full gauge
               {25, 50, 1, 3, 58, 38},    // 57.5 rounds to even 58; 38.33 to 38
               {7, 0, 3, 0, 0, 0},        // no capacity, no gauge
               {60, 50, 0, 0, 115, 0}};   // never above its frame
  open("depot", "tank", 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.mat) + "/" + std::to_string(k.mat_cap));
    // Set after open(), so that these stocks and not those of the selected holder are drawn.
    menus.gm4_mat = k.mat, menus.gm4_mat_cap = k.mat_cap, menus.gm4_fuel = k.fuel, menus.gm4_fuel_cap = k.fuel_cap;
    make_screen(700, 560);
    draw();
    const box_rec none{};
    // Gauges stand on row Y + 237 and grow up from it: 58 rows start at Y + 180. A gauge without
    // rows leaves no pixel, which box_of reports as an empty box.
    EXPECT_EQ(box_of(mat_gauge), k.mat_rows ? (box_rec{X + 565, Y + 238 - k.mat_rows, X + 584, Y + 237, 20 * k.mat_rows})
                                            : none);
    EXPECT_EQ(box_of(fuel_gauge), k.fuel_rows ? (box_rec{X + 527, Y + 238 - k.fuel_rows, X + 546, Y + 237,
                                                         20 * k.fuel_rows})
                                              : none);
    const std::string mat = std::to_string(k.mat), fuel = std::to_string(k.fuel);
    // The two windows do not overlap, so neither figure can be read as part of the other. The
    // figure is the true stock, 60 of 50 included, though its gauge stops at 115 rows.
    const read_text_rec m = read_text(screen, X + 560, X + 620, Y + 85, {ink_figures});
    const read_text_rec f = read_text(screen, X + 500, X + 552, Y + 85, {ink_figures});
    EXPECT_EQ(m.text, mat);
    // "50" starts at 586 - 1 = 585, a single digit at 586.
    EXPECT_EQ(m.x, X + 586 - static_cast<int32_t>(mat.size()) / 2);
    EXPECT_EQ(f.text, fuel);
    EXPECT_EQ(f.x, X + 526 - static_cast<int32_t>(fuel.size()) / 2);
  }
}

TEST_F(StorageDialog, CellShowsPictureNameWithNewerMarkAndShortStatistics) {
  open("depot", "tank", 5);
  eunitsdb.assign(1, new typeunitsdb);
  typspr pic;
  pic.pixels = sprite_pixels_new(30, 30);
  std::fill(pic.pixels, pic.pixels + 900, unit_pic);
  pic.width = pic.height = 30, pic.loaded = 1;
  eunitsdb[0]->pic_a.frames.push_back(pic);
  eunitsdb[0]->pic_a.count = 1, eunitsdb[0]->pic_a.loaded = 1;
  // Of the five tanks this one is given the picture, and box_of searches the whole screen, so the
  // box below also shows that no other cell drew it.
  stored(4).graphics_index = 0;
  // The player's version is now ahead of the tanks' own, so they get the newer mark, except the
  // first, which is brought level in the next line.
  game.players[0].upgrades[static_cast<size_t>(tank)].version = 1;
  stored(0).version = 1;  // already the newest mark
  draw();
  // The fifth unit: column 1, row 1 of the depot.
  const int32_t cx = X + 155, cy = Y + 253;
  const box_rec pic_box = box_of(unit_pic);  // the name is written over it
  // Corners alone are compared: the pixel count falls short of 900 where the name covers the
  // picture.
  EXPECT_EQ(std::vector<int32_t>({pic_box.x1, pic_box.y1, pic_box.x2, pic_box.y2}),
            std::vector<int32_t>({cx + 17, cy + 9, cx + 46, cy + 38}));
  // Word-wrapped in (cx + 20, cy + 10) 125 x 24, glyphs of 7 + 1 rows: one
  // line starts 8 rows down, two lines 4.
  const std::string name0 = "Mk II Tank " + std::to_string(stored(0).serial);
  // A single line sits in row 10 + 8 = 18, which shows that no mark follows the name.
  EXPECT_EQ(read_text(screen, X + 20, X + 144, Y + 18, {ink_plain}).text, name0);
  const read_text_rec first = read_text(screen, cx + 20, cx + 144, cy + 14, {ink_plain});
  EXPECT_EQ(first.text, "Mk I Tank " + std::to_string(stored(4).serial));
  EXPECT_EQ(first.x, cx + 20);
  // The second line stands one glyph height below the first, at 14 + 8 = 22.
  EXPECT_EQ(read_text(screen, cx + 20, cx + 144, cy + 22, {ink_plain}).text, "( Mk II )");
  // The short statistics from (X + 8 + 155 + 12, cy + 145): the hits row's
  // first icon 80 pixels right and 4 up.
  EXPECT_EQ(at(X + 8 + 155 + 12 + 80, cy + 145 - 4), 100);
  EXPECT_EQ(at(X + 8 + 12 + 80, Y + 145 - 4), 100);
}

TEST_F(StorageDialog, DamagedListsDrawOnlyTheUnitsThatExist) {
  open("depot", "tank", 2);
  // Kept before the list is overwritten, so that one real unit can be put back at position 5.
  const int32_t tank_id = menus.gm4_units[0];
  menus.gm4_units[0] = 9999;  // a slot that is not there
  menus.gm4_units[1] = -3;
  menus.gm4_count = 40;       // more than the list holds
  menus.gm4_scroll = 100;     // past the last page
  for (int32_t j = 2; j < gm4_units_max; ++j) menus.gm4_units[static_cast<size_t>(j)] = j == 5 ? tank_id : 9999 + j;
  draw();
  // The count of 40 is cut to the list's size before the last page is worked out; taken as it
  // stands it would give (40 - 1) / 6 = 6.
  EXPECT_EQ(arrows.max_value, 3);
  EXPECT_EQ(menus.gm4_scroll, 3);
  // Page 3 starts at entry 18, where the list names no existing unit, so the cells stay empty.
  for (int32_t c = 0; c < 6; ++c) EXPECT_EQ(shown(depot_layout, c), "") << c;
  menus.gm4_scroll = 0;
  make_screen(700, 560);
  draw();
  // On page 0 entry 5 is the real tank. It keeps its own cell 5 and does not move up into the gaps
  // before it.
  for (int32_t c = 0; c < 6; ++c) EXPECT_EQ(shown(depot_layout, c), c == 5 ? "0" : "") << c;
  // A missing unit hides its cell's buttons, so no press can reach one.
  for (int32_t b = 0; b < 5; ++b) EXPECT_EQ(storage_button_state[0][b], -1) << b;
}

}  // namespace
