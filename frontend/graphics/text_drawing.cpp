/*
 * Draws bitmap-font text onto 8-bit canvases. The style and alignment forms look up a style or
 * measure the text and end in DrawText, which paints glyph by glyph; the box and wrap forms split
 * the text and call DrawText per line or per byte. Trace calls run alongside: trace_under before a
 * pixel is written, trace_ink after it. The multi-line forms open a trace block, so their many
 * DrawText calls are recorded as one text.
 */
#include "frontend/graphics/text_drawing.h"

#include <string>
#include <vector>

#include "foundation/text/rounding.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/text_trace.h"

namespace {

// Null covers both fonts not loaded and an index out of range, so callers need a single test.
const kvfont* font_of(uint8_t font) {
  if (!fonts_loaded || font >= bitmap_fonts.size()) return nullptr;
  return &bitmap_fonts[font];
}

const text_style_rec& style_of(int32_t style) {
  // A style out of range yields the all-zero record, so its text is still drawn, in font 0 with
  // colour 0 and no shadow or edge.
  static const text_style_rec none{};
  return style >= 0 && style < text_style_count ? text_styles[style] : none;
}

struct pen_colours {
  uint8_t colour, shadow, edge;
};

void put(ptypspr canvas, int32_t x, int32_t y, uint8_t v) {
  if (x >= 0 && x < canvas->width && y >= 0 && y < canvas->height)
    canvas->pixels[static_cast<size_t>(y) * canvas->width + x] = v;
}

void draw_glyph(ptypspr canvas, const kvfont& f, int32_t g, int32_t px, int32_t y, pen_colours c) {
  const kvglyph& e = f.glyphs[g];
  // Glyph rows are padded to whole bytes: a width of 9 takes 2 bytes.
  int32_t row_bytes = (e.width + 7) / 8;
  const uint8_t* bits = f.bitmap.data() + e.offset;
  auto ink = [&](int32_t r, int32_t col) {
    // The leftmost pixel is the highest bit: column 10 is byte 1, mask 0x20.
    return (bits[r * row_bytes + col / 8] & (0x80 >> (col % 8))) != 0;
  };
  for (int32_t r = 0; r < f.glyph_height; ++r)
    for (int32_t col = 0; col < e.width; ++col) {
      if (!ink(r, col)) continue;
      // The shadow lies one pixel right and down. Rows run downwards, so ink of the same glyph at
      // that spot is drawn later and covers it.
      if (c.shadow) {
        trace_under(canvas, px + col + 1, y + r + 1);
        put(canvas, px + col + 1, y + r + 1, c.shadow);
      }
      trace_under(canvas, px + col, y + r);
      // An edge pixel is one whose upper-left neighbour is ink too. The r and col tests keep that
      // lookup inside the glyph.
      bool edge = c.edge && r > 0 && col > 0 && ink(r - 1, col - 1);
      put(canvas, px + col, y + r, edge ? c.edge : c.colour);
      // Has to follow the put, because the trace reads the ink colour back from the canvas.
      trace_ink(canvas, px + col, y + r);
    }
}

// A line to draw and the font that measures it.
void draw_line(ptypspr canvas, int32_t x, int32_t y, std::string_view text, uint8_t font,
               pen_colours c) {
  DrawText(canvas, x, y, text, font, c.colour, c.shadow, c.edge);
}

// Lines broken at the byte that reaches the box width.
void draw_box_lines(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view text,
                    uint8_t font, const kvfont& f, pen_colours c) {
  std::string line;
  int32_t width = 0, dy = 0;
  for (char ch : text) {
    bool amp = ch == '&';
    int32_t a = amp ? 0 : glyph_advance(f, static_cast<uint8_t>(ch));
    // Strictly less, so a line stays narrower than the box: with advances of 5 in a box 20 wide,
    // the fourth byte would reach 20 and starts a new line.
    if (!amp && width + a < x2 - x1) {
      line += ch;
      width += a;
      continue;
    }
    // Also runs for an empty line, so two "&" in a row leave a blank row.
    draw_line(canvas, x1, y1 + dy - 2, line, font, c);
    // The "&" is dropped, while any other byte that did not fit opens the next line and brings its
    // advance along.
    line = amp ? std::string() : std::string(1, ch);
    width = a;
    dy += f.glyph_height + 1;
    // Tested after a line is drawn, so the first line appears however low the box is. With a glyph
    // height of 10 and a box 33 high, dy goes 11, 22, 33 and drawing stops after three lines.
    if (dy >= y2 - y1) {
      trace_cut(canvas);
      return;
    }
  }
  if (!line.empty()) draw_line(canvas, x1, y1 + dy - 2, line, font, c);
}

}  // namespace

void DrawText(ptypspr canvas, int32_t x, int32_t y, std::string_view text, uint8_t font,
              uint8_t colour, uint8_t shadow, uint8_t edge) {
  const kvfont* f = font_of(font);
  if (!f || !canvas || !canvas->pixels) return;
  // Opens the trace entry before the position test, so that trace_refused marks this text and not
  // the previous one.
  trace_text_begin(canvas, text);
  int32_t gh = f->glyph_height;
  // A start outside this range refuses the whole text. A text that starts inside and runs past the
  // right side is clipped pixel by pixel in put.
  if (x < 0 || x >= canvas->width - gh || y < 0 || y >= canvas->height - gh) {
    if (!text.empty()) trace_refused(canvas);
    return;
  }
  int32_t pen = x;
  for (char ch : text) {
    // The cast keeps bytes of 128 and up from becoming negative indices where char is signed.
    int32_t g = glyph_remap[static_cast<uint8_t>(ch)];
    if (!glyph_drawable(*f, g)) {
      pen += font_gap;
      continue;
    }
    draw_glyph(canvas, *f, g, pen, y, pen_colours{colour, shadow, edge});
    pen += f->glyphs[g].width + f->spacing;
  }
  // An estimate from glyph height and byte count, not a count of written pixels: 4 bytes at height
  // 10 add 1200.
  pixels_drawn += gh * gh * static_cast<int32_t>(text.size()) * 3;
}

void DrawTextStyle(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style) {
  const text_style_rec& s = style_of(style);
  DrawText(canvas, x, y, text, s.font, s.colour, s.shadow, s.edge);
}

int32_t DrawTextCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text, uint8_t font,
                         uint8_t colour, uint8_t shadow, uint8_t edge) {
  if (!font_of(font)) return 0;
  // Rounds down: a width of 25 centred on 100 starts at 88.
  int32_t half = TextWidth(font, text) / 2;
  DrawText(canvas, x - half, y, text, font, colour, shadow, edge);
  return half;
}

int32_t DrawTextStyleCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text,
                              int32_t style) {
  const text_style_rec& s = style_of(style);
  return DrawTextCentered(canvas, x, y, text, s.font, s.colour, s.shadow, s.edge);
}

void DrawTextRight(ptypspr canvas, int32_t x, int32_t y, std::string_view text, uint8_t font,
                   uint8_t colour, uint8_t shadow, uint8_t edge) {
  // A text wider than x would start below 0, and DrawText then refuses it whole instead of cutting
  // its left part.
  DrawText(canvas, x - TextWidth(font, text), y, text, font, colour, shadow, edge);
}

void DrawTextStyleRight(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style) {
  const text_style_rec& s = style_of(style);
  DrawTextRight(canvas, x, y, text, s.font, s.colour, s.shadow, s.edge);
}

void DrawTextBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 std::string_view text, uint8_t font, uint8_t colour, uint8_t shadow, uint8_t edge) {
  const kvfont* f = font_of(font);
  if (!f) return;
  // The rectangle has inclusive corners, and its top is raised by 2 because the lines are drawn 2
  // pixels above their slots.
  trace_block_open(canvas, text, text_rect{x1, y1 - 2, x2 - 1, y2 - 1});
  draw_box_lines(canvas, x1, y1, x2, y2, text, font, *f, pen_colours{colour, shadow, edge});
  // draw_box_lines may return early, but only to here, so the block is closed on that path too.
  trace_block_close();
}

void DrawTextBoxStyle(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      std::string_view text, int32_t style) {
  const text_style_rec& s = style_of(style);
  DrawTextBox(canvas, x1, y1, x2, y2, text, s.font, s.colour, s.shadow, s.edge);
}

void DrawTextWrap(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text,
                  uint8_t font, uint8_t colour, uint8_t shadow, uint8_t edge) {
  const kvfont* f = font_of(font);
  if (!f) return;
  // What the measuring pass leaves for the drawing pass. Two passes are needed because the first
  // line's y depends on the number of lines.
  struct cell {
    int32_t advance = 0;
    bool breaks = false;  // a new line starts at this byte
  };
  std::vector<cell> cells(text.size());
  int32_t lines = 1, width = 0;
  int64_t blank = -1;  // the remembered blank of the current line
  int32_t before_blank = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '&') {
      cells[i].breaks = true;
      ++lines;
      width = 0;
      blank = -1;
    } else if (ch == ' ') {
      cells[i].advance = font_gap;
      // A blank at the very start is not remembered, since breaking there would only leave an
      // empty first line.
      if (i > 0) {
        blank = static_cast<int64_t>(i);
        before_blank = width;
      }
      width += font_gap;
    } else {
      int32_t a = glyph_advance(*f, static_cast<uint8_t>(ch));
      cells[i].advance = a;
      // A line may fill w exactly, unlike in DrawTextBox.
      if (width + a > w) {
        if (blank >= 0) {
          cells[blank].breaks = true;
          // Moves the word to the new line; the carried width is the blank plus the bytes after
          // it. With w = 30, advances of 5 and a gap of 4, "abc def" overflows at "f": 29 + 5 - 15
          // = 19.
          width = width + a - before_blank;
        } else {
          // No blank to break at, so the word itself is split before this byte.
          cells[i].breaks = true;
          width = a;
        }
        ++lines;
        blank = -1;
      } else {
        width += a;
      }
    }
  }
  int32_t step = f->glyph_height + 1;
  // Half the spare height: h = 50, a step of 11 and 2 lines give (50 - 22) / 2 = 14. More lines
  // than fit make it negative, and the block starts above y.
  int32_t oy = round_even32((static_cast<double>(h) / step - lines) * step / 2);
  int32_t px = x, py = y + oy;
  pen_colours c{colour, shadow, edge};
  trace_block_open(canvas, text, text_rect{x, y, x + w - 1, y + h - 1});
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (cells[i].breaks) {
      px = x;
      py += step;
      // A blank or "&" that breaks the line takes no room on it; any other breaking byte is drawn
      // as its first glyph.
      if (ch == ' ' || ch == '&') continue;
    }
    if (ch == '&') continue;
    // Each byte is a DrawText call of its own, so the start range is tested per byte and those
    // outside it are dropped singly.
    draw_line(canvas, px, py, text.substr(i, 1), font, c);
    px += cells[i].advance;
  }
  trace_block_close();
}

void DrawTextWrapStyle(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h,
                       std::string_view text, int32_t style) {
  const text_style_rec& s = style_of(style);
  DrawTextWrap(canvas, x, y, w, h, text, s.font, s.colour, s.shadow, s.edge);
}

void GuiText(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style) {
  DrawTextStyle(canvas, x, y - 2, text, style);
}

void GuiTextRight(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style) {
  DrawTextStyleRight(canvas, x, y - 2, text, style);
}

int32_t GuiTextCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style) {
  return DrawTextStyleCentered(canvas, x, y - 2, text, style);
}

void GuiTextBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                std::string_view text, int32_t style) {
  // Both y values move, so the box keeps its height and breaks off at the same line.
  DrawTextBoxStyle(canvas, x1, y1 - 2, x2, y2 - 2, text, style);
}

void GuiTextWrap(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text,
                 int32_t style) {
  // Passes y on unchanged, without the two-pixel shift of the other forms.
  DrawTextWrapStyle(canvas, x, y, w, h, text, style);
}

void Font1Text(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style) {
  const text_style_rec& s = style_of(style);
  DrawText(canvas, x, y, text, 1, s.colour, s.shadow, s.edge);
}

int32_t Font1TextCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style) {
  const text_style_rec& s = style_of(style);
  return DrawTextCentered(canvas, x, y, text, 1, s.colour, s.shadow, s.edge);
}

std::string fit_words(int32_t style, std::string_view text, int32_t width) {
  const uint8_t font = style_of(style).font;
  if (TextWidth(font, text) <= width) return std::string(text);
  const std::string_view mark = "...", word_ends = " _-";  // game and save names join their parts so
  size_t end = text.size();
  // Tries the cuts from the longest down: "red_fox-den" is tried as "red_fox..." and then
  // "red...". Searching from end - 1 moves strictly left, so the loop ends.
  while ((end = text.find_last_of(word_ends, end == 0 ? 0 : end - 1)) != std::string_view::npos && end > 0) {
    std::string cut(text.substr(0, end));
    while (!cut.empty() && word_ends.find(cut.back()) != std::string_view::npos) cut.pop_back();
    cut += mark;
    // The size test turns down a cut that held nothing but separators.
    if (cut.size() > mark.size() && TextWidth(font, cut) <= width) return cut;
  }
  // Returned without measuring, so it can be wider than width.
  return std::string(mark);
}
