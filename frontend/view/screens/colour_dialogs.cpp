/*
 * Paints the set-up colour picker, the colour settings dialog and the alliances dialog. The two
 * dialogs take their corner from frame_origin and their player count from listed_players. The
 * colours on offer are those player_colour_index accepts, shown packed together in the settings
 * and at their palette position in the picker. The alliances dialog also switches the widgets of
 * its grid and sets their status text, so they follow the current player only when it is painted.
 */
#include "frontend/view/screens/colour_dialogs.h"

#include <algorithm>
#include <string>

#include "core/model/game_states.h"
#include "foundation/text/cp1251.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/page_ids.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/view/frame/frame_fixed.h"

namespace {

constexpr uint8_t frame_colour = 255;

// The corner of the dialog in force.
void dialog_corner(int32_t& x0, int32_t& y0) {
  int32_t page = 0;
  frame_origin(x0, y0, page);
}

// The players the dialogs list: the game's count held to the player table.
int32_t listed_players() { return std::clamp(pgame->player_count, 0, max_players); }

// Each row's box, its swatch a pixel inside it and its text beside that.
void draw_colour_rows(ptypspr ctx, int32_t x0, int32_t y0) {
  const dialog_grid& rows = colours_layout.rows;
  const int32_t players = listed_players();
  const int32_t marked = core_next_player(0);
  // Row 0 is the map grid colour and row r belongs to player r - 1, so there is one row more than
  // there are players.
  for (int32_t r = 0; r <= players; ++r) {
    const int32_t x = x0 + rows.x, y = y0 + cell_y(rows, r);
    if (r == colour_row) DrawBox(ctx, x, y, x + rows.w, y + rows.h, frame_colour);
    FillBox(ctx, x + 1, y + 1, x + 21, y + rows.h - 1, r == 0 ? OwnColorIndex() : PlayerColorIndex(r - 1));
    // Row 0 has to leave here, as the lines below index the players with r - 1.
    if (r == 0) {
      GuiText(ctx, x + 26, y + 6, LangStr(std::string("Цвет сетки карты"_cp)), 5);
      continue;
    }
    // The frame has to follow the fill, which covers the same box.
    if (r == marked) DrawBox(ctx, x + 1, y + 1, x + 21, y + rows.h - 1, frame_colour);
    GuiText(ctx, x + 26, y + 6, LangStr(kv_text(pgame->players[static_cast<size_t>(r - 1)].name)), 5);
  }
}

void fill_cell(ptypspr ctx, const dialog_grid& g, int32_t c, int32_t r, int32_t x0, int32_t y0, uint8_t colour) {
  const int32_t x = x0 + cell_x(g, c), y = y0 + cell_y(g, r);
  FillBox(ctx, x, y, x + g.w, y + g.h, colour);
}

// The selectable entries in ascending order.
void draw_colour_palette(ptypspr ctx, int32_t x0, int32_t y0) {
  const dialog_grid& g = colours_layout.palette;
  int32_t n = 0;
  for (int32_t k = 0; k < 256; ++k) {
    if (!player_colour_index(k)) continue;
    // n counts accepted colours only, so the cells close up without gaps: with 10 columns the
    // twelfth one, n = 11, goes to column 1 of row 1.
    fill_cell(ctx, g, n % g.columns, n / g.columns, x0, y0, static_cast<uint8_t>(k));
    ++n;
  }
}

void set_status(label_type& l, const std::string& text, uint8_t colour) {
  // An unchanged label is left alone, so repainting the dialog does not mark it dirty again.
  if (l.text == text && l.colour == colour) return;
  l.text = text;
  l.colour = colour;
  l.dirty = true;
}

// The status word of p's row of player b.
void update_status(label_type& l, int32_t p, int32_t b) {
  const bool mine = pgame->players[static_cast<size_t>(p)].alliances[static_cast<size_t>(b)] != 0;
  const bool theirs = pgame->players[static_cast<size_t>(b)].alliances[static_cast<size_t>(p)] != 0;
  // Each side's wish is stored in its own player record, and only agreement gives Allied or Enemy;
  // a one-sided wish, from either side, reads Wannabe.
  if (mine && theirs) set_status(l, LangStr("Allied"), 2);
  else if (!mine && !theirs) set_status(l, LangStr("Enemy"), 1);
  else set_status(l, LangStr("Wannabe"), 4);
}

}  // namespace

void draw_colour_picker(ptypspr ctx, int32_t x0, int32_t y0) {
  if (bg_redraw) PutSprite(ctx, frame_sprs[pic_mesbrd], x0 + 12, y0 + 177);
  fe_hooks.PrepareScreen(gs_setup, fm_plrsetup, 0);
  if (const plrtyp* p = frame_player()) FillBox(ctx, x0 + 14, y0 + 115, x0 + 204, y0 + 135, p->colour_number);
  const dialog_grid& g = colour_picker_layout;
  for (int32_t r = 0; r < g.rows; ++r)
    for (int32_t c = 0; c < g.columns; ++c) {
      const int32_t k = g.columns * r + c;
      // A colour keeps its palette position here, so one that cannot be chosen leaves a cell of
      // colour 0: with 16 columns, row 2, column 3 is colour 35.
      fill_cell(ctx, g, c, r, x0, y0, player_colour_index(k) ? static_cast<uint8_t>(k) : 0);
    }
}

void draw_colours_dialog(ptypspr ctx) {
  int32_t x0 = 0, y0 = 0;
  dialog_corner(x0, y0);
  GuiTextCentered(ctx, x0 + 200, y0 + 18, LangStr(std::string("Смена настроек цвета"_cp)), 3);
  // A row past the last player is pulled back, 5 becoming 3 with three players; this must precede
  // the drawing of the rows, or none would be framed.
  colour_row = std::min(colour_row, listed_players());
  draw_colour_rows(ctx, x0, y0);
  draw_colour_palette(ctx, x0, y0);
}

void draw_diplomacy(ptypspr ctx) {
  int32_t x0 = 0, y0 = 0;
  dialog_corner(x0, y0);
  GuiTextCentered(ctx, x0 + 200, y0 + 18, LangStr(std::string("Выберите, с кем дружить"_cp)), 3);
  GuiTextCentered(ctx, x0 + 200, y0 + 38,
                  LangStr(std::string("Враг должен сделать то же, чтобы стать другом"_cp)), 0);
  GuiTextCentered(ctx, x0 + 100, y0 + 58, LangStr(std::string("Ваше мнение:"_cp)), 0);
  GuiTextCentered(ctx, x0 + 300, y0 + 58, LangStr(std::string("Их мнение:"_cp)), 0);
  const uint8_t separator = NearestColor(crgb{0, 255, 200});
  const int32_t p = pgame->current_player, players = listed_players();
  int32_t m = 0;
  for (int32_t a = 0; a < players; ++a)
    for (int32_t b = 0; b < players; ++b) {
      if (b == a) continue;
      checkbox_type* check = diplo_checks[static_cast<size_t>(a)][static_cast<size_t>(b)];
      label_type* label = diplo_labels[static_cast<size_t>(a)][static_cast<size_t>(b)];
      label_type* status = diplo_status[static_cast<size_t>(a)][static_cast<size_t>(b)];
      if (!check || !label || !status) continue;  // a grid built for fewer players
      // m counts the current player's rows so far, so no line is drawn above the first.
      if (m > 0) DrawLine(ctx, x0 + 10, y0 + label->y + 16, x0 + 390, y0 + label->y + 16, separator);
      // The grid has widgets for each ordered pair of players, and just those with the current
      // player first are switched on.
      check->enabled = label->visible = status->visible = a == p;
      if (a != p) continue;
      update_status(*status, p, b);
      ++m;
    }
}
