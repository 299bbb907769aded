#include "frontend/view/screens/research_dialogs.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/frame/stats_panel.h"

namespace {

constexpr int32_t style_figures = 4, style_line = 0, style_overflow = 2;
constexpr int32_t bar_height = 30, fuel_bar_skip = 29;
constexpr int32_t res_fuel_row = 1;

// Attack, shots, range, armor, hits, speed, scan, cost.
constexpr std::array<int32_t, research_topics> topic_icons = {icon_attack, icon_shots, icon_range, icon_armor,
                                                              icon_hits,   icon_speed, icon_scan,  icon_gold};

// Frame r of the bar strip from column R(width * f) to its right end, drawn
// from (x, y): the fuller f, the shorter the bar. The fuel picture's first
// columns are never shown.
void draw_bar(ptypspr ctx, int32_t r, int32_t x, int32_t y, double f) {
  const ptypspr pic = strip_frame(strip_bars, r);
  if (!pic) return;
  const int32_t k = round_even32(pic->width * std::clamp(f, 0.0, 1.0)) + (r == res_fuel_row ? fuel_bar_skip : 0);
  if (k < pic->width) PutSpriteRect(ctx, pic, x, y, k, 0, pic->width - k, bar_height, 0);
}

// One resource of the domain; sums run in 64 bits so that no stored value
// can overflow them.
struct domain_row {
  int32_t r;
  int64_t use, prod, store, cap, prod_max;
};

std::string figure(int64_t v) { return std::to_string(v); }

void draw_balance(ptypspr ctx, const domain_row& d, int32_t x, int32_t by) {
  const int64_t left = d.prod - d.use, v = left > 0 ? d.prod : d.use;
  if (v > 0) draw_bar(ctx, d.r, x + 174, by + 107, static_cast<double>(v - d.use) / static_cast<double>(v));
  const std::string text = figure(d.use) + " (" + (left >= 0 ? "+" : "") + figure(left) + " / turn)";
  Font1TextCentered(ctx, x + 295, by + 115, text, style_line);
}

// A domain without stores shows a stock of 0; a stock that the next turn
// would push past the capacity is shown in the warning style.
void draw_stock(ptypspr ctx, const domain_row& d, int32_t x, int32_t by) {
  int64_t shown = 0;
  if (d.cap != 0) {
    draw_bar(ctx, d.r, x + 174, by + 145, static_cast<double>(d.cap - d.store) / static_cast<double>(d.cap));
    shown = d.store;
  }
  const int64_t next = shown + d.prod - d.use;
  std::string text = figure(shown);
  if (d.prod != 0 || d.use != 0) text += " (" + figure(std::min(next, d.cap)) + ")";
  text += " / " + figure(d.cap);
  Font1TextCentered(ctx, x + 295, by + 153, text, next > d.cap ? style_overflow : style_line);
}

void draw_production(ptypspr ctx, const domain_row& d, int32_t x, int32_t by) {
  if (d.prod_max != 0)
    draw_bar(ctx, d.r, x + 174, by + 69, static_cast<double>(d.prod_max - d.prod) / static_cast<double>(d.prod_max));
  Font1TextCentered(ctx, x + 295, by + 77, figure(d.prod) + " / " + figure(d.prod_max), style_line);
}

}  // namespace

void draw_research_dialog(ptypspr ctx, int32_t x, int32_t y) {
  const plrtyp* p = frame_player();
  if (!p) return;
  for (int32_t t = 0; t < research_topics; ++t) {
    const auto i = static_cast<size_t>(t);
    const int32_t ry = y + 70 + 28 * t;
    if (ptypspr icon = strip_frame(strip_icons, topic_icons[i])) PutSpriteMasked(ctx, icon, x + 160, ry);
    DrawTextStyleRight(ctx, x + 58, ry + 4, std::to_string(p->working_centres[i]), style_figures);
    DrawTextStyleRight(ctx, x + 275, ry + 4, "+" + std::to_string(10 * p->research_levels[i]) + "%", style_figures);
    if (p->working_centres[i] != 0)
      DrawTextStyleRight(ctx, x + 330, ry + 4, std::to_string(p->turns_left[i]), style_figures);
  }
}

void draw_allocation_dialog(ptypspr ctx, int32_t x, int32_t y) {
  const menusrec& m = *pmenus;
  for (int32_t r = 0; r < 3; ++r) {
    const auto i = static_cast<size_t>(r);
    const domain_row d{r, m.alloc_resv[i], m.alloc_prod[i], m.alloc_stock[i], m.alloc_cap[i], m.alloc_mine[i]};
    const int32_t by = y + 120 * r;
    draw_balance(ctx, d, x, by);
    draw_stock(ctx, d, x, by);
    draw_production(ctx, d, x, by);
  }
}
