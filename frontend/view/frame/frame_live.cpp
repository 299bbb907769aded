/*
 * Draws the changing part of the frame over what Draw_Framebase left. Draw_Framedyn does nothing
 * while loading or without a current player; in play it hands over to draw_play_frame, and
 * otherwise it shows the minimap, with the player's boxes added on two menus. The minimap corner
 * found by draw_minimap_box is passed on to draw_visible_area so that picture and view rectangle
 * line up. The open dialog and palette_placing decide which texts and previews appear. The loading
 * box is separate and is drawn by its own call.
 */
#include "frontend/view/frame/frame_live.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/model/cell_lists.h"
#include "core/model/game_states.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/map/minimap.h"
#include "frontend/view/units/placement_preview.h"

namespace {

constexpr int32_t pic_loading = 33;
// The division used for the spacing of stored cells, however many of them are drawn.
constexpr int32_t stored_cells_per_box = 10;

ptypspr pic(int32_t n) { return frame_sprs[static_cast<size_t>(n)]; }

// Runs before the other parts of the play frame, so that this call's texts and pictures land on
// fresh border pieces instead of on those of the previous call.
void repaint_live_corners(ptypspr ctx) {
  const int32_t W = ctx->width, H = ctx->height;
  PutSpriteMasked(ctx, pic(pic_top_right), W - pic(pic_top_right)->width - 1, 0);
  PutSpriteMasked(ctx, pic(pic_bottom), pic(pic_bottom_left)->width, H - pic(pic_bottom)->height - 1);
  PutSprite(ctx, pic(pic_bottom_right), W - pic(pic_bottom_right)->width - 1, H - pic(pic_bottom_right)->height - 1);
}

void centred_in(ptypspr ctx, int32_t element, const std::string& text) {
  const elem_rect r = elem_box(element);
  GuiTextCentered(ctx, r.x + r.w / 2, r.y, text, 0);
}

// A unit graphics entry by index; null when there is none.
typeunitsdb* gfx_entry(int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(eunitsdb.size()) ? eunitsdb[static_cast<size_t>(i)] : nullptr;
}

void draw_video(ptypspr ctx, const typeunitsdb* g) {
  // Accepts null, so the result of gfx_entry can be passed in directly.
  if (!g || !g->video.loaded || g->video.frame_count <= 0) return;
  const elem_rect r = elem_box(ie_unit_view_box);
  PutAnimFrame(ctx, g->video, r.x, r.y, video_frame(g->video.frame_count, g->video.speed, frame_time));
}

void wrap_in(ptypspr ctx, int32_t element, const std::string& text, int32_t style) {
  const elem_rect r = elem_box(element);
  GuiTextWrap(ctx, r.x, r.y, r.w, r.h, text, style);
}

void draw_unit_view(ptypspr ctx, const plrtyp& p) {
  const int32_t u = p.selection.empty() ? -1 : p.selection[0];
  const typunits* unit = u >= 0 ? OnMapRecord(u) : nullptr;
  // Three cases share the view box. A selected unit on the map shows its video and name, unless
  // the palette is open or a type is being placed. Without placing, every other situation shows
  // the clan and credits. While placing, the chosen palette type is shown, or nothing when
  // palette_type has no graphics entry.
  if (unit && pmenus->dialog_id != dlg_unitpalette && !palette_placing) {
    draw_video(ctx, gfx_entry(unit->graphics_index));
    wrap_in(ctx, ie_unit_view_name_box, UnitMarkText(u) + UnitDisplayNameById(u) + UnitUpgradeText(u, true), 17);
  } else if (!palette_placing) {
    draw_clan_box(ctx);
    draw_credits_box(ctx);
  } else if (const typeunitsdb* g = gfx_entry(palette_type)) {
    draw_video(ctx, g);
    wrap_in(ctx, ie_unit_view_name_box, g->gfx_title, 2);
  }
}

void draw_minimap_box(ptypspr ctx, int32_t& mx, int32_t& my) {
  const elem_rect r = elem_box(ie_minimap);
  mx = r.x + 1;
  my = r.y - 2;
  // Brings minimap_canvas up to date, so it has to come before the canvas is copied to the screen.
  draw_minimap();
  PutSprite(ctx, &minimap_canvas, mx, my);
}

void draw_visible_area(ptypspr ctx, int32_t mx, int32_t my) {
  const int32_t mw = pgame->map_width, mh = pgame->map_height;
  if (mw <= 0 || mh <= 0) return;
  // Pixels per cell: the map is shrunk to fit 112 pixels but never enlarged. A map of 224 by 112
  // cells gives 0.5 and is 56 pixels high, so oy is 28. A view 40 cells wide starting at cell 20
  // then begins at mx + 10 and is 20 pixels wide.
  const double s = std::min({112.0 / mw, 112.0 / mh, 1.0});
  const int32_t ox = round_even32(112 - mw * s) / 2, oy = round_even32(112 - mh * s) / 2;
  int32_t x1 = mx + ox + round_even32(view_cell_x * s), y1 = my + oy + round_even32(view_cell_y * s);
  int32_t x2 = x1 + round_even32(mapview.cells_x * s), y2 = y1 + round_even32(mapview.cells_y * s);
  // A view reaching past the map's edge is cut to the minimap picture, so the rectangle does not
  // spill onto the frame.
  x1 = std::max(x1, mx);
  y1 = std::max(y1, my + 1);
  x2 = std::min(x2, mx + 111);
  y2 = std::min(y2, my + 112);
  DrawBox(ctx, x1, y1, x2, y2, 1);
}

void draw_minimap_drag(ptypspr ctx, int32_t x, int32_t y) {
  const int_elem_rec& m = int_elems[ie_minimap];
  // Both the press and the present pointer must lie on the minimap; a drag that began elsewhere or
  // has left it draws no box.
  if (drag_box && in_anchor_rect(x, y, m) && in_anchor_rect(press_x, press_y, m)) DrawBox(ctx, press_x, press_y, x, y, 4);
}

bool in_field(int32_t x, int32_t y) {
  // All four comparisons are strict, so a pointer exactly on the field's edge counts as outside.
  return gamefield_x < x && x < gamefield_x + gamefield_w && gamefield_y < y && y < gamefield_y + gamefield_h;
}

// Under texts that stand on the map where the frame lets it show.
uint8_t dark_ground() { return NearestColor(crgb{20, 20, 20}); }

void draw_coordinates(ptypspr ctx, int32_t x, int32_t y) {
  if (!IsOnMap(cursor_cell_x, cursor_cell_y) || !in_field(x, y)) return;
  char text[32];
  // Pads to three digits, so cell 7, 12 reads 007:012. Two full-length integers with the colon
  // need 24 bytes, which the buffer holds.
  std::snprintf(text, sizeof text, "%03d:%03d", cursor_cell_x, cursor_cell_y);
  // Over a see-through frame the figures stand on the map: they get the dark
  // ground the stored cells beside them have, from 3 rows above their ink.
  if (frame_transparent) {
    const elem_rect r = elem_box(ie_coordinates_box);
    FillBox(ctx, r.x + 1, r.y - 3, r.x + r.w - 1, r.y + r.h - 3, dark_ground());
  }
  centred_in(ctx, ie_coordinates_box, text);
}

// The first unit of the cursor cell that the player sees and that is not
// ground cover.
int32_t unit_under_pointer() {
  const aunu* list = CellList(cursor_cell_x, cursor_cell_y);
  // A cell without a list gives -1, the same answer as a cell where no unit passes the tests.
  if (!list) return -1;
  for (const unutyp& e : *list) {
    const typunits* unit = OnMapRecord(e.unit_id);
    // Visibility is asked for the current player, so a unit hidden from that player is passed over
    // and not named.
    if (unit && core_is_visible(cursor_cell_x, cursor_cell_y, pgame->current_player, e.unit_id) &&
        !TestUnitProp(*unit, code_ground_cover))
      return e.unit_id;
  }
  return -1;
}

void draw_pointer_unit(ptypspr ctx) {
  const int32_t u = unit_under_pointer();
  if (u >= 0) centred_in(ctx, ie_unit_name_box, UnitMarkText(u) + UnitDisplayNameById(u) + " " + UnitUpgradeText(u, false));
}

// The first `count` of ten cells across (or down) the element, each with
// its caption, bright when its slot is in use.
template <class Caption, class Used>
void draw_stored_cells(ptypspr ctx, int32_t element, int32_t count, Caption caption, Used used) {
  const elem_rect r = elem_box(element);
  const bool across = r.w > r.h;
  // Kept as a fraction so that rounding does not add up from cell to cell. An element 124 wide
  // gives 12.4: cells start at 0, 12, 25 and 37, and the tenth at 112.
  const float d = static_cast<float>(across ? r.w : r.h) / stored_cells_per_box;
  const uint8_t inside = dark_ground();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t step = round_even32(i * d), size = round_even32(d);
    const int32_t cx = across ? r.x + step : r.x, cy = across ? r.y : r.y + step;
    const int32_t cw = across ? size : r.w, ch = across ? r.h : size;
    if (frame_transparent) FillBox(ctx, cx + 1, cy + 1, cx + cw - 1, cy + ch - 1, inside);
    GuiTextCentered(ctx, cx + cw / 2, cy + ch / 2, caption(i), used(i) ? 5 : 4);
  }
}

void draw_stored(ptypspr ctx, const plrtyp& p) {
  // A group counts as used when it holds at least one unit.
  draw_stored_cells(
      ctx, ie_stored_selections_box, group_count, [](int32_t i) { return std::to_string(i); },
      [&p](int32_t i) { return !p.groups[static_cast<size_t>(i)].empty(); });
  // Captions start at F5 for slot 0. An x of -1 marks an empty bookmark.
  draw_stored_cells(
      ctx, ie_stored_positions_box, bookmark_count, [](int32_t i) { return "F" + std::to_string(i + 5); },
      [&p](int32_t i) { return p.bookmarks[static_cast<size_t>(i)].x != -1; });
}

void draw_play_frame(ptypspr ctx, int32_t x, int32_t y, const plrtyp& p) {
  repaint_live_corners(ctx);
  draw_end_turn_caption(ctx);
  centred_in(ctx, ie_turn_num_box, std::to_string(pgame->turn));
  draw_player_box(ctx);
  draw_unit_view(ctx, p);
  int32_t mx = 0, my = 0;
  // Must come before the drag box and the view rectangle, since copying the minimap would wipe
  // them out, and it also sets mx and my.
  draw_minimap_box(ctx, mx, my);
  draw_minimap_drag(ctx, x, y);
  draw_visible_area(ctx, mx, my);
  // An open dialog hides the coordinates, the pointer's unit and the stored cells. The placement
  // preview is the exception: it needs the palette dialog, so it is tested separately below.
  if (pmenus->dialog_id == dlg_none) {
    draw_coordinates(ctx, x, y);
    if (IsOnMap(cursor_cell_x, cursor_cell_y)) {
      if (!p.landed) draw_landing_preview(ctx, mapview);
      draw_pointer_unit(ctx);
    }
    draw_stored(ctx, p);
  }
  if (pmenus->dialog_id == dlg_unitpalette && palette_placing && IsOnMap(cursor_cell_x, cursor_cell_y))
    draw_placement_preview(ctx, mapview);
}

}  // namespace

int32_t video_frame(int32_t frame_count, int32_t speed, double t) {
  // Guards the division and the remainder below against zero.
  if (frame_count <= 0 || speed <= 0) return 0;
  // Time in milliseconds, divided by speed, gives a running frame number that wraps at
  // frame_count. With 8 frames, speed 100 and t = 1.25, it is 1250 / 100 = 12, and 12 % 8 = frame
  // 4. The frame depends on the time alone, so no counter is kept for each video.
  return static_cast<int32_t>(round_even(t * 1000) / speed % frame_count);
}

void Draw_Framedyn(ptypspr ctx, int32_t x, int32_t y) {
  fe_guard_void(tag_draws, "Draw_Framedyn", [&] {
    const plrtyp* p = frame_player();
    if (loading_active || !p) return;
    if (pgame->game_state == gs_play) {
      draw_play_frame(ctx, x, y, *p);
      return;
    }
    int32_t mx = 0, my = 0;
    draw_minimap_box(ctx, mx, my);
    // These two menus show whose turn it is; in other states outside play the minimap stands
    // alone.
    if (frame_menu_id == fm_clansel || frame_menu_id == fm_shop) {
      draw_clan_box(ctx);
      draw_credits_box(ctx);
      draw_player_box(ctx);
    }
  });
}

// Works without a player or game state, so it can be called while those are still being loaded.
// The offsets 175 and 40 put the box's centre at the centre of the canvas.
void draw_loading_box(ptypspr ctx) {
  const int32_t bx = ctx->width / 2 - 175, by = ctx->height / 2 - 40;
  PutSprite(ctx, pic(pic_loading), bx, by);
  GuiTextCentered(ctx, bx + 175, by + 3, loading_title, 2);
  // Counts from 1 because the title takes the top row: the first line stands at by + 16 and comes
  // from loading_lines[0].
  for (int32_t i = 1; i <= loading_line_count; ++i)
    GuiText(ctx, bx + 10, by + 6 + 10 * i, loading_lines[static_cast<size_t>(i - 1)], 2);
  // Progress outside 0 to 1 is held at the ends, so the bar stays inside the box. The full length
  // is 348 pixels; a progress of 0.5 gives 174.
  const float share = std::clamp(loading_progress, 0.0f, 1.0f);
  FillBox(ctx, bx + 1, by + 79, bx + 1 + round_even32(348 * share), by + 88, NearestColor(crgb{255, 100, 255}));
}
