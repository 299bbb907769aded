// Every screen of the program on the default data and media sets, opened
// through the real start-up at the three window sizes in both languages:
// each text that shows when the frame is painted must keep its ink inside
// its box, clear of every other text and of every control that it is not
// the caption of, and whole on the screen. With KO_SCREEN_SHOTS set to a folder, each screen is also
// written there as a picture (tools/screen_shots.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/commands/command_menu.h"
#include "core/commands/purchase.h"
#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/hooks.h"
#include "core/model/unit_checks.h"
#include "core/rules/deployment.h"
#include "core/rules/landing.h"
#include "core/model/system_record.h"
#include "foundation/codecs/bmp.h"
#include "foundation/text/kv_types.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/text_trace.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/settings.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/game_start.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/widgets.h"
#include "support/program_copy.h"
#include "frontend/view/play_start.h"
#include "support/test_support.h"

namespace {

// The window sizes and languages, one bit each for the marks of the screens.
struct window_case {
  int32_t w, h;
  const char* language;
  uint32_t bit;
};
constexpr uint32_t rus_1024 = 1, eng_1024 = 2, rus_800 = 4, eng_800 = 8, rus_640 = 16, eng_640 = 32;
constexpr uint32_t below_1024 = rus_800 | eng_800 | rus_640 | eng_640, at_640 = rus_640 | eng_640;

// A screen, and the windows where its faults are known and not mended yet
// (why in the reason): there its faults are listed, not failed, and a mark
// that no longer finds a fault fails, so the list stays true.
struct screen_case {
  const char* name;
  int32_t state;  // 0 the lobby, 3 the set-up of the first player, 1 play
  int32_t page;   // the frame menu, in play the dialog
  uint32_t known = 0;
  const char* reason = "";
  void (*prepare)() = nullptr;  // what the screen needs before it opens (a unit chosen)
};

// The first unit of the named type that the current player owns; -1 none.
int32_t own_unit(const char* type) {
  const int32_t t = FindUnitType(type);
  for (size_t id = 0; id < pgame->units.size(); ++id) {
    const typunits* u = pgame->units[id].get();
    if (u && u->alive && u->type_index == t && u->owner == pgame->current_player) return static_cast<int32_t>(id);
  }
  return -1;
}

void choose(const char* type) {
  const int32_t id = own_unit(type);
  ASSERT_GE(id, 0) << type;
  hooks.DoCommandProc(111, id, 0, 0, 0);
  plrtyp& p = pgame->players[static_cast<size_t>(pgame->current_player)];  // the view on the unit
  p.view_x = static_cast<int16_t>(pgame->units[static_cast<size_t>(id)]->x * tile_size);
  p.view_y = static_cast<int16_t>(pgame->units[static_cast<size_t>(id)]->y * tile_size);
}

// The chosen unit with a dialog open as its command menu opens it.
template <const char* type, uint8_t dialog>
void open_with() {
  hooks.SetScreenProc(dlg_none);
  choose(type);
  hooks.SetScreenProc(dialog);
}

// Landing units bought with cargo, among them types with two-line titles.
void buy_landing_units() {
  for (const char* t : {"constructor", "truck", "gtruck", "fueltruck", "aagunm", "tank"}) purchase_buy(FindUnitType(t), 1);
}

// Every player lands on the cell the landing test takes nearest to his
// mark across the middle of the map; the first player also gets the
// structures whose dialogs the table opens.
void land_everyone() {
  const int32_t w = pgame->map_width, h = pgame->map_height, n = pgame->player_count;
  for (int32_t p = 0; p < n; ++p) {
    plrtyp& pl = pgame->players[static_cast<size_t>(p)];
    const int32_t tx = (p + 1) * w / (n + 1), ty = h / 2;
    int32_t reason = 0, best = -1;
    for (int32_t y = 1; y < h - 1; ++y)
      for (int32_t x = 1; x < w - 1; ++x) {
        const int32_t d = (x - tx) * (x - tx) + (y - ty) * (y - ty);
        if ((best < 0 || d < best) && TestLanding(x - 1, y - 1, x + 1, y + 1, p, reason, false)) {
          best = d;
          pl.landing_cell_x = static_cast<int16_t>(x);
          pl.landing_cell_y = static_cast<int16_t>(y);
        }
      }
    ASSERT_GE(best, 0) << "player " << p;
    DeployPlayer(p, false);
  }
  const plrtyp& first = pgame->players[0];
  int32_t x = first.landing_cell_x + 4;
  for (const char* t : {"lightplant", "research", "store"}) {
    ASSERT_GE(DeployUnit(t, 0, x, first.landing_cell_y, 0), 0) << t;
    x += 3;
  }
  RebuildCellLists();
}

// Reasons of the marks.
const char* const toolbar_640 =
    "at 640x480 the page lies at the screen's corner and the texts and buttons of its right-hand column, which "
    "it sets from column 496 to 533, run under the touch toolbar (columns 535-577, rows 160-440)";
const char* const toolbar_800 =
    "at 800x600 the touch toolbar (columns 695-737, rows 280-560) covers what the page sets at its columns "
    "611-625 (the purchase figures and class check box, the build list's figures), and at 640x480 the texts "
    "and buttons of its right-hand column, set from column 496, run under it";
const char* const long_game_name =
    "below 1024x768 a game name wider than the 76 pixels left of the touch toolbar is wrapped in the frame's "
    "credits box across the toolbar's columns: the box reaches to 12 pixels from the right edge, where the "
    "statistics rows need it for their icons";

constexpr char constructor[] = "constructor", factory[] = "lightplant", tank[] = "tank", store[] = "store",
               lab[] = "research";

void open_command_menu() {
  open_with<constructor, dlg_none>();
  CalcRmnu(own_unit(constructor));
}

void open_transfer() {
  open_with<constructor, dlg_none>();
  pmenus->gm3_unit_a = own_unit("truck");
  pmenus->gm3_unit_b = own_unit(constructor);
  hooks.SetScreenProc(dlg_transfer);
}

void open_units_report() {
  hooks.SetScreenProc(dlg_none);
  report_tab = 0;
  hooks.SetScreenProc(dlg_reports);
}

// A saved game whose title and name are too long for their boxes in the
// list, hovered so that the detail panel shows it too; the game keeps the
// long name for the cases after it.
void save_long_titled_game() {
  hooks.SetScreenProc(dlg_none);
  kv_assign(pgame->game_name, "Anna_Boris_Cyril_Dora_Egor_Fedor");  // a game name of six players
  ASSERT_TRUE(save_game_as("Anna_Boris_Cyril_Dora_Egor_Fedor_1_plr"));
  PrepareScreen(gs_none, fm_loadgame, 0);  // the list as the Load button shows it
  hooks.SetScreenProc(dlg_saveload);
  save_hover = 0;
}

// No dialog and no unit chosen: the frame shows the credits.
void choose_nothing() {
  hooks.SetScreenProc(dlg_none);
  plrtyp& p = pgame->players[static_cast<size_t>(pgame->current_player)];
  p.selection.clear();
  p.selection_count = 0;
}

// Every page outside play, in the order a player meets them, then the frame
// of play and the dialogs that open without a unit chosen.
const screen_case screens[] = {
    {"main menu", 0, fm_mainmenu},
    {"new game", 0, fm_newgame, at_640,
     "at 640x480 the touch toolbar (columns 535-577, rows 160-440) covers the arrows of the gold and deposit "
     "boxes, which the page sets at column 530, and the middle richness labels centred at column 533"},
    {"unit set", 0, fm_unitset},
    {"map list", 0, fm_maplist},
    {"options", 0, fm_options, at_640,
     "at 640x480 the touch toolbar (columns 535-577) covers the right-hand column's heading, which the page "
     "centres at column 538, and its labels that reach past column 534"},
    {"saved games", 0, fm_loadgame},
    {"player set-up", 3, fm_plrsetup},
    {"clans", 3, fm_clansel, at_640, toolbar_640},
    {"purchase", 3, fm_shop, below_1024, toolbar_800, buy_landing_units},
    {"play", 1, dlg_none},
    {"game menu", 1, dlg_gamemenu},
    {"reports", 1, dlg_reports, at_640, toolbar_640},
    {"research", 1, dlg_research},
    {"allocation", 1, dlg_allocation, at_640, toolbar_640},
    {"clan information", 1, dlg_claninfo},
    {"colours", 1, dlg_colours},
    {"alliances", 1, dlg_diplomacy},
    {"save and load", 1, dlg_saveload},
    {"upgrades", 1, dlg_upgrades, below_1024, toolbar_800},
    {"reports, units", 1, dlg_reports, at_640, toolbar_640, open_units_report},
    {"play, unit chosen", 1, dlg_none, 0, "", open_with<tank, dlg_none>},
    {"command menu", 1, dlg_none, 0, "", open_command_menu},
    {"build, constructor", 1, dlg_build, below_1024, toolbar_800, open_with<constructor, dlg_build>},
    {"build, factory", 1, dlg_build, below_1024, toolbar_800, open_with<factory, dlg_build>},
    {"unit statistics", 1, dlg_unitinfo, 0, "", open_with<tank, dlg_unitinfo>},
    {"transfer", 1, dlg_transfer, 0, "", open_transfer},
    {"storage", 1, dlg_storage, at_640, toolbar_640, open_with<store, dlg_storage>},
    {"research, laboratory", 1, dlg_research, 0, "", open_with<lab, dlg_research>},
    {"upgrades, unit chosen", 1, dlg_upgrades, below_1024, toolbar_800, open_with<tank, dlg_upgrades>},
    {"self-destruct", 1, dlg_selfdestruct, 0, "", open_with<tank, dlg_selfdestruct>},
    {"unit gallery", 1, dlg_unitpalette, 0, "", open_with<tank, dlg_unitpalette>},
    {"save and load, a long title", 1, dlg_saveload, 0, "", save_long_titled_game},
    {"play, a long game name", 1, dlg_none, below_1024, long_game_name, choose_nothing},
};

std::string describe(const text_rect& r) {
  std::ostringstream s;
  s << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
  return s.str();
}

struct control {
  std::string what;
  text_rect rect;
};

// The rectangle a control's picture covers, its see-through border (colour
// 0) left out.
text_rect sprite_rect(int32_t x, int32_t y, ptypspr spr) {
  text_rect r;
  if (!spr || !spr->pixels) return r;
  for (int32_t row = 0; row < spr->height; ++row)
    for (int32_t col = 0; col < spr->width; ++col) {
      if (spr->pixels[static_cast<size_t>(row) * spr->width + col] == 0) continue;
      if (rect_empty(r)) r = {col, row, col, row};
      r = {std::min(r.x1, col), std::min(r.y1, row), std::max(r.x2, col), std::max(r.y2, row)};
    }
  if (rect_empty(r)) return r;
  return text_rect{x + r.x1, y + r.y1, x + r.x2, y + r.y2};
}

// The controls of the page shown: buttons, check boxes, input boxes and the
// arrows of the scroll boxes.
std::vector<control> page_controls() {
  int32_t ox = 0, oy = 0, page = 0;
  gui_origin_hook(ox, oy, page);
  const int32_t state = current_game_state();
  std::vector<control> out;
  for (pbutton_type b : button_list)
    if (b->enabled && on_page(b->modes, b->pages, state, page))
      out.push_back({"button \"" + b->caption + "\"", sprite_rect(ox + b->x, oy + b->y, ui_hooks.strip_frame(b->sprite_set, 0))});
  for (pcheckbox_type c : checkbox_list)
    if (c->enabled && on_page(c->modes, c->pages, state, page))
      out.push_back({"check box", sprite_rect(ox + c->x, oy + c->y, ui_hooks.strip_frame(c->sprite_set, 0))});
  for (pscrollbox_type s : scrollbox_list)
    if (s->enabled && on_page(s->modes, s->pages, state, page)) {
      ptypspr arrow = ui_hooks.strip_frame(s->sprite_set, 0);
      out.push_back({"scroll arrow", sprite_rect(ox + s->down_x, oy + s->down_y, arrow)});
      out.push_back({"scroll arrow", sprite_rect(ox + s->up_x, oy + s->up_y, arrow)});
    }
  return out;
}

// The touch toolbar's panel, as the input model hit-tests it; empty while
// the toolbar is off.
text_rect toolbar_panel() {
  text_rect r;
  for (int32_t y = 0; y < screen_spr.height; ++y)
    for (int32_t x = 0; x < screen_spr.width; ++x) {
      if (!in_toolbar_panel(x, y)) continue;
      if (rect_empty(r)) r = {x, y, x, y};
      r = {std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x), std::max(r.y2, y)};
    }
  return r;
}

// Controls the touch toolbar's panel covers: one line each.
std::string covered_controls(const std::vector<control>& controls, const text_rect& panel) {
  std::ostringstream out;
  for (const control& c : controls)
    if (c.what != "touch toolbar" && rects_meet(c.rect, panel)) out << "the touch toolbar covers the " << c.what << " " << describe(c.rect) << "\n";
  return out.str();
}

// A text painted again over itself (a widget repainted in the same frame).
bool same_text_again(const drawn_text& a, const drawn_text& b) {
  return a.text == b.text && a.ink.x1 == b.ink.x1 && a.ink.y1 == b.ink.y1 && a.ink.x2 == b.ink.x2 && a.ink.y2 == b.ink.y2;
}

// What is wrong with the texts drawn: one line per fault.
std::string layout_faults(const std::vector<drawn_text>& texts, const std::vector<control>& controls) {
  std::ostringstream out;
  for (size_t i = 0; i < texts.size(); ++i) {
    const drawn_text& t = texts[i];
    const std::string name = "\"" + t.text + "\" " + describe(t.ink);
    if (t.refused) out << name << " is not drawn: it would start off the screen\n";
    if (t.lost > 0) out << name << " loses " << t.lost << " pixels past the screen's edge\n";
    if (t.boxed && !rect_inside(t.ink, t.box)) out << name << " leaves its box " << describe(t.box) << "\n";
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (rects_meet(t.ink, texts[j].ink) && !same_text_again(t, texts[j])) out << name << " runs into \"" << texts[j].text << "\" " << describe(texts[j].ink) << "\n";
    for (const control& c : controls)
      if (rects_meet(t.ink, c.rect) && !rect_inside(t.ink, c.rect))
        out << name << " runs into the " << c.what << " " << describe(c.rect) << "\n";
  }
  return out.str();
}

void write_screenshot(const std::string& folder, std::string name) {
  for (char& ch : name)
    if (ch == ' ') ch = '-';
  uint8_t palette[1024] = {};
  for (int i = 0; i < 256; ++i) {
    palette[4 * i] = game_palette[i].r;
    palette[4 * i + 1] = game_palette[i].g;
    palette[4 * i + 2] = game_palette[i].b;
  }
  std::vector<uint8_t> file;
  ASSERT_TRUE(bmp_encode8(screen_spr.pixels, screen_spr.width, screen_spr.height, true, true, palette, file));
  std::ofstream(folder + "/" + name + ".bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

struct ScreenLayout : ::testing::TestWithParam<window_case> {
  temp_dir dir;
  std::string saved_prog_dir;
  int32_t saved_desktop_w = 0, saved_desktop_h = 0;
  double clock = 1;
  std::vector<drawn_text> texts;

  void SetUp() override {
    use_program_copy(dir, saved_prog_dir);
    const window_case& c = GetParam();
    screen_width = c.w;
    screen_height = c.h;
    saved_desktop_w = desktop_w;
    saved_desktop_h = desktop_h;
    // A desktop with room for the window and a frame (the dummy driver reports none).
    desktop_w = c.w + 100;
    desktop_h = c.h + 100;
    InitVKE();
    grpcfg.language = c.language;
    psysrec->autosave = 0;
    OpenScreen(c.w, c.h, 8, 0, "test", FrameCallback, EventCallback);
    InitLoad();
    VKE_Loadlang();
    ResetGUI();  // the widgets of start-up took their captions in the language of the settings
  }
  void TearDown() override {
    text_trace = nullptr;
    text_trace_canvas = nullptr;
    desktop_w = saved_desktop_w;
    desktop_h = saved_desktop_h;
    leave_program_copy(saved_prog_dir);
  }
  // The texts of one whole frame of the page or dialog, as far as they
  // still show when the frame is painted.
  void show(int32_t state, int32_t page) {
    if (state == 1) pmenus->dialog_id = static_cast<uint8_t>(page);
    else show_frame_menu(page, -1);
    texts.clear();
    text_trace = &texts;
    text_trace_canvas = &screen_spr;
    FrameCallback(clock, 0.02);
    clock += 0.02;
    text_trace = nullptr;
    keep_shown(texts, screen_spr, toolbar_panel());
  }
};

TEST_P(ScreenLayout, EveryTextStaysInItsBoxClearOfOtherTextsAndControls) {
  const window_case& c = GetParam();
  const char* shots = std::getenv("KO_SCREEN_SHOTS");
  ASSERT_GE(map_count, 1);
  map_selected = 0;
  for (const screen_case& s : screens) {
    if (s.state != 0 && pgame->game_state == 0) {
      VKE_InitGame();
      ASSERT_EQ(pgame->game_state, 3);
    }
    if (s.state == 1 && pgame->game_state != 1) {
      land_everyone();
      start_play_seeing_all();
    }
    if (s.prepare) {
      s.prepare();
      FrameCallback(clock, 0.02);  // the view moves to the chosen unit
      clock += 0.02;
    }
    show(s.state, s.page);
    EXPECT_FALSE(texts.empty()) << s.name;
    std::vector<control> controls = page_controls();
    const text_rect panel = toolbar_panel();
    controls.push_back({"touch toolbar", panel});
    const std::string faults = layout_faults(texts, controls) + covered_controls(controls, panel);
    const std::string where = std::string(s.name) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h) + " in " + c.language;
    if (!(s.known & c.bit)) EXPECT_EQ(faults, "") << where;
    else if (faults.empty()) ADD_FAILURE() << where << " is clean now: take its mark off";
    else std::printf("known faults of %s (%s):\n%s", where.c_str(), s.reason, faults.c_str());
    if (shots)
      write_screenshot(shots, std::string(s.name) + "-" + std::to_string(c.w) + "x" + std::to_string(c.h) + "-" + c.language);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowsAndLanguages, ScreenLayout,
                         ::testing::Values(window_case{1024, 768, "rus", rus_1024}, window_case{1024, 768, "eng", eng_1024},
                                           window_case{800, 600, "rus", rus_800}, window_case{800, 600, "eng", eng_800},
                                           window_case{640, 480, "rus", rus_640}, window_case{640, 480, "eng", eng_640}),
                         [](const ::testing::TestParamInfo<window_case>& info) {
                           const window_case& c = info.param;
                           return std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + c.language;
                         });

}  // namespace
