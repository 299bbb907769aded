/*
 * Runs each widget list through its own painter, with one page_at carrying the canvas, the page
 * origin, the page number and the game state. Every painter works in the same order: it leaves if
 * the widget is not shown on this page or nothing has changed, records what it is about to draw,
 * clears dirty, and then blits. Since that record is made before the pictures are looked up, a
 * widget whose picture is missing is not tried again until its value changes or dirty is set.
 * Input and text boxes share the frame helpers.
 */
#include "frontend/ui/widgets/widget_painting.h"

#include "foundation/text/rounding.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/text_trace.h"
#include "frontend/platform/shared/widgets.h"

namespace {

constexpr int32_t inputbox_middle_wide = 18;   // "inpbox_c.png", width 170
constexpr int32_t inputbox_middle_short = 39;  // "inpbx_cs.png", width 40

// Built once per draw_gui call. Widget coordinates are relative to the page, so painters add ox
// and oy to them before drawing.
struct page_at {
  ptypspr canvas;
  int32_t ox, oy, page, state;
  bool has(const byteset& modes, const byteset& pages) const {
    return on_page(modes, pages, state, page);
  }
};

void strip_blit(ptypspr canvas, int32_t strip, int32_t frame, int32_t x, int32_t y) {
  if (ptypspr spr = strip_frame(strip, frame)) PutSpriteTransparent(canvas, spr, x, y, 0);
}

// An index outside bitmap_fonts gives 0 instead of a read past the table; paint_button then places
// the caption as if it had no height.
int32_t font_height(int32_t font) {
  if (font < 0 || static_cast<size_t>(font) >= bitmap_fonts.size()) return 0;
  return bitmap_fonts[static_cast<size_t>(font)].glyph_height;
}

void paint_checkbox(const page_at& p, checkbox_type& c) {
  if (!c.enabled || !p.has(c.modes, c.pages)) return;
  const bool v = *c.value != 0;
  if (v == c.drawn_value && !c.dirty) return;
  c.drawn_value = v;
  c.dirty = false;
  strip_blit(p.canvas, c.sprite_set, v ? 1 : 0, p.ox + c.x, p.oy + c.y);
}

void paint_scrollbox(const page_at& p, scrollbox_type& s) {
  if (!s.enabled || !p.has(s.modes, s.pages)) return;
  if (*s.value == s.drawn_value && !s.dirty) return;
  s.drawn_value = *s.value;
  s.dirty = false;
  // At a limit the matching state is forced to 1 and stored in the widget, so it outlasts this
  // draw. With min_value 0 and value 0, kind 0 then uses down frame 2 and kind 1 uses down frame
  // 3. This must come before the frames are chosen.
  if (*s.value <= s.min_value) s.down_state = 1;
  if (*s.value >= s.max_value) s.up_state = 1;
  int32_t down_frame = 0, up_frame = 0;
  if (s.kind == 0) {
    down_frame = 1 + s.down_state;
    up_frame = 3 * s.up_state;
  } else if (s.kind == 1) {
    down_frame = 3 * s.down_state;
    up_frame = 1 + s.up_state;
  } else {
    // Any other kind draws nothing, yet it already counts as drawn.
    return;
  }
  strip_blit(p.canvas, s.sprite_set, down_frame, p.ox + s.down_x, p.oy + s.down_y);
  strip_blit(p.canvas, s.sprite_set, up_frame, p.ox + s.up_x, p.oy + s.up_y);
}

void paint_scrollbar(const page_at& p, scrollbar_type& s) {
  if (!p.has(s.modes, s.pages)) return;
  if (*s.value == s.drawn_value && !s.dirty) return;
  s.drawn_value = *s.value;
  s.dirty = false;
  ptypspr track = frame_sprite(s.frame);
  ptypspr knob = frame_sprite(s.frame + 1);
  if (!track || !knob) return;
  const float v = *s.value;
  // The knob's offset along the track: 0 below min_value, the full track width above max_value,
  // and proportional between them. With a track 200 wide, a range of 0 to 10 and a value of 2.5,
  // the offset is 50.
  int32_t pos = 0;
  if (v > s.max_value) {
    pos = track->width;
  } else if (v >= s.min_value) {
    const float share = static_cast<float>(track->width) * ((v - s.min_value) / (s.max_value - s.min_value));
    pos = round_even32(share);
  }
  PutSpriteTransparent(p.canvas, track, p.ox + s.x, p.oy + s.y, 0);
  // The knob is drawn after the track so that it lies on top, centred on the offset and on the
  // track's top edge.
  PutSpriteTransparent(p.canvas, knob, p.ox + s.x + pos - knob->width / 2, p.oy + s.y - knob->height / 2, 0);
}

// The rectangle of an input or text box's frame, which holds its text.
text_rect box_frame_rect(const page_at& p, int32_t x, int32_t y, int32_t width) {
  // The far edges are inclusive, hence the - 1. The right end piece is taken to be as wide as the
  // left one. Without the picture both sizes are 0 and the rectangle has no height.
  ptypspr end = strip_frame(strip_inputbox, 0);
  const int32_t h = end ? end->height : 0, w = end ? end->width : 0;
  return text_rect{p.ox + x, p.oy + y, p.ox + x + inputbox_border + width + w - 1, p.oy + y + h - 1};
}

// The frame shared by input and text boxes: two end pieces and the middle
// picture that fits the width.
void paint_box_frame(const page_at& p, int32_t x, int32_t y, int32_t width) {
  const int32_t left = p.ox + x, top = p.oy + y, middle = left + inputbox_border;
  strip_blit(p.canvas, strip_inputbox, 0, left, top);
  auto middle_piece = [&](int32_t index, int32_t offset) {
    if (ptypspr spr = frame_sprite(index)) PutSprite(p.canvas, spr, middle + offset, top);
  };
  if (width == 170) middle_piece(inputbox_middle_wide, 0);
  if (width == 40) middle_piece(inputbox_middle_short, 0);
  // The 40-pixel piece is laid four times to fill 125 pixels. The last one starts at 85 rather
  // than 120, overlapping the third, so that it ends exactly at 125. A width other than 170, 40 or
  // 125 gets the two end pieces and no middle.
  if (width == 125)
    for (int32_t offset : {0, 40, 80, 85}) middle_piece(inputbox_middle_short, offset);
  strip_blit(p.canvas, strip_inputbox, 1, middle + width, top);
}

void paint_inputbox(const page_at& p, inputbox_type& b) {
  if (!b.enabled || !p.has(b.modes, b.pages)) return;
  if (*b.text == b.drawn_text && !b.dirty) return;
  b.drawn_text = *b.text;
  b.dirty = false;
  paint_box_frame(p, b.x, b.y, b.width);
  // One star for each byte of the text, so the variable keeps the real text and only the drawn
  // copy is masked.
  const std::string shown = b.password ? std::string(b.text->size(), '*') : *b.text;
  // A named local, so that the hold lasts until the text call below has finished.
  const text_box_hold text_box(box_frame_rect(p, b.x, b.y, b.width));
  GuiText(p.canvas, p.ox + b.x + inputbox_border + 3, p.oy + b.y + 7, shown, 2);
}

void paint_textbox(const page_at& p, textbox_type& t) {
  if (!t.visible || !p.has(t.modes, t.pages)) return;
  // The comparison uses the text before macro expansion. When only the result of a macro changes,
  // dirty must be set to get a repaint.
  if (*t.text == t.drawn_text && !t.dirty) return;
  t.drawn_text = *t.text;
  t.dirty = false;
  paint_box_frame(p, t.x, t.y, t.width);
  const std::string shown = expand_text_macro(*t.text);
  const int32_t x = p.ox + t.x + inputbox_border, y = p.oy + t.y + 7;
  const text_box_hold text_box(box_frame_rect(p, t.x, t.y, t.width));
  // The text keeps a margin of 3 pixels at each side: a width of 170 centres it at 82 + 3 = 85.
  if (t.centred) GuiTextCentered(p.canvas, x + (t.width - 6) / 2 + 3, y, shown, t.style);
  else GuiText(p.canvas, x + 3, y, shown, t.style);
}

void paint_label(const page_at& p, label_type& l) {
  // A label remembers no drawn text, so whoever changes its text, colour or position has to set
  // dirty.
  if (!l.visible || !p.has(l.modes, l.pages) || !l.dirty) return;
  l.dirty = false;
  const std::string shown = expand_text_macro(l.text);
  const int32_t x = p.ox + l.x, y = p.oy + l.y;
  const auto font = static_cast<uint8_t>(l.font);
  if (l.align == 0) DrawText(p.canvas, x, y, shown, font, l.colour, l.shadow, l.edge);
  if (l.align == 1) DrawTextCentered(p.canvas, x, y, shown, font, l.colour, l.shadow, l.edge);
  if (l.align == 2) DrawTextRight(p.canvas, x, y, shown, font, l.colour, l.shadow, l.edge);
}

void paint_button(const page_at& p, button_type& b) {
  if (!b.enabled || !p.has(b.modes, b.pages)) return;
  if (b.pressed == b.drawn_pressed && !b.dirty) return;
  b.drawn_pressed = b.pressed;
  b.dirty = false;
  const int32_t font = b.pressed ? b.font_down : b.font_up;
  const uint8_t colour = b.pressed ? b.colour_down : b.colour_up;
  const uint8_t shadow = b.pressed ? b.shadow_down : b.shadow_up;
  const uint8_t edge = b.pressed ? b.edge_down : b.edge_up;
  const int32_t x = p.ox + b.x, y = p.oy + b.y;
  strip_blit(p.canvas, b.sprite_set, b.pressed ? 1 : 0, x, y);
  ptypspr up = strip_frame(b.sprite_set, 0);
  if (!up) return;
  // The height comes from the unpressed frame in both states, so pressing moves the caption by
  // exactly one pixel. With a frame 20 high and a font 8 high, it sits at y + 5, or y + 6 when
  // pressed.
  const int32_t caption_y = y + up->height / 2 - font_height(font) / 2 - 1 + (b.pressed ? 1 : 0);
  const text_box_hold caption_box(text_rect{x, y, x + up->width - 1, y + up->height - 1});
  DrawTextCentered(p.canvas, x + up->width / 2, caption_y, expand_text_macro(b.caption),
                   static_cast<uint8_t>(font), colour, shadow, edge);
}

template <class T, class F>
void paint_all(const page_at& p, std::vector<T*>& list, F painter) {
  // List order is drawing order, so where widgets overlap the later one wins. The entries are
  // dereferenced unchecked and must not be null.
  for (T* w : list) painter(p, *w);
}

}  // namespace

void draw_gui(ptypspr canvas) {
  try {
    page_at p{canvas, 0, 0, 0, current_game_state()};
    // Fills in the origin and page, so it has to run before the first painter.
    gui_origin_hook(p.ox, p.oy, p.page);
    paint_all(p, checkbox_list, paint_checkbox);
    paint_all(p, scrollbox_list, paint_scrollbox);
    paint_all(p, scrollbar_list, paint_scrollbar);
    paint_all(p, inputbox_list, paint_inputbox);
    paint_all(p, textbox_list, paint_textbox);
    paint_all(p, label_list, paint_label);
    paint_all(p, button_list, paint_button);
  } catch (...) {
    graphics_fatal_error("VKEDraws", "draw_gui");
  }
}
