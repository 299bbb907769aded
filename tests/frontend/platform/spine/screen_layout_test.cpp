// Every screen and dialog of the program on the default data and media sets,
// opened through the real start-up at the window sizes a player meets in
// both languages (front end and core): every fault layout_checks finds in
// the painted frame fails, but for the known faults listed one by one with
// why they stay. With KO_SCREEN_SHOTS set to a folder, each screen is also
// written there as a picture (tools/screen_shots.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/commands/command_menu.h"
#include "core/commands/purchase.h"
#include "core/model/cell_lists.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/hooks.h"
#include "core/model/unit_checks.h"
#include "core/rules/deployment.h"
#include "core/rules/loading.h"
#include "core/rules/scan_fog.h"
#include "core/rules/landing.h"
#include "core/model/system_record.h"
#include "foundation/codecs/bmp.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/kv_types.h"
#include "foundation/text/random.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/text_trace.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/map/map_palette.h"
#include "layout_checks.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/settings.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/ui/pages/button_actions.h"
#include "frontend/ui/pages/game_start.h"
#include "frontend/ui/input/input_model.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/shared/widgets.h"
#include "support/program_copy.h"
#include "frontend/view/play_start.h"
#include "support/test_support.h"

namespace {

// A window size and language; the bit names the window in the marks.
struct window_case {
  int32_t desk_w, desk_h;  // the desktop; the window asks for all of it, or for the first window's size
  bool first_window;
  const char* language;
  uint32_t bit;
};
constexpr uint32_t rus_1024 = 1, eng_1024 = 2, rus_800 = 4, eng_800 = 8, rus_640 = 16, eng_640 = 32, rus_1920 = 64,
                   eng_1920 = 128, rus_desk1024 = 256, eng_desk1024 = 512, rus_desk800 = 1024, eng_desk800 = 2048;
constexpr uint32_t at_640 = rus_640 | eng_640, at_800 = rus_800 | eng_800, at_desk800 = rus_desk800 | eng_desk800;
constexpr uint32_t everywhere = 4095, russian = rus_1024 | rus_800 | rus_640 | rus_1920 | rus_desk1024 | rus_desk800;
constexpr uint32_t below_1024 = at_800 | at_640 | at_desk800;

// How far the game has gone: each stage follows the one before.
enum stage : int32_t { lobby, setup, landing, play };

// A screen in the state a player reaches it in.
struct screen_case {
  const char* name;
  stage at;
  int32_t state;  // the game state the screen shows in
  int32_t page;   // the frame menu, in play the dialog
  void (*prepare)() = nullptr;  // what the screen needs before it opens (a unit chosen)
  void (*on_open)() = nullptr;  // what the player does once it is open (a type chosen), as opening resets it
};

// A fault known and not mended yet: the screen, the windows, a piece of the
// fault's line and why it stays. A mark that no longer finds its fault fails.
struct known_fault {
  const char* screen;
  uint32_t windows;
  std::string_view fault;
  const char* reason;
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
  hooks.DoCommandProc(cmd_select, id, 0, 0, 0);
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
// mark across the middle of the map, and looks at it closely as a landing
// leaves him; the first player also gets the structures whose dialogs the
// table opens. The turn's line follows, as the handover writes it.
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
    pl.view_x = static_cast<int16_t>(-pl.landing_cell_x);
    pl.view_y = static_cast<int16_t>(-pl.landing_cell_y);
    pl.zoom = 1.0f;
  }
  const plrtyp& first = pgame->players[0];
  int32_t x = first.landing_cell_x + 4;
  for (const char* t : {"lightplant", "research", "store"}) {
    ASSERT_GE(DeployUnit(t, 0, x, first.landing_cell_y, 0), 0) << t;
    x += 3;
  }
  RebuildCellLists();
  for (int32_t p = 0; p < n; ++p) upsscan(-1, p);  // what each player's units see, as the landing's end counts it
  pmenus->status_line = msgutyp{};
  core_status_message((LangStr("trnstr#") + std::to_string(pgame->turn) + ".").c_str(), 0);
}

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
// The purchase with the type of most statistic rows chosen.
void choose_salvo_launcher() {
  zm3dat& z = pmenus->zm3;
  const auto it = std::find(z.types.begin(), z.types.end(), FindUnitType("crawler"));
  ASSERT_NE(it, z.types.end());
  z.type_sel = static_cast<int32_t>(it - z.types.begin());
  z.type_page = z.type_sel / shop_layout.offers.rows * shop_layout.offers.rows;
  PrepareScreen(gs_setup, fm_shop, 0);  // its upgrade rows and prices
}

template <int32_t tab>
void open_report_tab() {
  hooks.SetScreenProc(dlg_none);
  report_tab = tab;
  hooks.SetScreenProc(dlg_reports);
}

void open_depot_menu() {
  open_with<store, dlg_none>();
  CalcRmnu(own_unit(store));
}

// The gallery's page that holds the title widest in the window's language.
void turn_to_the_widest_title() {
  const std::vector<int32_t> types = gallery_types();
  int32_t widest = -1, page = 0;
  for (size_t k = 0; k < types.size(); ++k)
    if (const typeunitsdb* g = unit_gfx_entry(types[k])) {
      const int32_t w = TextWidth(text_styles[17].font, g->gfx_title);
      if (w > widest) widest = w, page = static_cast<int32_t>(k / palette_entries);
    }
  palette_page = page;
}

// The widest line of a text wrapped at its blanks to width w, "&" breaking.
int32_t widest_wrapped_line(int32_t font, const std::string& text, int32_t w) {
  int32_t widest = 0;
  std::string line;
  auto end_line = [&] {
    widest = std::max(widest, TextWidth(font, line));
    line.clear();
  };
  size_t at = 0;
  while (at <= text.size()) {
    const size_t stop = std::min(text.find_first_of(" &", at), text.size());
    const std::string word = text.substr(at, stop - at);
    if (!line.empty() && TextWidth(font, line + " " + word) > w) end_line();
    line += (line.empty() ? "" : " ") + word;
    if (stop == text.size() || text[stop] == '&') end_line();
    at = stop + 1;
  }
  return widest;
}

// The build list's type whose description, as the dialog wraps it over the
// large picture, runs widest.
void choose_the_widest_description() {
  menusrec& m = *pmenus;
  int32_t widest = -1;
  for (int32_t k = 0; k < m.bm_count; ++k)
    if (const typunitsdb* t = TypeRecord(m.bm_items[static_cast<size_t>(k)].unit_type_index)) {
      const int32_t w = widest_wrapped_line(text_styles[0].font, t->description, 300);
      if (w > widest) widest = w, m.bm_sel = k;
    }
  m.bm_first = m.bm_sel / build_item_page * build_item_page;
  m.bm_row = m.bm_sel - m.bm_first;
}

// The boxes the program shows, with the texts it gives them.
std::string text(const char* key) { return LangStr(key); }
std::string no_maps() { return text("err-no-maps") + " " + kv_text(psysrec->maps_folder); }
std::string failed_load() { return text("err-load-failed") + " Anna_Boris_Cyril_Dora_Egor_Fedor_1_plr.kvs"; }
std::string too_close() { return text("warn-loading-intersection"); }
std::string game_saved() { return text("msg-game-saved"); }
std::string wrong_password() { return text("warn-wrong-pass"); }

template <std::string (*message)()>
void show_box() {
  const bool warning = message == too_close || message == wrong_password;
  ShowErrorBox(message(), message == game_saved ? "OK" : text(warning ? "warning" : "err"));
}

// The first player's set-up done: play starts with his landing.
void start_the_landing() {
  show_frame_menu(fm_shop, -1);
  MenuOK(-1);
}
// The pointer over the middle of the map once a frame has built the view;
// the preview of the landing follows it.
void point_at_the_map() { MouseMove(0, gamefield_x + gamefield_w / 2, gamefield_y + gamefield_h / 2); }

// The depot holds as many vehicles as it has room for.
void fill_the_depot() {
  open_with<store, dlg_none>();
  const int32_t depot = own_unit(store);
  for (const char* t : {"tank", "truck", "gtruck", "fueltruck", "aagunm", "constructor"}) ASSERT_TRUE(Load(own_unit(t), depot)) << t;
  hooks.SetScreenProc(dlg_none);
  choose(store);
  hooks.SetScreenProc(dlg_storage);
}

// The second player has his name and password: the handover asks for it.
void next_player_set_up() {
  plrtyp& next = pgame->players[static_cast<size_t>(incoming_player())];
  next.setup_done = 1;
  kv_assign(next.name, "Boris");
}

// Every page outside play, in the order a player meets them, then the frame
// of play and its dialogs.
const screen_case screens[] = {
    {"main menu", lobby, gs_none, fm_mainmenu},
    {"new game", lobby, gs_none, fm_newgame},
    {"unit set", lobby, gs_none, fm_unitset},
    {"map list", lobby, gs_none, fm_maplist},
    {"options", lobby, gs_none, fm_options},
    {"saved games", lobby, gs_none, fm_loadgame},
    {"error box, no maps", lobby, gs_none, fm_newgame, nullptr, show_box<no_maps>},
    {"error box, a failed load", lobby, gs_none, fm_loadgame, nullptr, show_box<failed_load>},
    {"player set-up", setup, gs_setup, fm_plrsetup},
    {"clans", setup, gs_setup, fm_clansel},
    {"purchase", setup, gs_setup, fm_shop, buy_landing_units},
    {"purchase, 11 statistic rows", setup, gs_setup, fm_shop, nullptr, choose_salvo_launcher},
    {"landing", landing, gs_play, dlg_none, choose_nothing, point_at_the_map},
    {"handover, the next player not set up", landing, gs_handover, fm_mainmenu},
    {"handover, landing sites too close", landing, gs_handover, fm_mainmenu, nullptr, show_box<too_close>},
    {"play", play, gs_play, dlg_none},
    {"game menu", play, gs_play, dlg_gamemenu},
    {"reports", play, gs_play, dlg_reports},
    {"research", play, gs_play, dlg_research},
    {"allocation", play, gs_play, dlg_allocation},
    {"clan information", play, gs_play, dlg_claninfo},
    {"colours", play, gs_play, dlg_colours},
    {"alliances", play, gs_play, dlg_diplomacy},
    {"save and load", play, gs_play, dlg_saveload},
    {"upgrades", play, gs_play, dlg_upgrades},
    {"reports, units", play, gs_play, dlg_reports, open_report_tab<0>},
    {"reports, tab 2", play, gs_play, dlg_reports, open_report_tab<1>},
    {"reports, tab 3", play, gs_play, dlg_reports, open_report_tab<2>},
    {"reports, tab 4", play, gs_play, dlg_reports, open_report_tab<3>},
    {"reports, tab 5", play, gs_play, dlg_reports, open_report_tab<4>},
    {"play, unit chosen", play, gs_play, dlg_none, open_with<tank, dlg_none>},
    {"command menu", play, gs_play, dlg_none, open_command_menu},
    {"command menu, depot", play, gs_play, dlg_none, open_depot_menu},
    {"build, constructor", play, gs_play, dlg_build, open_with<constructor, dlg_build>},
    {"build, factory", play, gs_play, dlg_build, open_with<factory, dlg_build>},
    {"build, the widest description", play, gs_play, dlg_build, open_with<constructor, dlg_build>,
     choose_the_widest_description},
    {"unit statistics", play, gs_play, dlg_unitinfo, open_with<tank, dlg_unitinfo>},
    {"transfer", play, gs_play, dlg_transfer, open_transfer},
    {"storage", play, gs_play, dlg_storage, open_with<store, dlg_storage>},
    {"rename", play, gs_play, dlg_rename, open_with<tank, dlg_rename>},
    {"research, laboratory", play, gs_play, dlg_research, open_with<lab, dlg_research>},
    {"upgrades, unit chosen", play, gs_play, dlg_upgrades, open_with<tank, dlg_upgrades>},
    {"self-destruct", play, gs_play, dlg_selfdestruct, open_with<tank, dlg_selfdestruct>},
    {"unit gallery", play, gs_play, dlg_unitpalette, open_with<tank, dlg_unitpalette>},
    {"unit gallery, the widest title", play, gs_play, dlg_unitpalette, open_with<tank, dlg_unitpalette>,
     turn_to_the_widest_title},
    {"save and load, a long title", play, gs_play, dlg_saveload, save_long_titled_game},
    {"play, a long game name", play, gs_play, dlg_none, choose_nothing},
    {"message box", play, gs_play, dlg_none, nullptr, show_box<game_saved>},
    {"full map, command menu", play, gs_play, dlg_none, open_command_menu, toggle_fullmap},
    {"storage, units inside", play, gs_play, dlg_storage, fill_the_depot},
    {"command menu, depot with units", play, gs_play, dlg_none, open_depot_menu},
    {"handover, with a password", play, gs_handover, fm_mainmenu, next_player_set_up},
    {"handover, a wrong password", play, gs_handover, fm_mainmenu, nullptr, show_box<wrong_password>},
};

// None stands today; a new one names its reason beside it.
const std::vector<known_fault> known_faults = {
#include "screen_layout_known_faults.inc"
};

// The palettes of the cycle: the real cycling stepped through every phase of
// its ranges (420 steps) with the pulsing entry at twenty strengths.
palette_phases cycle_phases() {
  pallette3 saved;
  std::copy(std::begin(game_palette), std::end(game_palette), std::begin(saved));
  const double saved_clock = palette_clock, saved_time = frame_time;
  palette_phases out;
  for (int32_t k = 0; k < 420; ++k) {
    palette_clock = 1;
    frame_time = k * 0.05;
    cycle_palette();
    out.emplace_back(std::begin(game_palette), std::end(game_palette));
  }
  std::copy(std::begin(saved), std::end(saved), std::begin(game_palette));
  palette_clock = saved_clock;
  frame_time = saved_time;
  return out;
}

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
// arrows of the scroll boxes. The loading takes no input, and a click
// anywhere closes an error box: neither leaves a control to reach.
std::vector<control> page_controls() {
  if (loading_active || error_box_shown) return {};
  int32_t ox = 0, oy = 0, page = 0;
  gui_origin_hook(ox, oy, page);
  const int32_t state = current_game_state();
  std::vector<control> out;
  for (pbutton_type b : button_list)
    if (b->enabled && on_page(b->modes, b->pages, state, page))
      out.push_back({"button \"" + b->caption + "\"", sprite_rect(ox + b->x, oy + b->y, strip_frame(b->sprite_set, 0))});
  for (pcheckbox_type c : checkbox_list)
    if (c->enabled && on_page(c->modes, c->pages, state, page))
      out.push_back({"check box", sprite_rect(ox + c->x, oy + c->y, strip_frame(c->sprite_set, 0))});
  for (pscrollbox_type s : scrollbox_list)
    if (s->enabled && on_page(s->modes, s->pages, state, page)) {
      ptypspr arrow = strip_frame(s->sprite_set, 0);
      out.push_back({"scroll arrow", sprite_rect(ox + s->down_x, oy + s->down_y, arrow)});
      out.push_back({"scroll arrow", sprite_rect(ox + s->up_x, oy + s->up_y, arrow)});
    }
  return out;
}

// The touch toolbar's panel, as the input model hit-tests it; empty while
// the toolbar is off.
text_rect toolbar_panel() {
  text_rect r;
  if (!touch_toolbar) return r;
  for (int32_t y = 0; y < screen_spr.height; ++y)
    for (int32_t x = 0; x < screen_spr.width; ++x) {
      if (!in_toolbar_panel(x, y)) continue;
      if (rect_empty(r)) r = {x, y, x, y};
      r = {std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x), std::max(r.y2, y)};
    }
  return r;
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

std::string window_name(const window_case& c) {
  return (c.first_window ? "first_window_of_" : "") + std::to_string(c.desk_w) + "x" + std::to_string(c.desk_h) + "_" +
         c.language;
}

struct ScreenLayout;
ScreenLayout* loading_test = nullptr;
void judge_loading_frame(double, double);

struct ScreenLayout : ::testing::TestWithParam<window_case> {
  temp_dir dir;
  std::string saved_prog_dir;
  int32_t saved_desktop_w = 0, saved_desktop_h = 0;
  double clock = 1;
  painted_frame frame;
  palette_phases phases;

  void SetUp() override {
    use_program_copy(dir, saved_prog_dir);
    const window_case& c = GetParam();
    saved_desktop_w = desktop_w;
    saved_desktop_h = desktop_h;
    // The dummy driver reports no desktop. An exact size has room for the
    // window and a frame; the first window gets what the desktop leaves it.
    desktop_w = c.first_window ? c.desk_w : c.desk_w + 100;
    desktop_h = c.first_window ? c.desk_h : c.desk_h + 100;
    InitVKE();
    grpcfg.language = c.language;
    psysrec->autosave = 0;
    // The first window asks for more than any desktop, as the settings do
    // until a size is chosen.
    const int32_t ask_w = c.first_window ? 10000 : c.desk_w, ask_h = c.first_window ? 10000 : c.desk_h;
    OpenScreen(ask_w, ask_h, 8, 0, "test", FrameCallback, EventCallback);
    core_set_language(c.language);  // the map list takes its texts from the core at the loading
    InitLoad();
    random_seed(58);  // the players' clans
    report_tab = 0;   // as the program starts
    VKE_Loadlang();
    core_set_language(c.language);
    ResetGUI();  // the widgets of start-up took their captions in the language of the settings
    phases = cycle_phases();
  }
  void TearDown() override {
    text_trace = nullptr;
    picture_trace = nullptr;
    text_trace_canvas = nullptr;
    desktop_w = saved_desktop_w;
    desktop_h = saved_desktop_h;
    leave_program_copy(saved_prog_dir);
  }
  // One whole frame of the page or dialog as it was painted.
  void show(const screen_case& s) {
    if (s.at >= landing) pgame->game_state = s.state;
    if (s.state == gs_play) pmenus->dialog_id = static_cast<uint8_t>(s.page);
    else show_frame_menu(s.page, -1);
    if (s.on_open) s.on_open();
    paint();
  }
  void paint() {
    frame = painted_frame{};
    text_trace = &frame.texts;
    picture_trace = &frame.pictures;
    text_trace_canvas = &screen_spr;
    FrameCallback(clock, 0.02);
    clock += 0.02;
    text_trace = nullptr;
    picture_trace = nullptr;
    // The pointer lies over whatever the player points at.
    std::erase_if(frame.pictures, [](const drawn_picture& p) { return p.name.starts_with("curs-"); });
    frame.canvas = &screen_spr;
    frame.toolbar = toolbar_panel();
    frame.controls = page_controls();
    frame.phases = &phases;
  }
  // Fails on every fault of the frame painted last but the known ones, and
  // writes its picture when asked to.
  void judge(const std::string& screen, const std::string& shot);
  // Takes the game as far as the screen needs it.
  void reach(stage at) {
    if (at >= setup && pgame->game_state == gs_none) {
      loading_test = this;
      void (*saved_hook)(double, double) = frame_hook;
      frame_hook = judge_loading_frame;
      VKE_InitGame();
      frame_hook = saved_hook;
      ASSERT_EQ(pgame->game_state, gs_setup);
      EXPECT_GT(loading_frames, 0);
    }
    if (at >= landing && reached < landing) {
      start_the_landing();
      ASSERT_EQ(pgame->game_state, gs_play);
      ASSERT_FALSE(pgame->players[0].landed);
      reached = landing;
    }
    if (at >= play && reached < play) {
      land_everyone();
      start_play_seeing_all();
      reached = play;
    }
  }
  // The boxes and the full map stay with the screen they were opened on.
  void close_overlays() {
    error_box_shown = 0;
    if (frame_hidden) toggle_fullmap();
  }
  std::vector<bool> used = std::vector<bool>(std::size(known_faults));
  int32_t loading_frames = 0;
  stage reached = lobby;
};

// Every frame the game's start shows while it loads is judged as it comes.
void judge_loading_frame(double, double) {
  ScreenLayout& t = *loading_test;
  t.paint();
  t.judge("loading", "loading-" + std::to_string(++t.loading_frames));
}

// The fault's line without its rectangles, which move from size to size, and
// with its digits as #, as figures and clock times change.
std::string without_rects(const std::string& fault) {
  static const std::regex rect(R"( \(-?\d+,-?\d+\)-\(-?\d+,-?\d+\))"), digit(R"(\d)");
  return std::regex_replace(std::regex_replace(fault, rect, ""), digit, "#");
}

// Whether the mark is for this screen and window and names the fault.
bool marks(const known_fault& k, const std::string& screen, uint32_t window, const std::string& fault) {
  return (k.windows & window) && screen == k.screen && without_rects(fault).find(k.fault) != std::string::npos;
}

void ScreenLayout::judge(const std::string& screen, const std::string& shot) {
  const window_case& c = GetParam();
  EXPECT_FALSE(frame.texts.empty()) << screen;
  const std::string where = screen + " at " + window_name(c);
  for (const std::string& fault : frame_faults(frame)) {
    size_t k = 0;
    while (k < std::size(known_faults) && !marks(known_faults[k], screen, c.bit, fault)) ++k;
    if (k == std::size(known_faults)) {
      ADD_FAILURE() << where << ": " << fault;
      continue;
    }
    used[k] = true;
    std::printf("known fault of %s (%s): %s\n", where.c_str(), known_faults[k].reason, fault.c_str());
  }
  if (const char* shots = std::getenv("KO_SCREEN_SHOTS")) write_screenshot(shots, shot + "-" + window_name(c));
}

TEST_P(ScreenLayout, EveryScreenShowsItsTextsWholeReadableAndItsControlsWithinReach) {
  const window_case& c = GetParam();
  ASSERT_GE(map_count, 1);
  map_selected = 0;
  for (const screen_case& s : screens) {
    reach(s.at);
    if (HasFatalFailure()) return;
    if (s.prepare) {
      s.prepare();
      FrameCallback(clock, 0.02);  // the view moves to the chosen unit
      clock += 0.02;
    }
    show(s);
    judge(s.name, s.name);
    close_overlays();
  }
  for (size_t k = 0; k < std::size(known_faults); ++k)
    if ((known_faults[k].windows & c.bit) && !used[k])
      ADD_FAILURE() << "the known fault \"" << std::string(known_faults[k].fault) << "\" of " << known_faults[k].screen
                    << " is not found at " << window_name(c) << ": take its mark off";
}

constexpr window_case in_both(int32_t w, int32_t h, bool first, uint32_t rus, uint32_t eng, bool english) {
  return window_case{w, h, first, english ? "eng" : "rus", english ? eng : rus};
}

std::string case_name(const ::testing::TestParamInfo<window_case>& info) { return info.param.language; }

// One suite a window size, so that CTest runs them side by side.
INSTANTIATE_TEST_SUITE_P(At1024x768, ScreenLayout,
                         ::testing::Values(in_both(1024, 768, false, rus_1024, eng_1024, false),
                                           in_both(1024, 768, false, rus_1024, eng_1024, true)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(At800x600, ScreenLayout,
                         ::testing::Values(in_both(800, 600, false, rus_800, eng_800, false),
                                           in_both(800, 600, false, rus_800, eng_800, true)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(At640x480, ScreenLayout,
                         ::testing::Values(in_both(640, 480, false, rus_640, eng_640, false),
                                           in_both(640, 480, false, rus_640, eng_640, true)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(At1920x1080, ScreenLayout,
                         ::testing::Values(in_both(1920, 1080, false, rus_1920, eng_1920, false),
                                           in_both(1920, 1080, false, rus_1920, eng_1920, true)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(FirstWindowOf1024x768, ScreenLayout,
                         ::testing::Values(in_both(1024, 768, true, rus_desk1024, eng_desk1024, false),
                                           in_both(1024, 768, true, rus_desk1024, eng_desk1024, true)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(FirstWindowOf800x600, ScreenLayout,
                         ::testing::Values(in_both(800, 600, true, rus_desk800, eng_desk800, false),
                                           in_both(800, 600, true, rus_desk800, eng_desk800, true)),
                         case_name);

}  // namespace
