/*
 * Turns one block of values from the core into rows of figures, label and icon bar. Draw_stats
 * checks the index and fetches the block; draw_rows makes a table of stat_row entries from it,
 * settles the pitch and drops what does not fit; draw_row sends each remaining entry to the unit
 * or the type painter. The running row number is passed by reference and grows after a row is
 * painted, so a value of zero leaves no gap. draw_stat_row enters at draw_row directly, past the
 * index and height checks.
 */
#include "frontend/view/frame/stats_panel.h"

#include <algorithm>
#include <array>

#include "foundation/text/rounding.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/text_trace.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/page_ids.h"

namespace {

// style_high and style_value share the number 14, so unit figures in the band above a quarter and
// up to half look the same as type-row values.
constexpr int32_t style_label = 11, style_low = 12, style_mid = 13, style_high = 14, style_value = 14;
constexpr int32_t unit_row_pitch = 16, type_row_pitch = 18;
// Type rows close up to this pitch to keep their last row inside a short box.
constexpr int32_t type_row_pitch_least = 14;
// Longest bars, in icons. A longer unit bar is shrunk in proportion, 20 of 60 becoming 10 of 30; a
// longer type bar is cut off at the limit.
constexpr int32_t unit_row_icons = 30, type_row_icons = 80;
constexpr uint8_t unit_row_line = 60, type_row_line = 1;

// In a unit row m is the maximum and c the current value; in a type row m is the value and c its
// increment, which may be negative. step_limit is the widest spacing of the icons in pixels. swap
// is read by unit rows alone.
struct stat_row {
  const char* key;
  int32_t m, c;
  int32_t icon, step_limit;
  uint8_t swap;
};

constexpr size_t full_row_count = 18;

// The order matters: short_rows picks entries by position, so an insertion here must be carried
// over there. The pars-man and pars-aman rows pass one number as both maximum and current, so
// their bars are full.
std::array<stat_row, full_row_count> unit_rows(const statstyp& s) {
  return {{
      {"pars-hits", s.stat_max.hits, s.stat_cur.hits, icon_hits, 8, 0},
      {"pars-amm", s.stat_max.ammo, s.stat_cur.ammo, icon_ammo, 10, 0},
      {"pars-str", s.stat_store_max, s.stat_store_cur, icon_storage, 8, 0},
      {"pars-mat", s.stat_mat_max, s.stat_mat_cur, icon_materials, 10, 0},
      {"pars-amat", s.stat_dmat_max, s.stat_dmat_cur, icon_materials, 10, 0},
      {"pars-fuel", s.stat_fuel_max, s.stat_fuel_cur, icon_fuel, 8, 0},
      {"pars-afuel", s.stat_dfuel_max, s.stat_dfuel_cur, icon_fuel, 8, 0},
      {"pars-eng", s.stat_eng_max, s.stat_eng_cur, icon_power, 8, 0},
      {"pars-aeng", s.stat_deng_max, s.stat_deng_cur, icon_power, 8, 1},
      {"pars-ueng", s.stat_ueng_max, s.stat_ueng_cur, icon_power, 8, 0},
      {"pars-gld", s.stat_gold_max, s.stat_gold_cur, icon_gold, 10, 0},
      {"pars-agld", s.stat_dgold_max, s.stat_dgold_cur, icon_gold, 10, 0},
      {"pars-man", s.stat_men, s.stat_men, icon_population, 10, 0},
      {"pars-aman", s.stat_dman, s.stat_dman, icon_population, 10, 0},
      {"pars-uman", s.stat_uman_max, s.stat_uman_cur, icon_population, 10, 0},
      {"pars-bnz", s.stat_max.fuel, s.stat_cur.fuel, icon_fuel, 8, 0},
      {"pars-spd", s.stat_max.speed, s.stat_cur.speed, icon_speed, 8, 0},
      {"pars-sht", s.stat_max.shots, s.stat_cur.shots, icon_shots, 14, 0},
  }};
}

// The short rows as positions in unit_rows: hits, ammo, materials, fuel,
// gold, tank, shots, storage, speed.
constexpr std::array<size_t, 9> short_rows = {0, 1, 3, 5, 10, 15, 17, 2, 16};

// shop changes just the icon of the cost row here; the values already come from the block the
// caller fetched.
std::array<stat_row, 11> type_rows_of(const statstyp& s, bool shop) {
  const parstyp& v = s.stat_max;
  const parstyp& u = s.stat_upg;
  return {{
      {"par-atk", v.attack, u.attack, icon_attack, 10, 0},
      {"par-sht", v.shots, u.shots, icon_shots, 14, 0},
      {"par-rng", v.range, u.range, icon_range, 10, 0},
      {"par-amm", v.ammo, u.ammo, icon_ammo, 10, 0},
      {"par-arm", v.armor, u.armor, icon_armor, 10, 0},
      {"par-hits", v.hits, u.hits, icon_hits, 10, 0},
      {"par-scn", v.scan, u.scan, icon_scan, 14, 0},
      {"par-spd", v.speed, u.speed, icon_speed, 10, 0},
      {"par-bnz", v.fuel, u.fuel, icon_fuel, 10, 0},
      {"par-cost", v.cost, u.cost, shop ? icon_gold : icon_materials, 12, 0},
      {"par-area", v.area, u.area, icon_area, 12, 0},
  }};
}

void put_icon(ptypspr ctx, int32_t frame, int32_t x, int32_t y) {
  if (ptypspr icon = strip_frame(strip_icons, frame)) PutSpriteMasked(ctx, icon, x, y);
}

// m must not be zero; draw_row has dropped such rows. Without swap, a ratio above 0.5 gives
// style_mid, above 0.25 style_high, and the rest style_low. swap exchanges the two outer styles,
// for a value that is worse the fuller it is.
int32_t figures_style(int32_t m, int32_t c, uint8_t swap) {
  const double ratio = static_cast<double>(c) / m;
  const int32_t low = swap ? style_mid : style_low, high = swap ? style_low : style_mid;
  return ratio > 0.5 ? high : ratio > 0.25 ? style_high : low;
}

void unit_style_row(ptypspr ctx, int32_t bx, int32_t by, int32_t x2, int32_t row, int32_t w,
                    const std::string& label, int32_t m, int32_t c, int32_t icon, int32_t step_limit, uint8_t swap) {
  // Held before the figures are printed, so text and bar agree and the count of empty icons, m -
  // c, cannot go negative.
  c = std::clamp(c, 0, m);
  const int32_t ry = by + unit_row_pitch * row;
  {
    const text_box_hold figures(text_rect{bx - 2, ry - 6, bx + 49, ry + 9});
    DrawTextStyleCentered(ctx, bx + 25, ry - 2, std::to_string(c) + "/" + std::to_string(m), figures_style(m, c, swap));
  }
  {
    const text_box_hold caption(text_rect{bx + 50, ry - 6, bx + 77, ry + 9});
    DrawTextStyle(ctx, bx + 50, ry - 2, label, style_label);
  }
  // From here m and c are icon counts, not values; the figures had to be printed before this.
  scale_icon_counts(m, c, icon);
  if (m > unit_row_icons) {
    c = round_even32(static_cast<double>(c) * unit_row_icons / m);
    m = unit_row_icons;
  }
  // Icons sit step_limit apart while they fit and closer together otherwise: 20 icons in 100
  // pixels with a limit of 8 stand 5 apart.
  const double step = std::min(static_cast<double>(w) / m, static_cast<double>(step_limit));
  // Empty icons first, so that where a tight step makes icons overlap, the full ones lie on top.
  for (int32_t i = c; i < m; ++i) put_icon(ctx, icon + 1, bx + 78 + round_even32(i * step), ry - 5);
  for (int32_t i = 0; i < c; ++i) put_icon(ctx, icon, bx + 78 + round_even32(i * step), ry - 5);
  if (row > 0) DrawBox(ctx, bx, ry - 6, x2, ry - 6, unit_row_line);
}

void type_style_row(ptypspr ctx, int32_t bx, int32_t by, int32_t x2, int32_t row, int32_t pitch, int32_t w,
                    const std::string& label, int32_t m, int32_t c, int32_t icon, int32_t step_limit,
                    int32_t minus_icon) {
  const int32_t ry = by + pitch * row;
  {
    const text_box_hold figures(text_rect{bx - 2, ry - 4, bx + 24, ry + 13});
    DrawTextStyleRight(ctx, bx + 23, ry, std::to_string(m), style_value);
  }
  {
    const text_box_hold caption(text_rect{bx + 25, ry - 4, bx + 69, ry + 13});
    DrawTextStyle(ctx, bx + 25, ry, label, style_label);
  }
  // The figure above shows the whole value; the limit applies to the bar alone.
  m = std::min(m, type_row_icons);
  // A decrement shows at most as many minus icons as the bar has icons.
  c = std::clamp(c, -type_row_icons, m);
  // A decrement needs slots beyond the value: m = 10 and c = -3 share the width among 13. An
  // increment is already part of m and adds none.
  const double step = std::min(static_cast<double>(w) / (c < 0 ? m - c : m), static_cast<double>(step_limit));
  if (c < 0) {
    // The minus icons move one further step right to leave room for the dividing line. With m =
    // 10, c = -3 and a step of 10, the line stands at bx + 178 and the first minus icon at bx +
    // 180.
    for (int32_t i = 0; i < m - c; ++i) {
      const int32_t x = bx + 70 + round_even32(i * step);
      if (i < m) put_icon(ctx, icon, x, ry - 5 + i % 5);
      else put_icon(ctx, minus_icon, x + round_even32(step), ry - 5 + i % 5);
    }
  } else {
    for (int32_t i = 0; i < m; ++i) {
      // The last c icons are the increment and are set apart. With m = 10, c = 3 and a step of 10,
      // the seventh icon starts at bx + 130, the line stands at bx + 148 and the eighth icon
      // starts at bx + 151.
      const int32_t apart = i >= m - c ? round_even32(step + 1) : 0;
      put_icon(ctx, icon, bx + 70 + round_even32(i * step) + apart, ry - 5 + i % 5);
    }
  }
  if (c != 0) {
    const int32_t sx = bx + 78 + round_even32((c < 0 ? m : m - c) * step);
    DrawBox(ctx, sx, ry - 1, sx, ry + 10, type_row_line);
  }
  if (row > 0) DrawBox(ctx, bx, ry - 4, x2, ry - 4, type_row_line);
}

constexpr int32_t type_row_height = 14, unit_row_height = 10;

// The lowest pixel row of panel row `row`: its figures, label and icons end
// above the next row's separator.
int32_t row_bottom(int32_t y1, int32_t row, uint8_t type_row, int32_t pitch) {
  // With y1 = 0, unit row 2 ends at 1 + 32 + 9 = 42, one pixel above the separator of row 3 at 1 +
  // 48 - 6 = 43.
  const int32_t by = y1 + 1;
  return type_row ? by + pitch * row + type_row_height - 1 : by + unit_row_pitch * row + unit_row_height - 1;
}

// The pitch that keeps n type rows above y2, no closer than the least.
int32_t fitting_type_pitch(int32_t y1, int32_t y2, int32_t n) {
  // A single row has no gap to share out, and n - 1 would divide by zero.
  if (n < 2) return type_row_pitch;
  // Room for the tops of the rows after the first. With y1 = 0, y2 = 170 and 11 rows it is 156,
  // which gives a pitch of 15; the last row then ends at 164.
  const int32_t room = y2 - (y1 + 1) - (type_row_height - 1);
  return std::clamp(room / (n - 1), type_row_pitch_least, type_row_pitch);
}

void draw_row(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t& row, int32_t pitch, const std::string& label,
              int32_t m, int32_t c, int32_t icon, int32_t step_limit, uint8_t swap, uint8_t type_row,
              int32_t minus_icon) {
  if (m <= 0) return;
  const int32_t bx = x1 + 2, by = y1 + 1;
  // The 85 pixels cover the text columns and the last icon. In a panel narrower than that the
  // width becomes 0 and the icons stack on one spot instead of running left.
  const int32_t w = std::max(x2 - x1 - 85, 0);
  if (type_row) type_style_row(ctx, bx, by, x2, row, pitch, w, label, m, c, icon, step_limit, minus_icon);
  else unit_style_row(ctx, bx, by, x2, row, w, label, m, c, icon, step_limit, swap);
  ++row;
}

// Rows that would reach below y2 are left out: a short box shows the first
// rows whole rather than rows over what lies beneath it. Type rows first
// close up so that all of them fit. Gives the type rows' pitch.
int32_t draw_rows(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const statstyp& s, uint8_t type_rows,
                  uint8_t shop, uint8_t row_set) {
  int32_t row = 0, pitch = type_row_pitch;
  auto draw = [&](const stat_row& r, uint8_t type_row, int32_t minus_icon) {
    // A row that does not fit leaves the row number unchanged, so the later ones fail the same
    // test and the panel ends there.
    if (r.m <= 0 || row_bottom(y1, row, type_row, pitch) > y2) return;
    draw_row(ctx, x1, y1, x2, row, pitch, LangStr(r.key), r.m, r.c, r.icon, r.step_limit, r.swap, type_row, minus_icon);
  };
  if (type_rows) {
    const auto rows = type_rows_of(s, shop != 0);
    // Counts by the same test that draw uses, so the pitch is worked out for exactly the rows that
    // have something to show.
    const auto n = std::count_if(rows.begin(), rows.end(), [](const stat_row& r) { return r.m > 0; });
    pitch = fitting_type_pitch(y1, y2, static_cast<int32_t>(n));
    // Position 9 is the cost row of type_rows_of; this index must follow if that table is
    // reordered.
    for (size_t i = 0; i < rows.size(); ++i) draw(rows[i], 1, i == 9 ? icon_materials + 1 : icon_hits);
    return pitch;
  }
  const auto rows = unit_rows(s);
  if (row_set == stats_rows_short) {
    for (size_t i : short_rows) draw(rows[i], 0, 0);
  } else {
    for (const stat_row& r : rows) draw(r, 0, 0);
  }
  return pitch;
}

}  // namespace

void scale_icon_counts(int32_t& m, int32_t& c, int32_t icon) {
  const int32_t u = icon == icon_hits ? 4 : (icon == icon_materials || icon == icon_fuel || icon == icon_gold) ? 10 : 1;
  const bool differed = c != m;
  auto up = [u](int32_t v) { return v / u + (v % u != 0 ? 1 : 0); };
  m = up(m);
  c = up(c);
  // Rounding up can make a partial value look full: 23 of 24 hits gives 6 of 6 and is lowered to
  // 5. By the same rule 1 of 4 hits shows no full icon.
  if (differed && c == m && c > 0) --c;
}

void draw_stat_row(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t& row, const std::string& label,
                   int32_t m, int32_t c, int32_t icon, int32_t step_limit, uint8_t swap, uint8_t type_row,
                   int32_t minus_icon) {
  // Uses the standard pitch and tests no bottom edge; the caller has to keep the row inside its
  // box.
  draw_row(ctx, x1, y1, x2, row, type_row_pitch, label, m, c, icon, step_limit, swap, type_row, minus_icon);
}

int32_t Draw_stats(ptypspr ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t index, uint8_t type_rows,
                   uint8_t shop, uint8_t row_set) {
  // Set outside the guarded block so that each early return still hands back the standard pitch.
  int32_t pitch = type_row_pitch;
  fe_guard_void(tag_draws, "Draw_stats", [&] {
    if (pmenus->dialog_id == dlg_unitpalette) return;
    // The short set is mapped by itself because 0 + stats_rows_short would give 2, the same number
    // as type rows with stats_rows_type.
    const int32_t mode = row_set == stats_rows_short ? stats_unit : (type_rows ? 1 : 0) + row_set;
    const int32_t limit = mode == stats_type ? pgame->unit_type_count : pgame->unit_slot_count;
    if (index < 0 || index >= limit) return;
    statstyp s;
    core_get_stats(index, s, shop ? stats_type_shop : mode);
    pitch = draw_rows(ctx, x1, y1, x2, y2, s, type_rows, shop, row_set);
  });
  return pitch;
}
