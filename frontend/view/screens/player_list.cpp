/*
 * Draws the turn handover panel and counts lost units. draw_etmnu puts the background down when
 * bg_redraw asks for it, then the password prompt and the player table, which are painted on each
 * call. The table starts with the current player, follows the turn order and takes its casualties
 * from the loss counts kept in the unit type records. The rule for which losses count is shared
 * with the reports dialog, which adds its filter to it.
 */
#include "frontend/view/screens/player_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_flags.h"
#include "frontend/graphics/blitters.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/redraw_flags.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/play_lookups.h"
#include "frontend/platform/shared/report_filter.h"
#include "frontend/view/screens/page_dispatch.h"

namespace {

constexpr int32_t panel_w = 600, panel_h = 400;
// Header and rows fill the table exactly: 15 + 13 * 20 = 275, the height draw_etmnu passes.
constexpr int32_t table_rows = 13, row_pitch = 20;
// Left edges of the columns relative to the table; the vertical lines stand on them and the
// headers start 10 pixels further right.
constexpr int32_t columns[] = {0, 100, 200, 280, 380};
constexpr uint8_t line_colour = 4, panel_line_colour = 5, first_band_colour = 190;
constexpr int32_t style_header = 0, style_row = 7;
// A table longer than its panel shows one page of rows at a time, in turn.
constexpr double page_seconds = 4;

const plrtyp* player_at(int32_t p) {
  // Bounded by max_players as well as player_count, so a larger count can't lead past the player
  // array.
  return p >= 0 && p < std::min(pgame->player_count, max_players) ? &pgame->players[static_cast<size_t>(p)] : nullptr;
}

void panel_background(ptypspr ctx, int32_t ox, int32_t oy) {
  const int32_t b = page_background(pgame->game_state, frame_menu_id);
  // Tested before the sign, because this value stands for a panel drawn in code and not for an
  // index into frame_sprs.
  if (b == screen_bg_panel) {
    TintRect(ctx, ox, oy, panel_w, panel_h, 0);
    DrawBox(ctx, ox, oy, ox + panel_w, oy + panel_h, panel_line_colour);
  } else if (b >= 0) {
    PutSprite(ctx, frame_sprs[static_cast<size_t>(b)], ox, oy);
  }
}

// The password box and its prompt for the player who moves next.
void password_prompt(ptypspr ctx, int32_t ox, int32_t oy) {
  if (!pass_inputbox) return;
  const plrtyp* next = player_at(incoming_player());
  // Without a next player who has finished setup there is no password to ask for: the box is
  // disabled and the prompt left out.
  if (!next || !next->setup_done) {
    pass_inputbox->enabled = false;
    return;
  }
  pass_inputbox->enabled = !pgame->rules.no_password;
  GuiText(ctx, ox + 214, oy + 35, LangStr(kv_text(next->name)) + LangStr("im-your-pass"), style_header);
}

// A player who surrendered never moves again: he is not "waiting".
const char* status_key(int32_t p, int32_t current, int32_t next, bool landing_round) {
  // The order of the tests matters. Next comes before current, so a player who is both is shown as
  // next. With four players, current 1 and next 2, player 0 is complete, 1 completed, 2 next and 3
  // waiting; after a wrap to current 3 and next 0, players 1 and 2 are complete.
  if (pgame->players[static_cast<size_t>(p)].surrendered) return "lmt-plr-lost";
  if (p == next) return landing_round ? "pl-status-next-landing" : "pl-status-next";
  if (p == current) return landing_round ? "pl-status-landed" : "pl-status-completed";
  if (p < current) return landing_round ? "pl-status-landed" : "pl-status-complete";
  return landing_round ? "pl-status-waiting-landing" : "pl-status-waiting";
}

// Interface lines stay inside the canvas, not the game field.
void hline(ptypspr ctx, int32_t x1, int32_t x2, int32_t y) { FillBox(ctx, x1, y, x2, y, line_colour); }
void vline(ptypspr ctx, int32_t x, int32_t y1, int32_t y2) { FillBox(ctx, x, y1, x, y2, line_colour); }

void band(ptypspr ctx, int32_t x, int32_t y, int32_t w, int32_t i) {
  // Starts one pixel in to spare the left border. The colour number rises by one a row, so the 13
  // bands use 190 to 202.
  FillRect(ctx, x + 1, y + 15 + row_pitch * i, w - 1, row_pitch, static_cast<uint8_t>(first_band_colour + i));
}

void player_row(ptypspr ctx, int32_t x, int32_t y, int32_t w, int32_t i, int32_t p, bool landing_round) {
  const plrtyp& pl = pgame->players[static_cast<size_t>(p)];
  // ry lies 5 pixels below the top of the band, which centres the 10-pixel colour square in the
  // 20-pixel row.
  const int32_t ry = y + row_pitch + row_pitch * i, ty = ry + 2;
  band(ctx, x, y, w, i);
  FillRect(ctx, x + 10, ry, 10, 10, pl.colour_number);
  GuiText(ctx, x + 25, ty, LangStr(kv_text(pl.name)), style_row);
  GuiText(ctx, x + 110, ty, "N/A", style_row);
  int32_t count = 0, cost = 0;
  player_casualties(p, count, cost);
  GuiText(ctx, x + 210, ty, std::to_string(count) + " (" + std::to_string(cost) + ")", style_row);
  GuiText(ctx, x + 290, ty, LangStr(pl.landed ? "pl-landing-yes" : "pl-landing-no"), style_row);
  GuiText(ctx, x + 390, ty, LangStr(status_key(p, pgame->current_player, incoming_player(), landing_round)),
          style_row);
}

// The first turn-order row of the page shown now.
int32_t first_shown_row(int32_t count) {
  if (count <= table_rows) return 0;
  // Rounded up so that a partly filled last page counts: 14 players make (14 + 12) / 13 = 2 pages.
  const int32_t pages = (count + table_rows - 1) / table_rows;
  // The remainder makes the pages repeat: at time 9 with 2 pages, 9 / 4 = 2.25 leaves 0.25, so
  // page 0 shows again. The max keeps a negative time from giving a negative row.
  const int32_t page = static_cast<int32_t>(std::fmod(std::max(frame_time, 0.0) / page_seconds, pages));
  return page * table_rows;
}

}  // namespace

void draw_etmnu(ptypspr ctx) {
  fe_guard_void(tag_draws, "draw_etmnu", [&] {
    int32_t ox = 0, oy = 0, page = 0;
    frame_origin(ox, oy, page);
    if (bg_redraw) panel_background(ctx, ox, oy);
    bg_redraw = 0;
    password_prompt(ctx, ox, oy);
    draw_plr_list(ctx, ox + 10, oy + 105, 580, 275);
  });
}

void draw_plr_list(ptypspr ctx, int32_t x, int32_t y, int32_t w, int32_t h) {
  fe_guard_void(tag_draws, "draw_plr_list", [&] {
    // Wipes the whole table first, as the rows change with the page shown.
    FillRect(ctx, x, y, w, h, 0);
    DrawBox(ctx, x, y, x + w, y + h, line_colour);
    const char* headers[] = {"pl-gamer", "pl-turnloses", "rp-casualties", "pl-landing", "pl-status"};
    for (size_t c = 0; c < std::size(headers); ++c) GuiText(ctx, x + columns[c] + 10, y + 5, LangStr(headers[c]), style_header);
    hline(ctx, x, x + w, y + 15);
    const int32_t count = std::clamp(pgame->player_count, 0, max_players);
    bool landing_round = false;
    // One player who has not landed is enough to give the whole table the landing wording.
    for (int32_t p = 0; p < count; ++p) landing_round = landing_round || !pgame->players[static_cast<size_t>(p)].landed;
    // An index out of range counts as player 0, so the row order below stays valid.
    const int32_t current = pgame->current_player >= 0 && pgame->current_player < count ? pgame->current_player : 0;
    const int32_t first = first_shown_row(count);
    const int32_t shown = std::min(count - first, table_rows);
    // The remainder wraps the turn order: 4 players with current 2 are listed as 2, 3, 0, 1. With
    // no players shown is 0 and the division by count is never reached.
    for (int32_t i = 0; i < shown; ++i) player_row(ctx, x, y, w, i, (current + first + i) % count, landing_round);
    // Rows without a player still get their band, so the table keeps its full height.
    for (int32_t i = shown; i < table_rows; ++i) band(ctx, x, y, w, i);
    // Drawn last because the bands run across the full width and would cover the column lines.
    for (int32_t c : columns) vline(ctx, x + c, y, y + h);
  });
}

void player_casualties(int32_t player, int32_t& count, int32_t& cost) {
  // Zeroed before the checks, so the caller gets 0 and 0 even for a bad player or missing type
  // records.
  count = cost = 0;
  if (player < 0 || !psysrec) return;
  try {
    for (const typunitsdb& t : psysrec->unit_type_table) {
      // The loss list may be shorter than the player number, so its size is tested before the
      // element is read. Passing false leaves the reports filter out of the handover table.
      if (static_cast<size_t>(player) >= t.lost.size() || t.lost[static_cast<size_t>(player)] == 0 ||
          !counts_as_casualty(t, false))
        continue;
      const int32_t lost = t.lost[static_cast<size_t>(player)];
      count += lost;
      // Uses the type's base cost: 3 losses at cost 12 add 3 to the count and 36 to the cost.
      cost += t.base_values.cost * lost;
    }
  } catch (...) {
    // The counts so far stand.
  }
}

bool counts_as_casualty(const typunitsdb& type, bool filtered) {
  // Types costing 3 or less count just when they are small objects: cost 4 passes, cost 3 needs
  // the flag. The two excluding flags override both.
  const bool base = !TestTypeProp(type, flag_no_build_list) && !TestTypeProp(type, flag_untouchable) &&
                    (type.base_values.cost > 3 || TestTypeProp(type, flag_small_object));
  if (!filtered || !base) return base;
  // The -1 stands where report_unit_match passes a unit's missing hits; a type has no damage of
  // its own.
  return report_filter(TestTypeProp(type, flag_structure), type.builder != 0,
                       TestTypeProp(type, flag_stealthy) || TestTypeProp(type, flag_submerged),
                       type.movement_class, type.base_values.attack, -1, type.built_by_class);
}
