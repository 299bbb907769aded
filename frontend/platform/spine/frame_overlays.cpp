/*
 * Paints the layer above the state's picture while draw_frame holds the screen lock. The FPS boxes
 * take their place from the layout through layout_box; the other overlays work theirs out from the
 * canvas size, the toolbar settings or the mouse. Drawing also changes shared state: DrawFpsBoxes
 * restarts the pixel count, DrawNetStatus takes a pending network result, and DrawSoftwareCursor
 * saves the area that RestoreCursorArea puts back in a later frame.
 */
#include "frontend/platform/spine/frame_overlays.h"

#include <algorithm>
#include <cstring>

#include "core/model/game_states.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/shared/screen_anchoring.h"
#include "frontend/ui/pages/button_actions.h"


namespace {

constexpr int32_t error_box_picture = 46;
constexpr int32_t error_title_picture = 18;

// The end pieces of input boxes are as wide as the first frame of their strip.
int32_t title_end_width() {
  ptypspr end = strip_frame(strip_inputbox, 0);
  return end != nullptr ? end->width : default_inputbox_border;
}

void put_if(ptypspr canvas, ptypspr spr, int32_t x, int32_t y, bool transparent) {
  if (spr == nullptr) return;
  if (transparent) PutSpriteTransparent(canvas, spr, x, y, 0);
  else PutSprite(canvas, spr, x, y);
}

void fps_box(ptypspr canvas, int32_t element, const std::string& text) {
  int32_t x, y, w, h;
  if (!layout_box(element, x, y, w, h)) return;
  // FillBox takes two corners while the layout gives a size: x 10 and w 60 fill 10 to 70 and
  // centre the text at 40.
  FillBox(canvas, x, y, x + w, y + h, 0);
  DrawTextStyleCentered(canvas, x + w / 2, y + h / 2 - 2, text, 2);
}

void network_box(const std::string& text) { ShowErrorBox(text, LangStr("err")); }

void refresh_saved_games() { PrepareScreen(gs_none, fm_loadgame, 0); }

// The outcome of a network request that the core or the plug-in finished.
void network_result() {
  const int32_t result = psysrec->network_result;
  // Checked before the request kind, so 99 gives the same message for every request and leaves the
  // saved games list alone.
  if (result == 99) {
    network_box("Network: Subsystem not included in this build");
    return;
  }
  switch (psysrec->network_request) {
    case 1:
    case 2:
      // The list is refreshed whether or not the request succeeded, and before any error box is
      // raised.
      refresh_saved_games();
      if (result == 0) network_box("Network: Cannot download file");
      break;
    case 3:
      if (result == 0) network_box("Network: Cannot upload file");
      if (result == 2)
        network_box("Network: " + LangStr(std::string("Русские буквы в имени файла, невозможно отправить."_cp)));
      break;
    case 4:
      refresh_saved_games();
      if (result == 0) network_box("Network: Failed to update sever info");
      break;
    default: break;
  }
}

}  // namespace

bool layout_box(int32_t element, int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
  constexpr int32_t elems[] = {24, 25};  // "FPS_box" and "UDC_box" of the layout
  // Cleared before the range check, so a refused element leaves zeros in the outputs, not stale
  // values.
  x = y = w = h = 0;
  // The upper bound must match the last index of elems; a new layout element needs both changed.
  if (element < 0 || element > layout_udc_box) return false;
  const int_elem_rec& e = int_elems[elems[element]];
  anchor_pos(e, x, y);
  w = e.sx;
  h = e.sy;
  return true;
}

// The count starts again every frame, shown or not: a count kept across
// frames overflows within minutes of play.
void DrawFpsBoxes(ptypspr canvas) {
  // Covers the drawing since the previous call, in whole thousands: 1234567 gives 1234.
  kpixels_per_frame = pixels_drawn / 1000;
  pixels_drawn = 0;
  if (!show_fps) return;
  fps_box(canvas, layout_fps_box, "FPS=" + int_to_str(fps_value));
  fps_box(canvas, layout_udc_box, "UDC=" + int_to_str(kpixels_per_frame));
}

void DrawNetStatus(ptypspr canvas) {
  if (psysrec->network_busy) {
    const int32_t x = canvas->width / 2 - 200;
    TintRect(canvas, x, 12, 400, 40, 0);
    DrawRect(canvas, x, 12, 400, 40, 1);
    DrawTextStyleCentered(canvas, canvas->width / 2, 28, kv_text(psysrec->network_text), 3);
  } else if (psysrec->network_result_pending) {
    // Cleared first, so an outcome is handled once; while network_busy is set it waits.
    psysrec->network_result_pending = 0;
    network_result();
  }
}

void DrawErrorBox(ptypspr canvas) {
  if (!error_box_shown) return;
  // Half of a 400 by 182 box, so a canvas of 800 by 600 puts its corner at (200, 209).
  const int32_t x0 = canvas->width / 2 - 200, y0 = canvas->height / 2 - 91;
  // The border shifts the title parts right of it: with x0 200 and border 10 the title starts at
  // 320, the right end at 490, and the text is centred between them at 405.
  const int32_t border = title_end_width();
  put_if(canvas, frame_sprite(error_box_picture), x0, y0, false);
  put_if(canvas, strip_frame(strip_inputbox, 0), x0 + 110, y0 + 10, true);
  put_if(canvas, frame_sprite(error_title_picture), x0 + 110 + border, y0 + 10, false);
  put_if(canvas, strip_frame(strip_inputbox, 1), x0 + 280 + border, y0 + 10, true);
  DrawTextStyleCentered(canvas, x0 + 195 + border, y0 + 17, error_box_title, 2);
  TintRect(canvas, x0 + 10, y0 + 50, 380, 110, 0);
  DrawTextBoxStyle(canvas, x0 + 20, y0 + 60, x0 + 380, y0 + 110, error_box_text, 0);
}

void DrawSoftwareCursor(ptypspr canvas) {
  if (cursor_index == -1) return;
  ptypspr cursor = cursor_sprite(cursor_index);
  if (cursor == nullptr) return;
  int32_t x = mouse_x, y = mouse_y;
  // A 25-pixel cursor has its hot spot at (12, 12); narrower ones at their
  // corner, wider ones in their middle.
  if (cursor->width == 25) x -= 12, y -= 12;
  else if (cursor->width > 25) x -= cursor->width / 2, y -= cursor->height / 2;
  // Saved before the cursor is drawn and at the shifted position, or the restore would bring back
  // the old pointer or the wrong patch.
  SaveCursorArea(canvas, x, y, cursor->width, cursor->height);
  PutSpriteTransparent(canvas, cursor, x, y, 0);
}

void DrawToolbarLetters(ptypspr canvas) {
  if (!touch_toolbar) return;
  const int32_t w = canvas->width, h = canvas->height;
  FillRect(canvas, w - toolbar_layout.left, h - toolbar_layout.top, toolbar_layout.panel_w, toolbar_layout.panel_h, 0);
  struct letter {
    const char* text;
    int32_t button;
    uint32_t flag;  // 0: always style 0
  };
  static constexpr letter letters[] = {{"T", 6, 0},      {"Z", 5, 0},          {"S", 4, kf_shift},
                                       {"C", 3, kf_ctrl}, {"A", 2, kf_alt},     {"L", 1, kf_lbutton},
                                       {"R", 0, kf_rbutton}};
  const int32_t x = w - toolbar_layout.left + toolbar_layout.letter_dx;
  for (const letter& l : letters) {
    const int32_t y = toolbar_button_top(h, l.button) + toolbar_layout.letter_dy;
    // A flag of 0 never matches, so T and Z stay in style 0; L starts in style 5 because
    // reset_frontend_state sets kf_lbutton.
    GuiText(canvas, x, y, l.text, (toolbar_flags & l.flag) != 0 ? 5 : 0);
  }
}

void DrawOverlays(ptypspr canvas) {
  DrawFpsBoxes(canvas);
  DrawNetStatus(canvas);
  DrawErrorBox(canvas);
  DrawSoftwareCursor(canvas);
  DrawToolbarLetters(canvas);
}
