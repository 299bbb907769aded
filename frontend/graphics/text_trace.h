// A record of the texts drawn, for the layout checks of the screens: every
// line or block with the rectangle its ink covers on the screen canvas and
// the box it was drawn for (the box routines' own box, or the widget whose
// caption it is). Recording is off (text_trace null) in the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/graphics/sprites.h"

// Inclusive pixel rectangle; empty while x2 < x1.
struct text_rect {
  int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};
bool rect_empty(const text_rect& r);
bool rects_meet(const text_rect& a, const text_rect& b);
bool rect_inside(const text_rect& inner, const text_rect& outer);

struct drawn_text {
  std::string text;
  text_rect ink;      // the ink pixels written (shadows not counted)
  text_rect box;      // meaningful when boxed
  bool boxed = false;
  int32_t lost = 0;   // ink pixels that fell off the canvas
  bool refused = false;  // a line the drawing routine did not draw at all
  bool cut = false;      // a block whose box held only a part of it
  std::vector<int32_t> ink_at;      // the canvas offsets of the ink pixels written
  std::vector<uint8_t> ink_colour;  // and what each was written with
  std::vector<uint8_t> under;       // and what each covered before the text (its shadow not counted)
  int32_t order = 0;                // the place among the texts and pictures drawn
};

// A picture drawn on the traced canvas: the rectangle it was placed at (a
// part of a picture, the part) and the file it came from.
struct drawn_picture {
  std::string name;
  text_rect rect;
  int32_t order = 0;
};

extern std::vector<drawn_text>* text_trace;
extern std::vector<drawn_picture>* picture_trace;  // recorded while text_trace is on too
extern ptypspr text_trace_canvas;  // only texts drawn on this canvas are recorded

// The texts as the canvas shows them once the frame is painted: a text's
// ink shrinks to the pixels that still hold what it wrote and that no later
// text inked again (pixels inside `over`, a panel painted over everything
// and checked on its own, count as held); a text of which less than half
// still shows was painted over and is left out.
void keep_shown(std::vector<drawn_text>& texts, const typspr& canvas, const text_rect& over);

// Holds the box for the texts drawn while it lives (a widget's caption).
struct text_box_hold {
  explicit text_box_hold(const text_rect& box);
  ~text_box_hold();
  text_box_hold(const text_box_hold&) = delete;
  text_box_hold& operator=(const text_box_hold&) = delete;
  text_rect saved;
  bool had;
};

// For the text routines: a text begins (its lines join the open block while
// one is open), an ink pixel or a refused line.
void trace_text_begin(ptypspr canvas, std::string_view text);
void trace_block_open(ptypspr canvas, std::string_view text, const text_rect& box);
void trace_block_close();
void trace_ink(ptypspr canvas, int32_t x, int32_t y);
// Before the text writes a pixel (ink or shadow): what it covers.
void trace_under(ptypspr canvas, int32_t x, int32_t y);
// For the blitters: spr, or a part of it, drawn over the rectangle.
void trace_picture(ptypspr canvas, ptypspr spr, const text_rect& rect);
void trace_refused(ptypspr canvas);
void trace_cut(ptypspr canvas);
