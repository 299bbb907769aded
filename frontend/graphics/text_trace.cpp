/*
 * Records what text drawing leaves on one chosen canvas while text_trace points to a list. Opening
 * a text or block appends an entry, and later calls add to the last entry, so the order is open,
 * trace_under before a pixel is written, trace_ink after it. keep_shown then reduces such a list
 * to the texts still visible. The state is held in plain globals without locking.
 */
#include "frontend/graphics/text_trace.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

std::vector<drawn_text>* text_trace = nullptr;
std::vector<drawn_picture>* picture_trace = nullptr;
ptypspr text_trace_canvas = nullptr;

namespace {

text_rect held_box;
bool box_held = false;
int32_t open_blocks = 0;
// Shared by texts and pictures, so their entries can be put in one drawing order.
int32_t next_order = 0;
std::unordered_map<int32_t, uint8_t> covered;  // of the text being drawn: offset to what lay there

void grow(text_rect& r, int32_t x, int32_t y) {
  if (rect_empty(r)) r = {x, y, x, y};
  else r = {std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x), std::max(r.y2, y)};
}

bool tracing(ptypspr canvas) { return text_trace && canvas && canvas == text_trace_canvas; }

}  // namespace

// Corners are inclusive, so {5, 5, 5, 5} is one pixel and not empty.
bool rect_empty(const text_rect& r) { return r.x2 < r.x1 || r.y2 < r.y1; }

bool rects_meet(const text_rect& a, const text_rect& b) {
  return !rect_empty(a) && !rect_empty(b) && a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool rect_inside(const text_rect& inner, const text_rect& outer) {
  return rect_empty(inner) ||
         (inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 >= outer.y1 && inner.y2 <= outer.y2);
}

// Saves the previous hold and restores it on destruction, so holds nest and must end in reverse
// order.
text_box_hold::text_box_hold(const text_rect& box) : saved(held_box), had(box_held) {
  held_box = box;
  box_held = true;
}

text_box_hold::~text_box_hold() {
  held_box = saved;
  box_held = had;
}

void trace_text_begin(ptypspr canvas, std::string_view text) {
  // Inside a block no entry is added, so the ink of its lines goes to the block's entry.
  if (!tracing(canvas) || open_blocks > 0) return;
  drawn_text d;
  d.text = text;
  d.box = held_box;
  d.boxed = box_held;
  d.order = next_order++;
  covered.clear();
  text_trace->push_back(d);
}

void trace_block_open(ptypspr canvas, std::string_view text, const text_rect& box) {
  if (!tracing(canvas)) return;
  // Counts nested blocks too, so that each close has its match and only the outermost makes an
  // entry.
  if (open_blocks++ > 0) return;
  drawn_text d;
  d.text = text;
  d.box = box;
  d.boxed = true;
  d.order = next_order++;
  covered.clear();
  text_trace->push_back(d);
}

void trace_block_close() {
  // Takes no canvas and so also runs for blocks that were not traced; the test keeps the count
  // from going negative.
  if (open_blocks > 0) --open_blocks;
}

void trace_ink(ptypspr canvas, int32_t x, int32_t y) {
  if (!tracing(canvas) || text_trace->empty()) return;
  drawn_text& d = text_trace->back();
  if (x < 0 || y < 0 || x >= canvas->width || y >= canvas->height) {
    ++d.lost;
    return;
  }
  const int32_t at = y * canvas->width + x;
  d.ink_at.push_back(at);
  d.ink_colour.push_back(canvas->pixels[at]);
  const auto was = covered.find(at);
  d.under.push_back(was != covered.end() ? was->second : canvas->pixels[at]);
  grow(d.ink, x, y);
}

void trace_under(ptypspr canvas, int32_t x, int32_t y) {
  if (!tracing(canvas) || x < 0 || y < 0 || x >= canvas->width || y >= canvas->height) return;
  const int32_t at = y * canvas->width + x;
  // emplace keeps the first value: where ink falls on the text's own shadow, the background from
  // before the shadow is kept.
  covered.emplace(at, canvas->pixels[at]);
}

void trace_picture(ptypspr canvas, ptypspr spr, const text_rect& rect) {
  // tracing also needs text_trace, so pictures are recorded only while texts are.
  if (!picture_trace || !tracing(canvas) || !spr) return;
  const std::string& path = spr->source_name;
  const size_t slash = path.find_last_of('/');
  picture_trace->push_back({slash == std::string::npos ? path : path.substr(slash + 1),
                            rect, next_order++});
}

void keep_shown(std::vector<drawn_text>& texts, const typspr& canvas, const text_rect& over) {
  // A pixel that a later text inked again shows that text, even in the
  // same colour: the texts are walked from the last drawn.
  std::vector<bool> later(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height));
  std::vector<drawn_text> shown;
  for (auto d = texts.rbegin(); d != texts.rend(); ++d) {
    text_rect ink;
    size_t held = 0;
    for (size_t i = 0; i < d->ink_at.size(); ++i) {
      const int32_t at = d->ink_at[i], x = at % canvas.width, y = at / canvas.width;
      const bool own = canvas.pixels[at] == d->ink_colour[i] && !later[static_cast<size_t>(at)];
      // A pixel inside over counts as held even when its colour changed or a later text inked it.
      if (!own && !rect_inside(text_rect{x, y, x, y}, over)) continue;
      ++held;
      grow(ink, x, y);
    }
    // Marked after the count, so a text that inks a pixel twice does not hide itself. Dropped
    // texts mark their pixels as well.
    for (int32_t at : d->ink_at) later[static_cast<size_t>(at)] = true;
    // Keeps a text with at least half its ink held: of 10 pixels, 5 are enough and 4 are not.
    // Texts without ink stay.
    if (!d->ink_at.empty() && held * 2 < d->ink_at.size()) continue;
    d->ink = ink;
    shown.push_back(std::move(*d));
  }
  // Collected from last to first, so reversing restores drawing order.
  texts.assign(std::make_move_iterator(shown.rbegin()), std::make_move_iterator(shown.rend()));
}

void trace_refused(ptypspr canvas) {
  if (tracing(canvas) && !text_trace->empty()) text_trace->back().refused = true;
}

void trace_cut(ptypspr canvas) {
  if (tracing(canvas) && !text_trace->empty()) text_trace->back().cut = true;
}
