#include "frontend/view/screens/transfer_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/model/unit_checks.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/frame/frame_live.h"
#include "frontend/view/screens/picture_helpers.h"
#include "frontend/view/frame/stats_panel.h"

namespace {

constexpr int32_t fuel_row = 3;
constexpr std::array<int32_t, 4> row_icons = {icon_materials, icon_fuel, icon_gold, icon_fuel};
constexpr int32_t bar_span = 224, bar_height = 30;
constexpr int32_t style_open = 3, style_locked = 2, style_amount = 0;
constexpr int32_t gallery_picture = 20, gallery_title_style = 17, gallery_title_width = 124;
// Titles run under the pictures, their columns a little wider apart.
constexpr int32_t gallery_title_dx = 138, gallery_title_dy = 132, gallery_line_pitch = 11;
constexpr int32_t gallery_columns = palette_layout.columns, gallery_rows = palette_layout.rows;
constexpr int32_t gallery_page = gallery_columns * gallery_rows;
constexpr int32_t gallery_scale = 64;  // pictures show at the 64-pixel tile size

void put_row_icon(ptypspr ctx, int32_t row, int32_t x, int32_t y) {
  if (ptypspr icon = strip_frame(strip_icons, row_icons[static_cast<size_t>(row)])) PutSpriteMasked(ctx, icon, x, y);
}

// The rightmost k pixels of the row's bar picture, k following the position.
void put_bar(ptypspr ctx, int32_t row, double pos, int32_t x, int32_t y) {
  ptypspr bar = strip_frame(strip_small_bars, row);
  if (!bar) return;
  const int32_t k = std::clamp(round_even32(pos * bar_span), 0, bar->width);
  PutSpriteRect(ctx, bar, x, y, bar->width - k, 0, k, bar_height, 0);
}

void unit_picture(ptypspr ctx, int32_t unit, int32_t x, int32_t y) {
  const typunits* u = UnitRecord(unit);
  if (!u || u->graphics_index == -1) return;
  if (typeunitsdb* g = unit_gfx_entry(u->graphics_index)) draw_unit_picture(ctx, g->icons, x, y, -1);
}

// The stocks after the transfer: the giver's on the left, the receiver's on
// the right.
void after_stocks(ptypspr ctx, int32_t x, int32_t ty, int32_t have_a, int32_t amount, int32_t have_b,
                  int32_t style) {
  GuiTextCentered(ctx, x + 96, ty, std::to_string(static_cast<int64_t>(have_a) - amount), style);
  GuiTextCentered(ctx, x + 227, ty, std::to_string(static_cast<int64_t>(amount) + have_b), style);
}

void resource_row(ptypspr ctx, int32_t x, int32_t y, int32_t row) {
  const menusrec& m = *pmenus;
  const auto r = static_cast<size_t>(row);
  const bool locked = m.gm3_off[r] != 0;
  const int32_t ty = y + 16 + 12 * row, by = y + 88 + 37 * row;
  after_stocks(ctx, x, ty, m.gm3_stock_a[r], m.gm3_amount[r], m.gm3_stock_b[r], locked ? style_locked : style_open);
  put_row_icon(ctx, row, x + 58, ty - 6);
  put_row_icon(ctx, row, x + 192, ty - 6);
  if (locked) return;
  GuiTextCentered(ctx, x + 160, ty, std::to_string(m.gm3_amount[r]), style_amount);
  put_row_icon(ctx, row, x + 130, ty - 5);
  put_bar(ctx, row, m.gm3_pos[r], x + 44, by);
  put_row_icon(ctx, row, x + 2, by);
  put_row_icon(ctx, row, x + 292, by);
}

void tank_row(ptypspr ctx, int32_t x, int32_t y) {
  const menusrec& m = *pmenus;
  const typunits* a = UnitRecord(m.gm3_unit_a);
  const typunits* b = UnitRecord(m.gm3_unit_b);
  if (!a || !b) return;
  const bool locked = m.gm3_fuel_off != 0;
  const int32_t amount = m.gm3_amount[fuel_row];
  after_stocks(ctx, x, y + 52, a->current_values.fuel, amount, b->current_values.fuel,
               locked ? style_locked : style_open);
  put_row_icon(ctx, fuel_row, x + 58, y + 46);
  if (locked) return;
  GuiTextCentered(ctx, x + 209, y + 33, std::to_string(amount), style_amount);
  put_bar(ctx, fuel_row, m.gm3_pos[fuel_row], x + 44, y + 199);
}

// Frame 0 of the map frames with its hot spot where a 64-pixel tile's
// would be: doubled from 32-pixel tiles, halved from 128-pixel ones.
void gallery_sprite(ptypspr ctx, typuspr& set, int32_t px, int32_t py) {
  ptypspr f = unit_frame(set, 0);
  if (!f) return;
  if (tile_size == gallery_scale / 2) PutSpriteX2(ctx, f, px + gallery_scale - 2 * f->hot_x, py + gallery_scale - 2 * f->hot_y);
  else if (tile_size == gallery_scale * 2) PutSpriteHalf(ctx, f, px + gallery_scale - f->hot_x / 2, py + gallery_scale - f->hot_y / 2);
  else PutSprite(ctx, f, px + tile_size - f->hot_x, py + tile_size - f->hot_y);
}

// A title wider than its column takes a second line above the first, both
// in the dark band under the picture; what still does not fit is cut at a
// word.
void gallery_title(ptypspr ctx, int32_t x, int32_t y, const std::string& title) {
  const int32_t font = text_styles[gallery_title_style].font;
  size_t first_end = std::string::npos;
  if (TextWidth(font, title) > gallery_title_width)
    for (size_t at = title.find(' '); at != std::string::npos && TextWidth(font, title.substr(0, at)) <= gallery_title_width;
         at = title.find(' ', at + 1))
      first_end = at;
  if (first_end == std::string::npos) {
    GuiText(ctx, x, y, fit_words(gallery_title_style, title, gallery_title_width), gallery_title_style);
    return;
  }
  GuiText(ctx, x, y - gallery_line_pitch, title.substr(0, first_end), gallery_title_style);
  GuiText(ctx, x, y, fit_words(gallery_title_style, title.substr(first_end + 1), gallery_title_width), gallery_title_style);
}

void gallery_entry(ptypspr ctx, int32_t x, int32_t y, int32_t c, int32_t r, const std::vector<int32_t>& types) {
  const int64_t slot = int64_t{gallery_page} * palette_page + gallery_columns * r + c;
  if (slot < 0 || slot >= static_cast<int64_t>(types.size())) return;
  const int32_t e = types[static_cast<size_t>(slot)];
  typeunitsdb* g = unit_gfx_entry(e);
  if (!g) return;
  // Held to the width that the right-hand column leaves before the frame's edge.
  const std::string title = g->gfx_title + " " + UpgradeText(e, 0, false);
  const int32_t px = x + cell_x(palette_layout, c), py = y + cell_y(palette_layout, r);
  gallery_title(ctx, x + 6 + gallery_title_dx * c, py + gallery_title_dy, title);
  // A video that came without frames is passed over for the still picture.
  if (g->video.loaded && g->video.frame_count > 0)
    PutAnimFrame(ctx, g->video, px, py, video_frame(g->video.frame_count, g->video.speed, frame_time));
  else
    gallery_sprite(ctx, g->sprites, px, py);
}

}  // namespace

void draw_transfer_dialog(ptypspr ctx, int32_t x, int32_t y) {
  unit_picture(ctx, pmenus->gm3_unit_a, x + 32, y + 34);
  unit_picture(ctx, pmenus->gm3_unit_b, x + 270, y + 34);
  for (int32_t row = 0; row < fuel_row; ++row) resource_row(ctx, x, y, row);
  if (pgame->rules.fuel && pgame->rules.fuel_transfer) tank_row(ctx, x, y);
}

void draw_unit_palette(ptypspr ctx, int32_t x, int32_t y) {
  if (palette_placing) return;
  PutSprite(ctx, frame_sprs[gallery_picture], x, y);
  const std::vector<int32_t> types = gallery_types();
  for (int32_t c = 0; c < gallery_columns; ++c)
    for (int32_t r = 0; r < gallery_rows; ++r) gallery_entry(ctx, x, y, c, r, types);
}
