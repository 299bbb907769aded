/*
 * Paints the reports dialog, choosing the list by report_tab. Unit rows are collected afresh by
 * report_units on each draw, casualties are summed from the unit type records, and the log is read
 * from the current player's message log. The lists share report_pos, the index of the first row
 * shown, and report_last, the row count known so far, from which the unit and casualty lists set
 * the scroll box's limit. A set report_selected makes the next unit list draw jump to the selected
 * unit's page instead of painting.
 */
#include "frontend/view/screens/reports_dialog.h"

#include <algorithm>
#include <array>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "foundation/text/cp1251.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/platform/shared/report_filter.h"
#include "frontend/view/screens/picture_helpers.h"
#include "frontend/view/screens/player_list.h"
#include "frontend/view/frame/stats_panel.h"

namespace {

// Casualty rows have a pitch of their own, while unit and log rows take theirs from the shared
// layout. The casualty table has room for four player columns.
constexpr int32_t row_h = report_rows_layout.dy, casualty_pitch = 43, casualty_players = 4;
constexpr int32_t style_plain = 0, style_warning = 6;
constexpr int32_t order_attack = 4;
constexpr uint8_t bracket_colour = 255;
constexpr int32_t tab_units = 0, tab_casualties = 1, tab_placeholder = 2, tab_log = 3, tab_enemy = 4;

// r is the row on the visible page, so callers subtract report_pos from the list index first.
int32_t row_top(int32_t oy, int32_t r) { return oy + cell_y(report_rows_layout, r); }

bool is_player(int32_t p) { return p >= 0 && p < std::min(pgame->player_count, max_players); }

// Null when current_player is out of range; callers test for it.
const plrtyp* me() { return is_player(pgame->current_player) ? &pgame->players[pgame->current_player] : nullptr; }

// -1 means no selection and equals no id in the unit list, as those start at 0.
int32_t first_selected_unit() {
  const plrtyp* p = me();
  return p && !p->selection.empty() ? p->selection[0] : -1;
}

typeunitsdb* gfx_entry(int32_t index) {
  // Null may mean a bad index or an empty entry; callers treat both as having no picture.
  return index >= 0 && index < static_cast<int32_t>(eunitsdb.size()) ? eunitsdb[static_cast<size_t>(index)] : nullptr;
}

typeunitsdb* type_gfx(int32_t type) {
  const typunitsdb* t = TypeRecord(type);
  // Types are linked to their graphics by name, whereas a unit carries its graphics index
  // directly.
  return t ? gfx_entry(find_unit_graphics(kv_view(t->name))) : nullptr;
}

void grow_report_last(int32_t rows) {
  // Only ever raises the count, because a painter learns of rows while it walks them.
  report_last = std::max(report_last, rows);
  // Integer division rounds down to the start of a page: at ten rows a page, 27 rows would give a
  // limit of 20, which keeps scroll positions on page starts.
  if (report_scrollbox) report_scrollbox->max_value = report_last / report_rows_per_page * report_rows_per_page;
}

struct unit_status {
  std::vector<std::string> parts;
  int32_t style = style_plain;
  int32_t queued_type = -1;  // the type whose picture stands before the text
};

std::string cell_text(int32_t x, int32_t y) { return std::to_string(x) + ":" + std::to_string(y); }

void stealth_parts(const typunits& u, unit_status& s) {
  if (!TestUnitProp(u, code_can_hide)) return;
  // Lists the other players whose detection count for this unit is above 0, one part for each.
  for (int32_t p = 0; p < std::min(pgame->player_count, max_players); ++p)
    if (p != u.owner && u.detected[static_cast<size_t>(p)] > 0)
      s.parts.push_back(LangStr(std::string("виден для"_cp)) + " " +
                        LangStr(kv_text(pgame->players[static_cast<size_t>(p)].name)));
  s.style = style_warning;
}

void builder_parts(const typunits& u, bool structure, unit_status& s) {
  const typunitsdb* t = UnitTypeOf(u);
  // The queue length is checked before the first entry is read; units that can't build or have
  // nothing queued add no part.
  if (!t || !t->builder || u.queue_length <= 0) return;
  const bldqtyp& job = u.build_queue[0];
  // A finished job is tested first and ends the function, so its text replaces the turn count and
  // the consumption.
  if (u.job_done) {
    s.queued_type = job.type_index;
    s.parts.push_back(LangStr(std::string("Построено"_cp)));
    s.style = style_warning;
    return;
  }
  // A job that is queued but not being built leaves both text and picture out.
  if (!u.building) return;
  s.queued_type = job.type_index;
  s.parts.push_back(LangStr(std::string("Ходов:"_cp)) + " " + std::to_string(job.turns_left));
  // A structure with a job under way but not working gets the warning style; a working one shows
  // its consumption instead, the larger of the present and the next need, so 4 and 6 give 6.
  if (structure && !u.working) s.style = style_warning;
  if (structure && u.working)
    s.parts.push_back(LangStr(std::string("Потребляет:"_cp)) + " " +
                      std::to_string(std::max(u.res.need[0], u.res.need_next[0])));
}

unit_status status_of(const typunits& u, bool enemy) {
  unit_status s;
  const bool structure = TestUnitProp(u, flag_structure);
  // For enemy units just the disabled turns are reported; orders, carrier, clearing, detection and
  // building are left out. The order of the tests is the order of the parts in the text.
  if (!enemy) {
    // Self-working structures are never listed as switched off, nor are those with a finished job,
    // which builder_parts reports.
    if (structure && !TestUnitProp(u, flag_self_working) && !u.working && !u.job_done)
      s.parts.push_back(LangStr(std::string("Выключено"_cp)));
    if (u.moving) s.parts.push_back(LangStr(std::string("Двигается в"_cp)) + " (" + cell_text(u.x, u.y) + ")");
    if (u.moving && u.order_kind == order_attack)
      s.parts.push_back(LangStr(std::string("Атакует"_cp)) + " (" + cell_text(u.target_x, u.target_y) + ")");
  }
  if (u.disabled_turns > 0)
    s.parts.push_back(LangStr(std::string("Вырублен на"_cp)) + " " + std::to_string(u.disabled_turns));
  if (enemy) return s;
  if (u.stored)
    if (const typunits* c = UnitRecord(u.carrier))
      s.parts.push_back(LangStr(std::string("Спрятан в"_cp)) + " \"" + UnitDisplayName(*c) + "\"");
  if (u.clearing)
    s.parts.push_back(LangStr(std::string("Чистит, ходов до окончания:"_cp)) + " " + std::to_string(u.clearing_turns));
  stealth_parts(u, s);
  builder_parts(u, structure, s);
  return s;
}

void unit_row(ptypspr ctx, int32_t ox, int32_t y, int32_t n, int32_t id, bool enemy) {
  // Dereferenced without a test, so id must come from report_units, which keeps only ids with a
  // record.
  typunits& u = *UnitRecord(id);
  GuiTextWrap(ctx, ox + 30, y, 20, row_h, std::to_string(n), style_plain);
  if (typeunitsdb* g = gfx_entry(u.graphics_index)) draw_unit_picture(ctx, g->icons, ox + 52, y + 28, -1);
  // The brackets enclose 32 x 32 pixels around the icon's hot spot at (ox + 52, y + 28); the enemy
  // frame below lies one pixel further in, so both can be seen together.
  if (id == first_selected_unit()) draw_corner_brackets(ctx, ox + 36, y + 12, ox + 68, y + 44, bracket_colour, 1);
  if (enemy) DrawBox(ctx, ox + 37, y + 13, ox + 67, y + 43, PlayerColorIndex(u.owner));
  GuiTextWrap(ctx, ox + 70, y, 80, row_h, UnitMarkText(id) + UnitDisplayName(u) + UnitUpgradeText(id, true), style_plain);
  Draw_stats(ctx, ox + 151, y, ox + 296, y + row_h, id, 0, 0, stats_rows_full);
  // Writes the carrier's cell into the stored unit's own record, so drawing changes unit data
  // here. It has to precede cell_text and status_of, which read u.x and u.y.
  if (u.stored)
    if (const typunits* c = UnitRecord(u.carrier)) u.x = c->x, u.y = c->y;
  GuiTextWrap(ctx, ox + 301, y, 50, row_h, cell_text(u.x, u.y), style_plain);
  const unit_status s = status_of(u, enemy);
  int32_t tx = ox + 351, tw = 120;
  // The picture of the queued type takes 32 pixels from the text column: the text moves from 351
  // to 383 and narrows from 120 to 88, so its right edge stays at 471.
  if (TypeRecord(s.queued_type)) {
    if (typeunitsdb* g = type_gfx(s.queued_type)) draw_unit_picture(ctx, g->icons, ox + 367, y + 28, -1);
    tx = ox + 383, tw = 88;
  }
  GuiTextWrap(ctx, tx, y, tw, row_h, join_status(s.parts), s.style);
}

// A log text followed by the name of the resource r (1..5) that its entry
// carries as its first value; without one the text alone.
std::string naming_resource(const std::string& head, int32_t r) {
  return r >= 1 && r <= 5 ? head + ": " + LangStr("lmt-res" + std::to_string(r)) : head;
}

// The log entry's text and style by its kind.
std::pair<std::string, int32_t> log_text(const logmsgtyp& e) {
  static const char* const topics[] = {"Attack", "Shots", "Range", "Armor", "Hits", "Speed", "Scan", "Cost"};
  // The meaning of these two values depends on the kind: the first is a research topic or a
  // resource, the second an amount.
  const int32_t topic = e.first_unit[4], value = e.first_unit[5];
  const std::string v = std::to_string(value);
  switch (e.kind) {
    // A value of 1 selects the landing text; other values are appended to the transport text as a
    // number.
    case 1: return {value == 1 ? LangStr("lmt-landing") : LangStr("trnstr#") + v, 0};
    case 2: return {LangStr("lmt-bld-cmplt"), 10};
    case 3: {
      // Topic 3 with value 10 gives the text for Armor followed by (+10%). A topic outside the
      // table is shown as its number.
      const std::string name = topic >= 0 && topic < 8 ? LangStr(topics[topic]) : std::to_string(topic);
      return {LangStr("lmt-rsrch-cmplt") + " " + name + "(+" + v + "%)", 10};
    }
    case 4: return {naming_resource(LangStr("lmt-no-res"), topic), 6};
    case 5: return {LangStr("lmt-unt-attckd"), 6};
    case 6: return {LangStr("lmt-unt-dsbl") + " (" + v + ")", 2};
    case 7: return {LangStr("lmt-unt-stld"), 2};
    case 8: return {LangStr("lmt-enm-unt-sptd"), 3};
    case 9: return {LangStr("lmt-enm-unt-hdn"), 6};
    case 10: return {LangStr("lmt-enm-unt-mvd"), 7};
    case 11: return {LangStr("lmt-aircrsh"), 2};
    case 12: {  // the surrender names the loser as the entry's player; its values are -1
      const std::string lost = LangStr("lmt-plr-lost");
      if (!is_player(e.player)) return {lost, 0};
      return {lost + " " + LangStr(kv_text(pgame->players[static_cast<size_t>(e.player)].name)), 0};
    }
    case 13: return {LangStr("lmt-unt-dstr"), 2};
    case 14: return {naming_resource(LangStr("lmt-output-unused"), topic), 6};
    // An unknown kind shows its number, so the row is not left blank.
    default: return {std::to_string(e.kind), 0};
  }
}

// A unit of a log entry centred at cx: its owner's frame and its type's icons.
void log_unit(ptypspr ctx, int32_t cx, int32_t y, int32_t type, int32_t owner) {
  // Tests for -1, an entry without a unit in this place, and for types that have no record.
  if (type == -1 || !TypeRecord(type)) return;
  // The frame marks units of other players; the current player's own units and those with owner -1
  // get none.
  if (owner != -1 && owner != pgame->current_player) DrawBox(ctx, cx - 15, y + 13, cx + 15, y + 43, PlayerColorIndex(owner));
  if (typeunitsdb* g = type_gfx(type)) draw_unit_picture(ctx, g->icons, cx, y + 28, -1);
}

int32_t loss_of(const typunitsdb& t, int32_t p) {
  // A type's loss list may be shorter than the player count; players past its end have lost
  // nothing.
  return static_cast<size_t>(p) < t.lost.size() ? t.lost[static_cast<size_t>(p)] : 0;
}

}  // namespace

std::string join_status(const std::vector<std::string>& parts) {
  std::string s;
  // Commas go between the parts and two spaces after the last: "a" and "b" become "a, b" plus two
  // spaces, while an empty list gives an empty string.
  for (size_t i = 0; i < parts.size(); ++i) s += parts[i] + (i + 1 < parts.size() ? ", " : "  ");
  return s;
}

bool report_unit_match(int32_t unit, bool enemy) {
  const typunits* u = UnitRecord(unit);
  if (!u || TestUnitProp(*u, code_no_block)) return false;
  const int32_t current = pgame->current_player;
  // The enemy list takes units of other players that are not stored and that the current player
  // can see. The own list asks for ownership alone, so stored units stay in it.
  if (enemy ? u->owner == current || u->stored || !core_is_visible(u->x, u->y, current, unit) : u->owner != current)
    return false;
  const typunitsdb* t = UnitTypeOf(*u);
  // The sixth argument is the damage taken: 20 maximum and 14 current hits pass 6. Without a type
  // record the unit counts as no builder and its builder class as 0.
  return report_filter(TestUnitProp(*u, flag_structure), t && t->builder, TestUnitProp(*u, code_can_hide),
                       u->movement_class, u->maximum_values.attack,
                       u->maximum_values.hits - u->current_values.hits, t ? t->built_by_class : 0);
}

std::vector<int32_t> report_units(bool enemy) {
  const size_t types = psysrec->unit_type_table.size();
  // One bucket for each type puts units of a type together, in rising id order; draw_report_units
  // relies on this when it numbers them. The record test below precedes the use of type_index as a
  // bucket index.
  std::vector<std::vector<int32_t>> by_type(types);
  for (int32_t id = 0; id < pgame->unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (u && TypeRecord(u->type_index) && report_unit_match(id, enemy))
      by_type[static_cast<size_t>(u->type_index)].push_back(id);
  }
  std::vector<int32_t> rows;
  for (const auto& ids : by_type) rows.insert(rows.end(), ids.begin(), ids.end());
  return rows;
}

void draw_reports(ptypspr ctx, int32_t ox, int32_t oy) {
  // The tab number and the button are both checked, as this runs before the switch has sorted out
  // unknown tabs.
  if (report_tab >= 0 && report_tab < report_tab_count && report_tabs[static_cast<size_t>(report_tab)])
    report_tabs[static_cast<size_t>(report_tab)]->pressed = true;
  switch (report_tab) {
    case tab_units: draw_report_units(ctx, ox, oy, false); break;
    case tab_casualties: draw_report_casualties(ctx, ox, oy); break;
    case tab_placeholder: GuiText(ctx, ox + 100, oy + 100, "Under construction", 2); break;
    case tab_log: draw_report_log(ctx, ox, oy); break;
    case tab_enemy: draw_report_units(ctx, ox, oy, true); break;
    default: break;
  }
}

void draw_report_units(ptypspr ctx, int32_t ox, int32_t oy, bool enemy) {
  const std::vector<int32_t> rows = report_units(enemy);
  // A jump request is served once and without painting. The row is rounded down to its page, so
  // row 23 at ten rows a page gives 20. A selected unit that is not in the filtered list leaves
  // the position as it was.
  if (report_selected) {
    const auto at = std::find(rows.begin(), rows.end(), first_selected_unit());
    if (at != rows.end()) {
      const int32_t i = static_cast<int32_t>(at - rows.begin());
      report_pos = i - i % report_rows_per_page;
    }
    report_selected = 0;
    return;
  }
  int32_t n = 0, last_type = -1;
  // Starts at 0 and not at report_pos, because n counts units of the same type on earlier pages
  // too: types 5, 5, 7 are numbered 1, 2, 1.
  for (int32_t i = 0; i < static_cast<int32_t>(rows.size()); ++i) {
    const int32_t type = UnitRecord(rows[static_cast<size_t>(i)])->type_index;
    n = type == last_type ? n + 1 : 1;
    last_type = type;
    if (i < report_pos) continue;
    // Comes before the end-of-page test so that the first row past the page is counted; that row
    // lets the scroll limit reach the next page.
    grow_report_last(i + 1);
    if (i >= report_pos + report_rows_per_page) return;
    unit_row(ctx, ox, row_top(oy, i - report_pos), n, rows[static_cast<size_t>(i)], enemy);
  }
}

void draw_report_casualties(ptypspr ctx, int32_t ox, int32_t oy) {
  const int32_t shown = std::clamp(pgame->player_count, 0, casualty_players);
  std::array<int32_t, casualty_players> count{}, cost{};
  int32_t i = 0;
  // Walks all types even when the page is full, since the totals in the header cover the whole
  // filtered list.
  for (size_t t = 0; t < psysrec->unit_type_table.size(); ++t) {
    const typunitsdb& type = psysrec->unit_type_table[t];
    if (!counts_as_casualty(type, true)) continue;
    bool lost = false;
    for (int32_t p = 0; p < shown; ++p) {
      const int32_t losses = loss_of(type, p);
      if (losses <= 0) continue;
      // Added before the tests for the visible page, so rows scrolled out of view count as well.
      count[static_cast<size_t>(p)] += losses;
      cost[static_cast<size_t>(p)] += losses * type.base_values.cost;
      lost = true;
    }
    // Types that none of the shown players lost take no row and don't advance i.
    if (!lost) continue;
    // i numbers the listed types and r is the row on the page, negative for types above it.
    const int32_t r = i++ - report_pos;
    if (r < 0) continue;
    grow_report_last(i);
    // Goes on rather than returning: later types still add to the totals and to the row count.
    if (r >= report_rows_per_page) continue;
    const int32_t y = oy + 50 + casualty_pitch * r;
    if (typeunitsdb* g = type_gfx(static_cast<int32_t>(t))) {
      draw_unit_picture(ctx, g->icons, ox + 37, y + 2, -1);
      GuiText(ctx, ox + 55, y, g->gfx_title, style_plain);
    }
    for (int32_t p = 0; p < shown; ++p)
      GuiTextCentered(ctx, ox + 220 + 72 * p, y, std::to_string(loss_of(type, p)), style_plain);
  }
  // The names and totals at the top are drawn last because the sums are complete only after the
  // loop.
  for (int32_t p = 0; p < shown; ++p) {
    const int32_t x = ox + 220 + 72 * p;
    GuiTextCentered(ctx, x, oy + 21, LangStr(kv_text(pgame->players[static_cast<size_t>(p)].name)), style_plain);
    GuiTextCentered(ctx, x, oy + 31,
                    std::to_string(count[static_cast<size_t>(p)]) + " (" + std::to_string(cost[static_cast<size_t>(p)]) + ")",
                    style_plain);
  }
}

void draw_report_log(ptypspr ctx, int32_t ox, int32_t oy) {
  const plrtyp* p = me();
  // Without a valid current player the log counts as empty, and the loop returns on its first pass
  // before p is used.
  const int32_t n = p ? static_cast<int32_t>(p->message_log.size()) : 0;
  // The log's length is known at once, so it is set outright instead of grown row by row.
  report_last = n;
  for (int32_t r = 0; r < report_rows_per_page; ++r) {
    // Newest entries come first: with 25 entries at position 0 the top row is index 24, shown as
    // number 25. A negative index means the log has ended.
    const int32_t e = n - 1 - report_pos - r;
    if (e < 0) return;
    const logmsgtyp& entry = p->message_log[static_cast<size_t>(e)];
    const int32_t y = row_top(oy, r);
    GuiTextWrap(ctx, ox + 26, y, 20, row_h, std::to_string(e + 1), style_plain);
    // Elements 2 and 3 of a unit block are its type and owner; the second block goes to the right
    // of the text in the same way.
    log_unit(ctx, ox + 55, y, entry.first_unit[2], entry.first_unit[3]);
    const auto [text, style] = log_text(entry);
    GuiTextWrap(ctx, ox + 85, y, 320, row_h, text, style);
    log_unit(ctx, ox + 445, y, entry.second_unit[2], entry.second_unit[3]);
  }
}
