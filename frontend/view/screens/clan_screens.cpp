/*
 * Paints the clan selection page and the clan information dialog, both starting from current_clan,
 * which finds the player's clan record or gives null. The page draws the clan grid and, below it,
 * the chosen clan's description and bonuses in columns; the dialog stacks the bonuses in a single
 * column. Both take their bonus text from clan_bonus_lines, which joins the clan's bonus entries
 * with the unit type table.
 */
#include "frontend/view/screens/clan_screens.h"

#include "core/model/db_records.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/frame/frame_fixed.h"

namespace {

constexpr int32_t clan_flag_free_units = 2;

// The current player's clan record; null when the player or the clan is
// outside its table.
const typclansdb* current_clan(int32_t& clan) {
  const plrtyp* p = frame_player();
  if (!p || !psysrec) return nullptr;
  // The index is written before the range test, so it can hold a bad number when null is returned;
  // use it only together with a record.
  clan = p->clan;
  const auto& table = psysrec->clan_table;
  return clan >= 0 && static_cast<size_t>(clan) < table.size() ? &table[static_cast<size_t>(clan)] : nullptr;
}

void put_centred(ptypspr ctx, ptypspr spr, int32_t x, int32_t y) {
  PutSpriteTransparent(ctx, spr, x - spr->width / 2, y - spr->height / 2, 0);
}

bool free_units(const typclansdb& clan) { return (clan.flags & clan_flag_free_units) != 0; }

// The buttons, logos and names of the eight clans, clan c chosen.
void draw_clan_grid(ptypspr ctx, int32_t x0, int32_t y0, int32_t c) {
  const dialog_grid& g = clan_grid_layout;
  for (int32_t i = 0; i < g.columns * g.rows; ++i) {
    const int32_t col = i % g.columns, row = i / g.columns;
    const int32_t x = x0 + g.dx * col;
    PutSprite(ctx, clan_button_sprs[static_cast<size_t>(i)][c == i ? 1 : 0], x0 + cell_x(g, col), y0 + cell_y(g, row));
    // Entry 0 of the logos and names is passed over: clan i has its logo and name at i + 1 but its
    // button at i.
    put_centred(ctx, clan_logo_sprs[static_cast<size_t>(i + 1)], x + 87, y0 + (row ? 238 : 85));
    GuiTextCentered(ctx, x + 87, y0 + (row ? 295 : 145), clan_display_names[static_cast<size_t>(i + 1)],
                    c == i ? 3 : 4);
  }
}

void draw_selection(ptypspr ctx, int32_t x0, int32_t y0) {
  int32_t c = -1;
  const typclansdb* clan = bg_redraw ? current_clan(c) : nullptr;
  if (!clan) return;
  draw_clan_grid(ctx, x0, y0, c);
  GuiText(ctx, x0 + 42, y0 + 353, kv_text(clan->text), 3);
  // The first column holds four lines under the description, every further
  // column five from the description's line on.
  int32_t dx = 0, dy = 0;
  const auto next_line = [&](const std::string& text) {
    GuiText(ctx, x0 + 42 + dx, y0 + 364 + dy, text, 4);
    dy += 11;
    // After the fourth line dy is 44, so the fifth goes to y0 + 353, 300 pixels to the right, and
    // that column runs through -11, 0, 11, 22 and 33.
    if (dy > 43) dy = -11, dx += 300;
  };
  for (const std::string& line : clan_bonus_lines(*clan)) next_line(line);
  if (free_units(*clan)) next_line(LangStr("unit_bonus"));
}

}  // namespace

std::vector<std::string> clan_bonus_lines(const typclansdb& clan) {
  struct value_rec {
    int16_t parstyp::*field;
    const char* key;
  };
  // The order of this table is the order of the values in a line.
  static const value_rec values[] = {
      {&parstyp::ammo, "pars-amm"},   {&parstyp::scan, "pars-scn"},  {&parstyp::speed, "pars-spd"},
      {&parstyp::range, "pars-rng"},  {&parstyp::hits, "pars-hits"}, {&parstyp::armor, "pars-arm"},
      {&parstyp::attack, "pars-atk"}, {&parstyp::shots, "pars-sht"}, {&parstyp::fuel, "pars-bnz"},
      {&parstyp::cost, "pars-cost"},  {&parstyp::area, "pars-area"},
  };
  std::vector<std::string> lines;
  for (const typunupd& bonus : clan.bonuses) {
    const int32_t t = VKE_FindUnitType(kv_text(bonus.type_name));
    if (!unit_type_valid(t)) continue;
    std::string line = kv_text(psysrec->unit_type_table[static_cast<size_t>(t)].display_name) + ": ";
    bool first = true;
    for (const value_rec& v : values) {
      const int32_t n = bonus.values.*v.field;
      if (n == 0) continue;
      if (!first) line += ",";
      first = false;
      // Only a positive value needs its sign added, as to_string writes the minus itself: attack 2
      // and cost -1 put " +2" and " -1" before their labels.
      line += (n > 0 ? " +" : " ") + std::to_string(n) + " " + LangStr(v.key);
    }
    // An entry whose values are all zero still gives a line, with just the name and the colon.
    lines.push_back(line);
  }
  return lines;
}

void draw_clansel_menu(ptypspr ctx, int32_t x0, int32_t y0) {
  fe_guard_void(tag_draws, "draw_clansel_menu", [&] { draw_selection(ctx, x0, y0); });
}

void draw_claninfo(ptypspr ctx) {
  int32_t c = -1;
  const typclansdb* clan = current_clan(c);
  if (!clan) return;
  int32_t x0 = 0, y0 = 0, page = 0;
  frame_origin(x0, y0, page);
  const size_t entry = static_cast<size_t>(clan_entry(c));
  // Entry 0 gets no logo, though its name is still shown.
  if (entry > 0) {
    ptypspr logo = clan_logo_sprs[entry];
    PutSpriteTransparent(ctx, logo, x0 + 385 - logo->width, y0 + 15, 0);
  }
  GuiTextCentered(ctx, x0 + 200, y0 + 18, clan_display_names[entry], 3);
  GuiTextBox(ctx, x0 + 15, y0 + 60, x0 + 385, y0 + 82, kv_text(clan->text), 5);
  // The first line's box starts at y0 + 82, where the description box ends, and each later one 11
  // lower, so the third starts at y0 + 104.
  int32_t d = 62;
  for (const std::string& line : clan_bonus_lines(*clan)) {
    GuiTextBox(ctx, x0 + 15, y0 + 20 + d, x0 + 385, y0 + 31 + d, line, 9);
    d += 11;
  }
  if (free_units(*clan)) GuiText(ctx, x0 + 42, y0 + 20 + d, LangStr("unit_bonus"), 4);
}
