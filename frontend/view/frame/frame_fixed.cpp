/*
 * Paints the parts of the frame that stay put between full repaints, and supplies the geometry and
 * player helpers that the live part shares. Draw_Framebase works from back to front: backdrop,
 * border, loading titles, then controls, each covering what lies below it. Positions are looked up
 * again through elem_box at each use, so nothing here caches the layout. The clan, credits and
 * player boxes stand outside that path and do not look at the redraw flag.
 */
#include "frontend/view/frame/frame_fixed.h"

#include <algorithm>
#include <string>

#include "core/model/game_states.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/screen_anchoring.h"

const std::array<const char*, clan_name_count> clan_display_names = {
    "", "Ironbound", "Wayfarers", "Deepwater", "Skyward", "Forgewright", "Farsight", "Emberline", "Stonehold",
};

// The result is a valid index into clan_display_names for whatever clan is stored: clan 7 gives
// entry 8, while 8 and -1 both give entry 0.
int32_t clan_entry(int32_t clan) { return clan >= 0 && clan + 1 < clan_name_count ? clan + 1 : 0; }

// The pointer leads into pgame->players and is not owned by the caller. It has to be tested, since
// a current_player outside 0 to max_players - 1 gives null.
const plrtyp* frame_player() {
  const int32_t p = pgame->current_player;
  return p >= 0 && p < max_players ? &pgame->players[static_cast<size_t>(p)] : nullptr;
}

void draw_end_turn_caption(ptypspr ctx) {
  // Serves both as the pixel shift and as the style switch: held down, the caption moves one pixel
  // right and down and takes style 5 instead of 0.
  const int32_t b = busy ? 1 : 0;
  const elem_rect e = elem_box(ie_end_turn_box);
  GuiTextCentered(ctx, e.x + e.w / 2 + b, e.y + 4 + b, LangStr("endturn"), 5 * b);
}

elem_rect elem_box(int32_t element) {
  const int_elem_rec& e = int_elems[element];
  elem_rect r;
  // Only the position depends on the anchoring; the size is taken from the record as it is.
  anchor_pos(e, r.x, r.y);
  r.w = e.sx;
  r.h = e.sy;
  return r;
}

namespace {

// Frame pictures of the zoom knob and the frame-rate window.
constexpr int32_t pic_zoom_knob = 11, pic_fps_window = 14;
// Used as a base: a pressed toggle takes the next style, 16.
constexpr int32_t style_button_up = 15;

ptypspr pic(int32_t n) { return frame_sprs[static_cast<size_t>(n)]; }

// With a see-through frame the piece is drawn masked; otherwise it is copied whole.
void put_by_flag(ptypspr ctx, ptypspr spr, int32_t x, int32_t y) {
  if (frame_transparent) PutSpriteMasked(ctx, spr, x, y);
  else PutSprite(ctx, spr, x, y);
}

void put_strip(ptypspr ctx, int32_t strip, int32_t frame, int32_t x, int32_t y) {
  if (ptypspr f = strip_frame(strip, frame)) PutSpriteMasked(ctx, f, x, y);
}

ptypspr backdrop_picture() {
  // When memory is short, picture 0 is used whatever backdrop_index says. Otherwise an index out
  // of range means no backdrop.
  if (mem_short) return picture_sprs[0];
  if (backdrop_index < 0 || backdrop_index >= picture_count) return nullptr;
  return picture_sprs[static_cast<size_t>(backdrop_index)];
}

void draw_backdrop(ptypspr ctx, uint8_t fps, int32_t state) {
  ptypspr p = backdrop_picture();
  if (!p) return;
  const int32_t W = ctx->width, H = ctx->height;
  // In these two states no border is drawn, so the picture is centred on the whole canvas;
  // elsewhere it is centred on the game field.
  if ((state == gs_none || state == gs_handover) && !loading_active) {
    PutSprite(ctx, p, W / 2 - p->width / 2, H / 2 - p->height / 2);
    if (fps) {
      // The box starts 70 pixels above the canvas, so only its lower part shows. The fill comes
      // first because the masked picture leaves it visible in places.
      FillBox(ctx, W - 140, -70, W - 20, 50, 0);
      PutSpriteMasked(ctx, pic(pic_fps_window), W - 140, -70);
    }
  } else {
    PutSprite(ctx, p, gamefield_x + gamefield_w / 2 - p->width / 2, gamefield_y + gamefield_h / 2 - p->height / 2);
  }
}

// An edge piece repeated down from y0 until it covers the span; a piece
// without height is not tiled.
void tile_down(ptypspr ctx, ptypspr piece, int32_t x, int32_t y0, int32_t span) {
  if (piece->height <= 0) return;
  // The loop runs to n inclusive, so the last piece overshoots rather than leaving a gap: a span
  // of 100 with a piece 30 high gives n = 3 and four pieces, covering 120.
  const int32_t n = span / piece->height;
  for (int32_t i = 0; i <= n; ++i) PutSprite(ctx, piece, x, y0 + i * piece->height);
}

void draw_border(ptypspr ctx) {
  const int32_t W = ctx->width, H = ctx->height;
  // The edges go first and the corners last, because the side tiles may run past their span and
  // the bottom corners are drawn over the excess.
  put_by_flag(ctx, pic(pic_top), pic(pic_top_left)->width, 0);
  tile_down(ctx, pic(pic_left), 0, pic(pic_top_left)->height,
            H - pic(pic_top_left)->height - pic(pic_bottom_left)->height);
  tile_down(ctx, pic(pic_right), W - pic(pic_right)->width - 1, pic(pic_top_right)->height,
            H - pic(pic_top_right)->height - pic(pic_bottom_right)->height);
  PutSpriteMasked(ctx, pic(pic_bottom), pic(pic_bottom_left)->width, H - pic(pic_bottom)->height - 1);
  put_by_flag(ctx, pic(pic_top_left), 0, 0);
  PutSpriteMasked(ctx, pic(pic_top_right), W - pic(pic_top_right)->width - 1, 0);
  put_by_flag(ctx, pic(pic_bottom_left), 0, H - pic(pic_bottom_left)->height - 1);
  put_by_flag(ctx, pic(pic_bottom_right), W - pic(pic_bottom_right)->width - 1, H - pic(pic_bottom_right)->height - 1);
}

void centred_title(ptypspr ctx, int32_t element, const std::string& text) {
  const elem_rect r = elem_box(element);
  GuiTextCentered(ctx, r.x + r.w / 2, r.y, text, 0);
}

void draw_loading_titles(ptypspr ctx) {
  centred_title(ctx, ie_unit_view_name_box, LangStr("gnam"));
  centred_title(ctx, ie_unit_name_box, "<KorvanO> " + std::string(program_version));
  centred_title(ctx, ie_turn_num_box, "0");
}

// The knob's offset along the slider for zoom z: the slider's share of the
// zoom range, held inside the slider.
int32_t knob_offset(int32_t slider_w, float z) {
  // Zoom 1 is the left end of the slider. With max_zoom 5, zoom 2 and a slider 100 wide, the share
  // is 0.25 and the offset 25. When max_zoom is 1 the range is 0, and the share is set to 0 to
  // avoid dividing by it.
  const double range = mapview.max_zoom - 1;
  const double share = range > 0 ? std::clamp(static_cast<float>(z - 1.0f) / range, 0.0, 1.0) : 0.0;
  return round_even32(slider_w * share);
}

void draw_toggles_and_knob(ptypspr ctx, const plrtyp& p) {
  for (int32_t i = 0; i < display_option_count; ++i) {
    // The toggles' element ids must run on from ie_ut0 in the order of display_options; the
    // language keys frm-0, frm-1 and so on use the same index.
    const elem_rect r = elem_box(ie_ut0 + i);
    const int32_t down = p.display_options[static_cast<size_t>(i)] ? 1 : 0;
    put_strip(ctx, strip_toggle_button, down, r.x, r.y);
    DrawTextStyleCentered(ctx, r.x + r.w / 2, r.y + 3, LangStr("frm-" + std::to_string(i)), style_button_up + down);
  }
  const elem_rect s = elem_box(ie_zoom_slider);
  ptypspr knob = pic(pic_zoom_knob);
  // The knob's centre, not its edge, marks the zoom, so at either end half of it hangs over the
  // slider.
  PutSpriteMasked(ctx, knob, s.x - knob->width / 2 + knob_offset(s.w, p.zoom), s.y - knob->height / 2);
  const elem_rect l = elem_box(ie_lock_btn);
  put_strip(ctx, strip_lock_button, p.marking ? 1 : 0, l.x, l.y);
}

void button_caption(ptypspr ctx, int32_t element, const std::string& text) {
  const elem_rect r = elem_box(element);
  GuiTextCentered(ctx, r.x + r.w / 2, r.y + 3, text, 0);
}

void draw_controls(ptypspr ctx, const plrtyp* p) {
  // Toggles, knob and lock button show a player's own settings, so they are left out while loading
  // or without a player. The other buttons need no player.
  if (!loading_active && p) draw_toggles_and_knob(ctx, *p);
  button_caption(ctx, ie_file_btn, LangStr("mm-file"));
  button_caption(ctx, ie_options_btn, LangStr("gb-report"));
  const elem_rect c = elem_box(ie_center_btn);
  put_strip(ctx, strip_find_button, centre_pressed ? 1 : 0, c.x, c.y);
  const elem_rect e = elem_box(ie_end_turn_box);
  put_strip(ctx, strip_end_turn_button, busy ? 1 : 0, e.x, e.y);
  // Must follow the button picture, which would otherwise cover the caption.
  draw_end_turn_caption(ctx);
}

}  // namespace

void Draw_Framebase(ptypspr ctx, uint8_t fps) {
  fe_guard_void(tag_draws, "Draw_Framebase", [&] {
    if (!redraw_requested()) return;
    // Cleared before drawing starts, so a repaint requested during the drawing is kept for the
    // next call.
    clear_redraw();
    const int32_t state = pgame->game_state;
    const bool framed = state == gs_play || state == gs_setup || loading_active;
    // During play the field inside the border is left alone. A state that is neither play nor
    // setup, with no loading, gets the backdrop and nothing else.
    if (state != gs_play || loading_active) draw_backdrop(ctx, fps, state);
    if (framed) draw_border(ctx);
    if (loading_active) draw_loading_titles(ctx);
    if (framed) draw_controls(ctx, frame_player());
  });
}

void draw_clan_box(ptypspr ctx) {
  const plrtyp* p = frame_player();
  if (!p) return;
  const int32_t entry = clan_entry(p->clan);
  ptypspr logo = clan_logo_sprs[static_cast<size_t>(entry)];
  const elem_rect r = elem_box(ie_unit_view_box);
  const int32_t cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  // The panel is 10 pixels larger than the logo each way, leaving a margin of about 5 on all
  // sides. It is drawn first so that the logo and name lie on it.
  FillRect(ctx, cx - (logo->width + 10) / 2, cy - (logo->height + 10) / 2, logo->width + 10, logo->height + 10, 178);
  PutSpriteMasked(ctx, logo, cx - logo->width / 2, cy - logo->height / 2);
  GuiTextCentered(ctx, cx, r.y + 4, clan_display_names[static_cast<size_t>(entry)], 4);
}

void draw_credits_box(ptypspr ctx) {
  const plrtyp* p = frame_player();
  if (!p) return;
  const elem_rect r = elem_box(ie_stats_box);
  const std::string text =
      kv_text(pgame->game_name) + "&" + LangStr("fbuy-credit") + " " + std::to_string(p->credits);
  GuiTextWrap(ctx, r.x + 5, r.y, r.w - 10, r.h, text, 4);
}

void draw_player_box(ptypspr ctx) {
  const plrtyp* p = frame_player();
  if (!p) return;
  const elem_rect r = elem_box(ie_player_num_box);
  const int32_t cx = r.x + r.w / 2 + 5;
  // The name is drawn first because the returned value, used as half the text's width, places the
  // swatch. With cx 100 and hw 30, the swatch runs from 55 to 65, to the left of the name.
  const int32_t hw = GuiTextCentered(ctx, cx, r.y, LangStr(kv_text(p->name)), 0);
  FillBox(ctx, cx - hw - 15, r.y - 2, cx - hw - 5, r.y + 7, p->colour_number);
}
