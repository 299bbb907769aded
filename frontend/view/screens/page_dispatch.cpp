/*
 * Turns the current page id into a background picture and a painter call. Two tables, indexed by
 * page id and filled at start-up, hold size, offset and painter; frame menus use one and in-game
 * dialogs the other. Both draw routines ask frame_origin for the corner, put the background down
 * while bg_redraw is set, then call the painter, so that the painter's output lies on top of the
 * picture. The unit information painter lives here too and is reached through the dialog table
 * like the others.
 */
#include "frontend/view/screens/page_dispatch.h"

#include <string>

#include "core/model/game_states.h"
#include "core/model/unit_checks.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/view/screens/build_dialog.h"
#include "frontend/view/screens/clan_screens.h"
#include "frontend/view/screens/colour_dialogs.h"
#include "frontend/view/frame/command_menu.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/frame/frame_live.h"
#include "frontend/view/screens/menu_screens.h"
#include "frontend/view/screens/player_list.h"
#include "frontend/view/screens/reports_dialog.h"
#include "frontend/view/screens/research_dialogs.h"
#include "frontend/view/screens/saves_screen.h"
#include "frontend/view/screens/shop_screen.h"
#include "frontend/view/frame/stats_panel.h"
#include "frontend/view/screens/storage_dialog.h"
#include "frontend/view/screens/transfer_dialog.h"

namespace {

// Dialogs without a painter of their own show the command menu when it is open.
void cmd_menu_when_open(ptypspr ctx, int32_t x, int32_t y) {
  if (pmenus->rmnu_open) draw_cmd_menu(ctx, x, y);
}

// Painters that find their corner themselves.
template <void (*painter)(ptypspr)>
void at_own_corner(ptypspr ctx, int32_t, int32_t) {
  // Drops the two coordinates so that a painter taking just the canvas fits page_painter_proc; as
  // the painter is a template argument, the wrapper is a plain function whose address the tables
  // can hold.
  painter(ctx);
}

// The size is fixed here and the place comes from the table's offset: on a page at (0, 0) the
// preview covers x 226 to 412 and y 274 to 414.
void options_preview_box(ptypspr ctx, int32_t x, int32_t y) { draw_options_preview(ctx, x, y, 186, 140); }

std::array<page_rec, page_id_count> frame_menu_table() {
  // Value initialisation leaves ids not assigned below with a null painter and a 0 x 0 size, which
  // paint takes as nothing to draw.
  std::array<page_rec, page_id_count> t{};
  t[fm_newgame] = {640, 480, 0, 0, 0, draw_newgame_screen};
  t[fm_options] = {640, 480, 0, 226, 274, options_preview_box};
  t[fm_clansel] = {640, 480, 3, 0, 0, draw_clansel_menu};
  t[fm_plrsetup] = {400, 422, 3, 0, 0, draw_colour_picker};
  t[fm_maplist] = {640, 480, 0, 0, 0, draw_map_picker};
  // No painter: the page consists of its background picture and its widgets.
  t[fm_mainmenu] = {300, 250, 0};
  t[fm_unitset] = {640, 480, 0, 0, 0, draw_unitset_screen};
  t[fm_loadgame] = {640, 480, 0, 0, 0, at_own_corner<draw_saves_screen>};
  t[fm_shop] = {640, 480, 3, 0, 0, at_own_corner<draw_shop_screen>};
  return t;
}

std::array<page_rec, page_id_count> dialog_table() {
  std::array<page_rec, page_id_count> t{};
  // Just the painter is set, so the entry keeps its 0 x 0 size. DrawGameMnu also falls back on it
  // for dialog ids outside the table.
  t[dlg_none].painter = cmd_menu_when_open;
  t[dlg_unitpalette] = {412, 342, 1, 0, 0, draw_unit_palette};
  t[dlg_build] = {640, 480, 1, 0, 0, draw_build_dialog};
  t[dlg_transfer] = {308, 274, 1, 0, 0, draw_transfer_dialog};
  t[dlg_storage] = {640, 514, 1, 0, 0, draw_storage_dialog};
  t[dlg_selfdestruct] = {174, 84, 1, 0, 0, cmd_menu_when_open};
  t[dlg_research] = {360, 330, 1, 0, 0, draw_research_dialog};
  t[dlg_allocation] = {640, 480, 1, 0, 0, draw_allocation_dialog};
  t[dlg_unitinfo] = {640, 480, 1, 0, 0, draw_unit_info};
  t[dlg_gamemenu] = {300, 230, 1, 0, 0, cmd_menu_when_open};
  t[dlg_reports] = {640, 480, 1, 0, 0, draw_reports};
  t[dlg_rename] = {300, 230, 1, 0, 0, cmd_menu_when_open};
  t[dlg_claninfo] = {400, 422, 1, 0, 0, at_own_corner<draw_claninfo>};
  t[dlg_colours] = {400, 422, 1, 0, 0, at_own_corner<draw_colours_dialog>};
  t[dlg_diplomacy] = {400, 422, 1, 0, 0, at_own_corner<draw_diplomacy>};
  t[dlg_saveload] = {640, 480, 1, 0, 0, at_own_corner<draw_saves_screen>};
  t[dlg_upgrades] = {640, 480, 1, 0, 0, at_own_corner<draw_shop_screen>};
  return t;
}

void draw_background(ptypspr ctx, int32_t state, int32_t id, int32_t x, int32_t y) {
  // A negative result means there is no picture, so the sign has to be tested before the value is
  // used as an index.
  const int32_t bg = page_background(state, id);
  if (bg >= 0 && bg_redraw) PutSprite(ctx, frame_sprs[static_cast<size_t>(bg)], x, y);
}

// Guards the page tables as well as the columns of screen_bg; valid ids run from 0 to 16.
bool page_id(int32_t id) { return id >= 0 && id < page_id_count; }

void paint(const page_rec& page, ptypspr ctx, int32_t x, int32_t y) {
  // The entry's offset is added here, so painters receive their final corner: the options preview
  // on a page at (100, 50) is called with (326, 324).
  if (page.painter) page.painter(ctx, x + page.painter_dx, y + page.painter_dy);
}

}  // namespace

// Filled during static initialisation, so a static initialiser in another source file can't count
// on finding the entries there.
std::array<page_rec, page_id_count> frame_menu_pages = frame_menu_table();
std::array<page_rec, page_id_count> dialog_pages = dialog_table();

int32_t page_background(int32_t state, int32_t id) {
  // The state picks the row and the id the column of screen_bg; both are checked before the
  // lookup, which lets callers pass raw ids.
  if (state < gs_none || state > gs_setup || !page_id(id)) return screen_bg_none;
  const int32_t bg = screen_bg[state][id];
  // A number at or past frame_pic_count becomes none, since callers index frame_sprs with the
  // result. Negative table values pass through unchanged.
  return bg < frame_pic_count ? bg : screen_bg_none;
}

void DrawFramemnu(ptypspr ctx) {
  fe_guard_void(tag_draws, "DrawFramemnu", [&] {
    int32_t x = 0, y = 0, page = 0;
    frame_origin(x, y, page);
    draw_background(ctx, pgame->game_state, frame_menu_id, x, y);
    if (page_id(frame_menu_id)) paint(frame_menu_pages[static_cast<size_t>(frame_menu_id)], ctx, x, y);
    // Cleared last: draw_background reads bg_redraw, so clearing it earlier would lose the
    // picture.
    menu_redraw = bg_redraw = 0;
  });
}

void DrawGameMnu(ptypspr ctx) {
  fe_guard_void(tag_draws, "DrawGameMnu", [&] {
    int32_t x = 0, y = 0, page = 0;
    frame_origin(x, y, page);
    const int32_t d = pmenus->dialog_id;
    draw_background(ctx, pgame->game_state, d, x, y);
    // draw_background can take d unchecked because page_background rejects bad ids, but the table
    // lookup needs its own check.
    paint(page_id(d) ? dialog_pages[static_cast<size_t>(d)] : dialog_pages[dlg_none], ctx, x, y);
  });
}

void draw_unit_info(ptypspr ctx, int32_t x, int32_t y) {
  const plrtyp* p = frame_player();
  // -1 stands for no selection. It ends in the same branch as an id without a unit record: the
  // dialog is closed and nothing is drawn.
  const int32_t u = p && !p->selection.empty() ? p->selection[0] : -1;
  const typunits* unit = u >= 0 ? UnitRecord(u) : nullptr;
  if (!unit) {
    fe_hooks.close_game_dialog(-1);
    return;
  }
  const int32_t gfx = unit->graphics_index;
  // The index may be out of range, the entry empty or the frame missing; in these cases the
  // picture is left out and the texts and stats are still drawn.
  if (gfx >= 0 && gfx < static_cast<int32_t>(eunitsdb.size()) && eunitsdb[static_cast<size_t>(gfx)])
    if (ptypspr pic = unit_frame(eunitsdb[static_cast<size_t>(gfx)]->pic_f, 0)) PutSprite(ctx, pic, x + 11, y + 13);
  GuiText(ctx, x + 340, y + 65, UnitMarkText(u) + UnitDisplayNameById(u) + " " + UnitUpgradeText(u, false), 2);
  if (const typunitsdb* type = UnitTypeOf(*unit)) GuiTextWrap(ctx, x + 340, y + 80, 280, 160, type->description, 0);
  Draw_stats(ctx, x + 15, y + 295, x + 268, y + stats_panel_foot, u, 1, 0, stats_rows_full);  // with its upgrade increments
}
