/*
 * Paints the build dialog of the first selected unit and brings its widgets into line with that
 * unit. The unit, the chosen menu entry and the layout shift are gathered once into a build_view,
 * and the helpers paint from it. List position, chosen speed and queue position come from the
 * shared pmenus record, which is read here but not changed. The background picture goes down
 * first, since the other parts are drawn over it.
 */
#include "frontend/view/screens/build_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/shared/dialog_widgets.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/screens/picture_helpers.h"
#include "frontend/view/frame/stats_panel.h"

namespace {

constexpr int32_t pic_factory = 21, pic_constructor = 22;
constexpr int32_t list_page = 10, queue_page = 5;
constexpr const dialog_grid& speed_rows = build_layout.speed_rows;
constexpr const dialog_grid &list_rows = build_layout.list, &queue_rows = build_layout.queue;
constexpr uint8_t bracket_colour = 255, queue_line_colour = 60;

// What every part of the dialog reads of the builder and the build menu.
struct build_view {
  ptypspr ctx;
  int32_t x, y, dy;
  const typunits& builder;
  bool factory;
  int32_t amount;
  // Null when the menu's selection lies outside the list, so each reader tests it first.
  const bldmnutyp* chosen;
};

int32_t list_count() { return std::clamp(pmenus->bm_count, 0, bm_items_max); }

const bldmnutyp* list_entry(int64_t i) {
  return i >= 0 && i < list_count() ? &pmenus->bm_items[static_cast<size_t>(i)] : nullptr;
}

int32_t queue_count(const typunits& u) {
  // A length outside 0 to build_queue_max counts as an empty queue instead of being cut to the
  // limit, so no job is read on the strength of it.
  return u.queue_length >= 0 && u.queue_length <= build_queue_max ? u.queue_length : 0;
}

int32_t materials_held(const typunits& u) { return u.res.stock[res_materials - 1]; }

std::string title_of(int32_t type) {
  const typeunitsdb* g = unit_gfx_entry(type);
  return g ? g->gfx_title : std::string();
}

void type_icons(const build_view& v, int32_t type, int32_t x, int32_t y) {
  if (typeunitsdb* g = unit_gfx_entry(type)) draw_unit_picture(v.ctx, g->icons, x, y, v.builder.owner);
}

// The last page of five shown by the queue arrows; a queue filling its pages
// exactly has no page after its last job.
int32_t queue_scroll_max(int32_t n) { return n / queue_page * queue_page - (n % queue_page == 0 ? queue_page : 0); }

void sync_widgets(const build_view& v) {
  const bool f = v.factory;
  if (build_reverse_check) build_reverse_check->enabled = f;
  if (build_reverse_label) build_reverse_label->visible = f;
  if (build_scrollbox2) {
    build_scrollbox2->enabled = f;
    // With 7 jobs the limit is 5, and with 10 it is also 5, since the second page is then full and
    // the last.
    build_scrollbox2->max_value = queue_scroll_max(queue_count(v.builder));
  }
  if (build_scrollbox1) build_scrollbox1->max_value = list_count() / list_page * list_page;
  if (build_path_button) {
    const typunitsdb* t = v.chosen ? TypeRecord(v.chosen->unit_type_index) : nullptr;
    // The path button needs a constructor, no amount entered and a chosen type of size 1; a
    // missing type record leaves it off.
    build_path_button->enabled = v.amount == 0 && !f && t && t->size == 1;
  }
  if (build_textbox) build_textbox->visible = !f;
  if (build_scrollbox3) build_scrollbox3->enabled = !f;
  if (f) return;
  if (build_scrollbox3) build_scrollbox3->max_value = materials_held(v.builder);
  build_amount_text = std::to_string(v.amount) + "/" + std::to_string(materials_held(v.builder));
}

// Speeds count from 1 and the arrays from 0, so speed 2 reads element 1 and a speed of 0 must not
// be passed.
int32_t speed_cost(const bldmnutyp& e, int32_t s) { return e.materials[static_cast<size_t>(s - 1)]; }
int32_t speed_turns(const bldmnutyp& e, int32_t s) { return e.turns[static_cast<size_t>(s - 1)]; }

void speed_table(const build_view& v) {
  const int32_t x = v.x, y = v.y + v.dy;
  const int32_t chosen_speed = pmenus->bm_speed;
  for (int32_t i = 0; i < speed_rows.rows; ++i) {
    const bool on = build_layout.speeds[i] == chosen_speed;
    // The buttons get a pass of their own, so rows without an offer still have one and the labels
    // of the second loop land on top.
    if (ptypspr b = strip_frame(strip_mid_button, on ? 1 : 0)) PutSpriteMasked(v.ctx, b, x + speed_rows.x + 1, y + cell_y(speed_rows, i));
  }
  GuiTextCentered(v.ctx, x + 390, y + 359, LangStr("fbld-turns"), 7);
  GuiTextCentered(v.ctx, x + 430, y + 359, LangStr("fbld-cost"), 7);
  if (!v.chosen) return;
  for (int32_t i = 0; i < speed_rows.rows; ++i) {
    const int32_t speed = build_layout.speeds[i], ry = y + cell_y(speed_rows, i) + build_layout.text_dy;
    // A speed without a positive cost is not offered and its row stays unlabelled; speed 1 is
    // listed even at cost 0.
    if (speed != 1 && speed_cost(*v.chosen, speed) <= 0) continue;
    const bool on = speed == chosen_speed;
    GuiTextCentered(v.ctx, x + 332, ry, LangStr(build_layout.speed_keys[i]), on ? 5 : 7);
    GuiTextRight(v.ctx, x + 398, ry - 1, std::to_string(speed_turns(*v.chosen, speed)), on ? 3 : 4);
    GuiTextRight(v.ctx, x + 443, ry - 1, std::to_string(speed_cost(*v.chosen, speed)), on ? 3 : 4);
  }
}

// Turns at the builder's rate, shown beside each type; a builder without a
// rate cannot build, so its rows show no figure.
void list_figure(const build_view& v, const bldmnutyp& e, int32_t ry) {
  const int32_t rate = v.builder.maximum_values.prod;
  if (rate <= 0) return;
  // The division is done in double so that a part turn rounds up: cost 25 at rate 4 is 6.25 and
  // shows 7.
  const auto turns = static_cast<int64_t>(std::ceil(static_cast<double>(e.base_cost) / rate));
  // Style 2 marks a type the constructor cannot pay for once the entered amount is taken off: 30
  // held less 10 leaves 20, short of a cost of 24. A factory's materials are not looked at.
  const int32_t style = v.factory ? 0 : materials_held(v.builder) - v.amount < e.base_cost ? 2 : 4;
  GuiText(v.ctx, v.x + 610, ry + 10, std::to_string(turns), style);
}

void type_list(const build_view& v) {
  const menusrec& m = *pmenus;
  for (int32_t i = 0; i < list_rows.rows; ++i) {
    // The sum is taken in 64 bits so that a large bm_first cannot overflow; an index outside the
    // list, a negative one included, ends the rows.
    const bldmnutyp* e = list_entry(int64_t{m.bm_first} + i);
    if (!e) break;
    const int32_t ry = v.y + cell_y(list_rows, i), t = e->unit_type_index;
    type_icons(v, t, v.x + 499, ry + 16);
    GuiTextWrap(v.ctx, v.x + 515, ry - 2, 82, 24, title_of(t) + " " + UpgradeText(t, 0, true), 4);
    list_figure(v, *e, ry);
    // bm_row counts rows of the visible page, unlike bm_sel, which indexes the whole list.
    if (i == m.bm_row) draw_corner_brackets(v.ctx, v.x + 481, ry - 2, v.x + 513, ry + 30, bracket_colour, 1);
  }
}

// Three turns, 12 materials, speed 2 and reverse set give "3 (12) 2X*".
std::string job_text(const bldqtyp& job) {
  return std::to_string(job.turns_left) + " (" + std::to_string(job.materials_left) + ") " +
         std::to_string(job.order_speed) + "X" + (job.reverse ? "*" : "");
}

void queue(const build_view& v) {
  const menusrec& m = *pmenus;
  const int32_t n = queue_count(v.builder);
  for (int32_t i = 0; i < queue_rows.rows; ++i) {
    const int32_t ry = v.y + cell_y(queue_rows, i);
    // Drawn before the range test, so a line also closes off the last job when rows remain below
    // it: two jobs get lines above rows 1 and 2.
    if (i > 0) DrawBox(v.ctx, v.x + 333, ry - 1, v.x + 453, ry - 1, queue_line_colour);
    const int64_t j = int64_t{m.bq_first} + i;
    if (j < 0 || j >= n) break;
    const bldqtyp& job = v.builder.build_queue[static_cast<size_t>(j)];
    type_icons(v, job.type_index, v.x + 354, ry + 16);
    GuiTextWrap(v.ctx, v.x + 370, ry - 1, 82, 24, title_of(job.type_index), 0);
    GuiTextRight(v.ctx, v.x + 453, ry + 24, job_text(job), 2);
  }
  // An empty queue has its brackets on the first row; a bq_row off the page gets none.
  const int32_t mark = n > 0 ? m.bq_row : 0;
  if (mark >= 0 && mark < queue_rows.rows)
    draw_corner_brackets(v.ctx, v.x + 336, v.y + cell_y(queue_rows, mark) - 2, v.x + 368, v.y + cell_y(queue_rows, mark) + 30,
                         bracket_colour, 0);
}

void large_picture(const build_view& v) {
  if (!v.chosen) return;
  const int32_t t = v.chosen->unit_type_index;
  if (typeunitsdb* g = unit_gfx_entry(t))
    if (ptypspr pic = unit_frame(g->pic_f, 0)) PutSprite(v.ctx, pic, v.x + 11, v.y + 13);
  if (!show_description) return;
  if (const typunitsdb* type = TypeRecord(t)) GuiTextWrap(v.ctx, v.x + 15, v.y + 17, 300, 112, type->description, 0);
}

}  // namespace

void draw_build_dialog(ptypspr ctx, int32_t x, int32_t y) {
  const plrtyp* p = frame_player();
  const typunits* u = p && !p->selection.empty() ? UnitRecord(p->selection[0]) : nullptr;
  if (!u) return;
  // The structure flag alone picks the dialog: background, shift, widgets and queue all follow
  // from it.
  const bool factory = TestUnitProp(*u, flag_structure);
  const build_view v{ctx, x, y, factory ? 0 : build_layout.constructor_shift, *u, factory, pmenus->bm_job, list_entry(pmenus->bm_sel)};
  PutSprite(ctx, frame_sprs[factory ? pic_factory : pic_constructor], x, y);
  sync_widgets(v);
  if (v.chosen) Draw_stats(ctx, x + 15, y + 295, x + 268, y + stats_panel_foot, v.chosen->unit_type_index, 1, 0, stats_rows_type);
  speed_table(v);
  type_list(v);
  if (factory) queue(v);
  large_picture(v);
}
