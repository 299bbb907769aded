/*
 * Paints the purchase screen of set-up and the upgrade view of play from the state in pmenus->zm3.
 * draw_shop_screen fills one shop_view per call, and the helpers read the player, the page corner
 * and the lists from it. Set-up adds the purchases and the offers' prices; the statistics, upgrade
 * steps and offers appear in both states once there are types to offer. Painting also has a
 * lasting effect: draw_step_prices moves the step arrows and sets the limits of their scroll
 * boxes, using the row pitch that Draw_stats returned just before.
 */
#include "frontend/view/screens/shop_screen.h"

#include <algorithm>
#include <string>

#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/screens/picture_helpers.h"
#include "frontend/view/frame/stats_panel.h"

namespace {

constexpr int32_t credits_bar_frame = 2;
constexpr const dialog_grid &bought = shop_layout.bought, &offers = shop_layout.offers;
constexpr const dialog_grid& cargo_bar = shop_layout.cargo_bar;
constexpr uint8_t bracket_colour = 255;
// The upper limit given to a step that can be bought.
constexpr int32_t step_range_open = 1000;

// The page corner and the player whose purchase this is.
struct shop_view {
  ptypspr ctx;
  int32_t x0 = 0, y0 = 0;
  int32_t state = 0;
  int32_t player = 0;
  const plrtyp* p = nullptr;
  const zm3dat* z = nullptr;
};

// A bar of value v against full scale s, standing on the cargo bar's foot.
void draw_bar(const shop_view& v, int32_t x, int32_t frame, int32_t value, int32_t scale) {
  ptypspr f = strip_frame(strip_vertical_bars, frame);
  // A zero scale would divide by zero. Otherwise 50 against 200 fills a quarter of the cargo bar's
  // height, a value above the scale is held at the picture's height, and a negative one draws
  // nothing.
  if (!f || scale == 0) return;
  const int32_t h = std::min(round_even32(static_cast<double>(value) / scale * cargo_bar.h), f->height);
  if (h > 0) PutSpriteRect(v.ctx, f, x, v.y0 + cargo_bar.y + cargo_bar.h - h, 0, 0, f->width, h, 0);
}

typeunitsdb* graphics_of(const std::string& type_name) {
  const int32_t g = find_unit_graphics(type_name);
  return g >= 0 && static_cast<size_t>(g) < eunitsdb.size() ? eunitsdb[static_cast<size_t>(g)] : nullptr;
}

const typunitsdb* type_record(int32_t t) {
  return unit_type_valid(t) ? &psysrec->unit_type_table[static_cast<size_t>(t)] : nullptr;
}

void draw_gold_lines(const shop_view& v) {
  const uint8_t gold = NearestColor(crgb{0, 168, 252});
  if (v.state == gs_setup) DrawBox(v.ctx, v.x0 + 337, v.y0 + 32, v.x0 + 452, v.y0 + 32, gold);
  DrawBox(v.ctx, v.x0 + 485, v.y0 + 68, v.x0 + 625, v.y0 + 68, gold);
}

// The last non-zero of the type's materials, fuel and gold stores.
int32_t cargo_capacity(const typunitsdb& t) {
  int32_t cap = 0;
  for (size_t r = 0; r < 3; ++r)
    if (t.resource_block.cap[r] != 0) cap = t.resource_block.cap[r];
  return cap;
}

// 1 + the earlier purchases of the same type.
int32_t ordinal_of(const plrtyp& p, int32_t j) {
  int32_t n = 1;
  // Counting starts at the head of the list, not of the page, so a number stays the same while
  // paging: for tank, truck, tank the third entry is number 2.
  for (int32_t i = 0; i < j; ++i)
    if (kv_view(p.purchase_list[static_cast<size_t>(i)].unit_type_name) ==
        kv_view(p.purchase_list[static_cast<size_t>(j)].unit_type_name))
      ++n;
  return n;
}

void draw_purchases(const shop_view& v) {
  bool shown = false;
  // The stored count is capped at purchase_max before it bounds the index into purchase_list.
  // buy_page is the index of the first entry shown, not a page number.
  const int32_t count = std::min(v.p->purchase_count, purchase_max);
  for (int32_t k = 0; k < bought.rows; ++k) {
    const int32_t j = k + v.z->buy_page;
    if (j < 0 || j >= count) continue;
    const buytyp& e = v.p->purchase_list[static_cast<size_t>(j)];
    const std::string name = kv_text(e.unit_type_name);
    const typunitsdb* t = type_record(VKE_FindUnitType(name));
    typeunitsdb* g = graphics_of(name);
    // An entry whose type or graphics cannot be found leaves its row blank; the rows after it do
    // not move up.
    if (!t || !g) continue;
    shown = true;
    const int32_t y = v.y0 + cell_y(bought, k);
    draw_unit_picture(v.ctx, g->icons, v.x0 + 356, y + 16, v.player);
    GuiTextWrap(v.ctx, v.x0 + 372, y - 2, 82, 24, g->gfx_title + " " + std::to_string(ordinal_of(*v.p, j)), 4);
    if (const int32_t cap = cargo_capacity(*t); cap != 0)
      GuiText(v.ctx, v.x0 + 372, y + 22, purchase_cargo_text(e.cargo, cap), 4);
    if (j == v.z->buy_sel) draw_corner_brackets(v.ctx, v.x0 + 338, y - 2, v.x0 + 370, y + 30, bracket_colour, 0);
  }
  // The cargo figure and bar need at least one purchase drawn on this page and a limit other than
  // 0.
  if (!shown || v.z->cargo_limit == 0) return;
  GuiTextCentered(v.ctx, v.x0 + 432, v.y0 + 268, std::to_string(v.z->cargo), 6);
  draw_bar(v, v.x0 + cargo_bar.x, v.z->cargo_kind, v.z->cargo, v.z->cargo_limit);
}

// Prices of the next upgrade steps, each beside its statistics row (the rows
// pitch); a step that cannot be bought caps its arrows at the current value.
// The arrows stand beside their rows too, as the rows close up for a type of
// many.
void draw_step_prices(const shop_view& v, int32_t pitch) {
  // m counts the rows that have a kind, so the prices close up over the rows without one.
  int32_t m = 0;
  for (size_t i = 0; i < shop_rows; ++i) {
    if (pscrollbox_type box = shop_scrollbox[i]) box->up_y = box->down_y = shop_step_arrows_y + pitch * static_cast<int32_t>(i);
    if (v.z->row_kind[i] == -1) continue;
    const int32_t price = v.z->row_price[i];
    // A price of -1 means there is no next step and shows as ">>". With 50 credits, a price of 50
    // is open, while 60 is shown in style 2 and stops the box at the row's current value. The
    // limits are set again at each paint, so they follow the credits.
    const bool open = price != -1 && price <= v.p->credits;
    GuiTextRight(v.ctx, v.x0 + 350, v.y0 + 300 + pitch * m, price == -1 ? ">>" : std::to_string(price), open ? 6 : 2);
    if (pscrollbox_type box = shop_scrollbox[i]) {
      box->min_value = 0;
      box->max_value = open ? step_range_open : v.z->row_value[i];
    }
    ++m;
  }
}

void draw_offers(const shop_view& v) {
  const auto& types = v.z->types;
  for (int32_t k = 0; k < offers.rows; ++k) {
    const int32_t j = k + v.z->type_page;
    if (j < 0 || static_cast<size_t>(j) >= types.size()) continue;
    const int32_t t = types[static_cast<size_t>(j)];
    const typunitsdb* type = type_record(t);
    const int32_t y = v.y0 + cell_y(offers, k);
    if (type) {
      if (typeunitsdb* g = graphics_of(kv_text(type->name))) {
        draw_unit_picture(v.ctx, g->icons, v.x0 + 499, y + 16, v.player);
        GuiTextWrap(v.ctx, v.x0 + 515, y + 3, 82, 24, g->gfx_title + UpgradeText(t, 0, true), 4);
      }
      if (v.state == gs_setup) {
        const int32_t cost = type->base_values.cost;
        GuiTextRight(v.ctx, v.x0 + 625, y + 10, std::to_string(cost), cost > v.p->credits ? 2 : 6);
      }
    }
    // The brackets depend on the list position alone, so a selected row is marked even when its
    // type has no record.
    if (j == v.z->type_sel) draw_corner_brackets(v.ctx, v.x0 + 481, y - 2, v.x0 + 513, y + 30, bracket_colour, 1);
  }
}

void draw_chosen_type(const shop_view& v) {
  const auto& types = v.z->types;
  if (v.z->type_sel < 0 || static_cast<size_t>(v.z->type_sel) >= types.size()) return;
  const typunitsdb* type = type_record(types[static_cast<size_t>(v.z->type_sel)]);
  if (!type) return;
  if (typeunitsdb* g = graphics_of(kv_text(type->name)))
    if (ptypspr pic = unit_frame(g->pic_f, 0)) PutSprite(v.ctx, pic, v.x0 + 11, v.y0 + 13);
  if (show_description) GuiTextWrap(v.ctx, v.x0 + 28, v.y0 + 38, 280, 130, type->description, 0);
}

}  // namespace

std::string purchase_cargo_text(int32_t cargo, int32_t capacity) {
  // The tests run from full downwards, so the first match wins: of a capacity of 40, a cargo of 40
  // gives "===", 20 gives "-- ", 10 gives "-  " and 0 gives blanks. Each mark has three
  // characters, which keeps the brackets the same number of characters apart.
  const char* mark = cargo == capacity ? "===" : cargo >= capacity / 2 ? "-- " : cargo > 0 ? "-  " : "   ";
  return "(" + std::to_string(cargo) + " <" + mark + ">)";
}

void draw_shop_screen(ptypspr ctx) {
  shop_view v{ctx};
  v.state = pgame->game_state;
  if (v.state != gs_play && v.state != gs_setup) return;
  v.p = frame_player();
  if (!v.p) return;
  v.player = pgame->current_player;
  v.z = &pmenus->zm3;
  int32_t page = 0;
  frame_origin(v.x0, v.y0, page);
  if (bg_redraw) draw_gold_lines(v);
  GuiTextCentered(ctx, v.x0 + 380, v.y0 + 269, std::to_string(v.p->credits), 6);
  if (v.p->start_credits != 0) draw_bar(v, v.x0 + 371, credits_bar_frame, v.p->credits, v.z->saved_credits);
  if (v.state == gs_setup) draw_purchases(v);
  if (v.z->types.empty()) return;
  // A selection outside the list becomes -1 here, so types is not indexed with it; Draw_stats
  // still runs, since its pitch is needed below.
  const int32_t chosen = v.z->type_sel >= 0 && static_cast<size_t>(v.z->type_sel) < v.z->types.size()
                             ? v.z->types[static_cast<size_t>(v.z->type_sel)]
                             : -1;
  const int32_t pitch = Draw_stats(ctx, v.x0 + 15, v.y0 + 295, v.x0 + 268, v.y0 + stats_panel_foot, chosen, 1, 1,
                                   stats_rows_type);
  draw_step_prices(v, pitch);
  draw_offers(v);
  draw_chosen_type(v);
}
