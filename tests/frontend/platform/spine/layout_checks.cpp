/*
 * Turns one recorded frame into a list of fault lines by comparing rectangles and reading canvas
 * pixels. The entry point makes a copy of the texts with their ink cut to what still shows, and
 * passes it to the box, panel and contrast checks. The check for covered text and the search for
 * what lies under each ink pixel use the texts as recorded instead. Every check appends to the
 * same list, so faults come out grouped by check, and an empty list means a clean frame.
 */
#include "layout_checks.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "support/contrast.h"
#include "tools/media/page_panels.h"

namespace {

std::string hex(const crgb& c) {
  // Seven characters such as #F0F0F0 and the closing zero fill the eight bytes exactly.
  char s[8];
  std::snprintf(s, sizeof s, "#%02X%02X%02X", c.r, c.g, c.b);
  return s;
}

std::string quoted(const drawn_text& t) { return "\"" + t.text + "\" " + describe(t.ink); }

// Panel corners are offsets from the page's top left, so both are shifted by it: a panel
// (15,32)-(285,235) on a page at (50,20) becomes (65,52)-(335,255).
text_rect moved(const panel_rect& r, const text_rect& at) { return {at.x1 + r.x0, at.y1 + r.y0, at.x1 + r.x1, at.y1 + r.y1}; }

// A text painted again over itself (a widget repainted in the same frame).
bool same_text_again(const drawn_text& a, const drawn_text& b) {
  return a.text == b.text && a.ink.x1 == b.ink.x1 && a.ink.y1 == b.ink.y1 && a.ink.x2 == b.ink.x2 && a.ink.y2 == b.ink.y2;
}

bool in_toolbar(const painted_frame& f, int32_t at) {
  // Offsets run row by row: at width 400, offset 24080 is the pixel (80,60).
  const int32_t x = at % f.canvas->width, y = at / f.canvas->width;
  return rect_inside(text_rect{x, y, x, y}, f.toolbar);
}

// The texts as the frame shows them (ink shrunk to what still shows).
std::vector<drawn_text> shown_texts(const painted_frame& f) {
  std::vector<drawn_text> texts = f.texts;
  keep_shown(texts, *f.canvas, f.toolbar);
  return texts;
}

void box_and_overlap_faults(const std::vector<drawn_text>& texts, const std::vector<control>& controls,
                            std::vector<std::string>& out) {
  for (size_t i = 0; i < texts.size(); ++i) {
    const drawn_text& t = texts[i];
    if (t.refused) out.push_back(quoted(t) + " is not drawn: it would start off the screen");
    if (t.lost > 0) out.push_back(quoted(t) + " loses " + std::to_string(t.lost) + " pixels past the screen's edge");
    if (t.cut) out.push_back(quoted(t) + " is cut short: its box " + describe(t.box) + " holds only a part of it");
    if (t.boxed && !rect_inside(t.ink, t.box)) out.push_back(quoted(t) + " leaves its box " + describe(t.box));
    // Starting at i + 1 reports a colliding pair once, under the text drawn first.
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (rects_meet(t.ink, texts[j].ink) && !same_text_again(t, texts[j]))
        out.push_back(quoted(t) + " runs into " + quoted(texts[j]));
    // A text wholly inside a control passes, as a button's own caption must; only one that
    // straddles the edge is a fault.
    for (const control& c : controls)
      if (rects_meet(t.ink, c.rect) && !rect_inside(t.ink, c.rect))
        out.push_back(quoted(t) + " runs into the " + c.what + " " + describe(c.rect));
  }
}

// The page or dialog picture a text is drawn on: the last drawn before it
// whose rectangle its ink meets.
const drawn_picture* page_under(const painted_frame& f, const drawn_text& t) {
  // Later matches replace earlier ones, so the pictures must be listed in drawing order.
  const drawn_picture* page = nullptr;
  for (const drawn_picture& p : f.pictures)
    if (p.order < t.order && panels_of(p.name) && rects_meet(p.rect, t.ink)) page = &p;
  return page;
}

void panel_faults(const painted_frame& f, const std::vector<drawn_text>& texts, std::vector<std::string>& out) {
  for (const drawn_text& t : texts) {
    const drawn_picture* page = page_under(f, t);
    if (!page) continue;
    if (!rect_inside(t.ink, page->rect)) {
      out.push_back(quoted(t) + " runs out of its page " + page->name + " " + describe(page->rect));
      // A text that leaves its page gets this one line; its panel borders are not tested as well.
      continue;
    }
    const page_panels& p = *panels_of(page->name);
    std::vector<std::pair<std::string, text_rect>> borders;
    if (p.title.x1 > 0) borders.push_back({"title band", moved(p.title, page->rect)});
    for (size_t k = 0; k < p.insets.size(); ++k) borders.push_back({"panel " + std::to_string(k + 1), moved(p.insets[k], page->rect)});
    // Wholly inside or wholly outside a border is fine. With a panel ending at y 255, ink from y
    // 225 to 262 crosses it.
    for (const auto& [name, r] : borders)
      if (rects_meet(t.ink, r) && !rect_inside(t.ink, r))
        out.push_back(quoted(t) + " crosses the border of " + page->name + "'s " + name + " " + describe(r));
  }
}

// The pages and dialogs opened over the text before picture p: under them
// the text no longer shows, whatever p paints there.
std::vector<text_rect> pages_between(const painted_frame& f, const drawn_text& t, const drawn_picture& p) {
  std::vector<text_rect> out;
  for (const drawn_picture& q : f.pictures)
    if (q.order > t.order && q.order < p.order && panels_of(q.name) && rects_meet(q.rect, t.ink)) out.push_back(q.rect);
  return out;
}

// A picture drawn after a text over pixels of its ink that still showed,
// other than a page or dialog opening over what lay there.
void covered_faults(const painted_frame& f, std::vector<std::string>& out) {
  for (const drawn_text& t : f.texts)
    for (const drawn_picture& p : f.pictures) {
      if (p.order < t.order || panels_of(p.name) || !rects_meet(p.rect, t.ink)) continue;
      const std::vector<text_rect> pages = pages_between(f, t, p);
      size_t covered = 0;
      for (size_t i = 0; i < t.ink_at.size(); ++i) {
        const int32_t at = t.ink_at[i], x = at % f.canvas->width, y = at / f.canvas->width;
        const text_rect px{x, y, x, y};
        // A pixel that still has the ink's colour was not visibly painted over, so it does not
        // count.
        if (!rect_inside(px, p.rect) || in_toolbar(f, at) || f.canvas->pixels[at] == t.ink_colour[i]) continue;
        // Ink already hidden by a page opened in between was not showing when this picture came.
        if (std::none_of(pages.begin(), pages.end(), [&](const text_rect& r) { return rect_inside(px, r); })) ++covered;
      }
      if (covered > 0)
        out.push_back("the picture " + p.name + " " + describe(p.rect) + " is painted over " + quoted(t));
    }
}

// The least contrast of two entries over the cycle.
double least_over_phases(const painted_frame& f, uint8_t a, uint8_t b, std::map<int32_t, double>& known) {
  // Both entries are below 256, so each ordered pair has its own key: 2 on 1 gives 513. The cache
  // holds for one frame's phases only.
  const int32_t key = a * 256 + b;
  if (const auto k = known.find(key); k != known.end()) return k->second;
  // 21 is the highest contrast ratio there is, black against white.
  double least = 21;
  for (const std::vector<crgb>& pal : *f.phases) least = std::min(least, contrast_ratio(pal[a], pal[b]));
  return known[key] = least;
}

// What each ink pixel of each text is seen against, by the text's order: what
// lay under it, but where the text is painted again over its own ink (a
// caption the frame repaints), what lay under that earlier painting.
std::map<int32_t, std::vector<uint8_t>> grounds(const painted_frame& f) {
  struct inked {
    const std::string* text;
    uint8_t colour, ground;
  };
  // Holds pointers to the frame's own strings, so the frame must outlive this map.
  std::map<int32_t, inked> last;  // by canvas offset
  std::map<int32_t, std::vector<uint8_t>> out;
  for (const drawn_text& t : f.texts) {
    std::vector<uint8_t>& g = out[t.order];
    for (size_t i = 0; i < t.ink_at.size(); ++i) {
      const auto e = last.find(t.ink_at[i]);
      // The colour must match too: if something else was painted here in between, the pixel under
      // the text is no longer its own ink and the new ground counts.
      const bool again = e != last.end() && *e->second.text == t.text && e->second.colour == t.under[i];
      g.push_back(again ? e->second.ground : t.under[i]);
      // Storing the ground just chosen carries the first one through any number of repaints. Light
      // on dark painted twice finds light under it the second time, yet still records dark.
      last[t.ink_at[i]] = {&t.text, t.ink_colour[i], g.back()};
    }
  }
  return out;
}

void contrast_faults(const painted_frame& f, const std::vector<drawn_text>& texts, std::vector<std::string>& out) {
  std::map<int32_t, double> known;
  const std::map<int32_t, std::vector<uint8_t>> ground = grounds(f);
  for (const drawn_text& t : texts) {
    // Index i below reads both this list and the text's ink_at, so the two must stay parallel.
    const std::vector<uint8_t>& under = ground.at(t.order);
    size_t faint = 0, held = 0;
    double worst = 21;
    uint8_t worst_ink = 0, worst_under = 0;
    for (size_t i = 0; i < t.ink_at.size(); ++i) {
      const int32_t at = t.ink_at[i];
      // Ink that was painted over or lies under the toolbar counts neither as faint nor as held.
      if (f.canvas->pixels[at] != t.ink_colour[i] || in_toolbar(f, at)) continue;
      ++held;
      const double c = least_over_phases(f, t.ink_colour[i], under[i], known);
      if (c >= least_text_contrast) continue;
      ++faint;
      if (c < worst) worst = c, worst_ink = t.ink_colour[i], worst_under = under[i];
    }
    // Of 200 held pixels, 20 faint ones pass and 21 fail. A text with no held pixels passes as
    // well.
    if (faint * 10 <= held) continue;
    std::ostringstream s;
    s.precision(3);
    // The colours are those of the first phase, while the ratio is the worst of all phases, so a
    // cycling entry can show a low ratio beside two colours that contrast well.
    s << quoted(t) << " reads " << worst << ":1 (" << hex((*f.phases)[0][worst_ink]) << " on "
      << hex((*f.phases)[0][worst_under]) << ") in " << faint << " of its " << held << " ink pixels";
    out.push_back(s.str());
  }
}

void reach_faults(const painted_frame& f, std::vector<std::string>& out) {
  // Corners are inclusive, so a 400 by 300 canvas ends at (399,299).
  const text_rect screen{0, 0, f.canvas->width - 1, f.canvas->height - 1};
  for (const control& c : f.controls) {
    if (rects_meet(c.rect, f.toolbar)) out.push_back("the touch toolbar covers the " + c.what + " " + describe(c.rect));
    if (!rect_empty(c.rect) && !rect_inside(c.rect, screen)) out.push_back("the " + c.what + " " + describe(c.rect) + " is off the screen");
  }
}

}  // namespace

// This text becomes part of the fault lines, so changing its form changes every line that a known
// fault is matched by.
std::string describe(const text_rect& r) {
  std::ostringstream s;
  s << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
  return s.str();
}

std::vector<std::string> frame_faults(const painted_frame& f) {
  std::vector<std::string> out;
  const std::vector<drawn_text> texts = shown_texts(f);
  std::vector<control> controls = f.controls;
  // Added to a copy, because the reach check compares the frame's own controls with the toolbar
  // and would otherwise report the toolbar as covering itself.
  controls.push_back({"touch toolbar", f.toolbar});
  box_and_overlap_faults(texts, controls, out);
  panel_faults(f, texts, out);
  covered_faults(f, out);
  // Without palettes there are no colours to compare, so contrast is skipped.
  if (f.phases) contrast_faults(f, texts, out);
  reach_faults(f, out);
  return out;
}
