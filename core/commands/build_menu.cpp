#include "core/commands/build_menu.h"

#include <algorithm>
#include <array>

#include "core/commands/clan_bonus.h"
#include "core/commands/dialogs.h"
#include "core/commands/selection.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/build_cost.h"
#include "core/rules/construction.h"
#include "core/rules/unit_power.h"

namespace {

constexpr const char* tag = "Input";
constexpr std::array<int32_t, 3> speeds = {1, 2, 4};
constexpr int32_t no_override = -1;

typunits* builder_on_map() {
  const int32_t id = selected_on_map();
  return UnitOnMap(id) ? UnitRecord(id) : nullptr;
}

int32_t queue_size(const typunits& u) {
  return u.queue_length >= 0 && u.queue_length <= build_queue_max ? u.queue_length : 0;
}

bldmnutyp* item_at(int32_t i) {
  return i >= 0 && i < std::clamp(menus.bm_count, 0, bm_items_max) ? &menus.bm_items[i] : nullptr;
}

bool has_speed(const bldmnutyp& item, int32_t s) { return item.materials[s - 1] >= 1; }

void command(int32_t code, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
  hooks.DoCommandProc(code, a, b, c, 0);
}

void list_types(const typunits& u) {
  const typunitsdb* bt = UnitTypeOf(u);
  if (!bt) return;
  for (int32_t t = 0; TypeExists(t) && menus.bm_count < bm_items_max; ++t) {
    const typunitsdb& type = *TypeRecord(t);
    if (!type.valid || TestPropUnb(&type, flag_no_build_list) ||
        type.built_by_class != bt->builds_class)
      continue;
    bldmnutyp& item = menus.bm_items[menus.bm_count++];
    item = bldmnutyp{};
    item.unit_type_index = t;
    item.base_cost = type.base_values.cost + clan_bonus_values(u.owner, type).cost;
  }
}

void update_items(int32_t job) {
  menus.bm_job = job;
  const int32_t builder = selected_on_map();
  for (int32_t i = 0; bldmnutyp* item = item_at(i); ++i) {
    for (int32_t s : speeds) {
      const build_estimate e =
          build_menu_entry(builder, item->unit_type_index, s, job, false, no_override);
      item->materials[s - 1] = e.cost;
      item->turns[s - 1] = e.turns;
    }
    // A faster speed that saves no turn is not offered.
    if (item->turns[3] == item->turns[1]) item->materials[3] = item->turns[3] = 0;
    if (item->turns[1] == item->turns[0]) item->materials[1] = item->turns[1] = 0;
  }
}

void enter_menu() {
  menus.bm_job = 0;
  menus.bm_count = 0;
  const typunits* u = builder_on_map();
  if (!u) return;
  list_types(*u);
  update_items(0);
  menus.bm_sel = menus.bm_first = menus.bm_row = 0;
  menus.bq_sel = menus.bq_first = menus.bq_row = 0;
  menus.bm_speed = 1;
  menus.bm_reverse = 0;
  if (queue_size(*u) > 0) {
    menus.bm_speed = u->build_queue[0].order_speed;
    menus.bm_reverse = u->build_queue[0].reverse;
  }
}

void select_queue_row(int32_t entry) {
  menus.bq_sel = entry;
  menus.bq_first = entry / build_queue_page * build_queue_page;
  menus.bq_row = entry - menus.bq_first;
}

// 15: the selected item's type goes in after the selected queue entry.
void add_after_selection(int32_t id, typunits& u) {
  const bldmnutyp* item = item_at(menus.bm_sel);
  const typunitsdb* t = item ? TypeRecord(item->unit_type_index) : nullptr;
  if (!t || !valid_build_speed(menus.bm_speed)) return;
  const int32_t after = menus.bq_first + menus.bq_row;
  if (!add_build_order(id, kv_view(t->name), menus.bm_reverse, menus.bm_speed, -1, -1)) return;
  const int32_t len = queue_size(u);
  const int32_t at = std::clamp(after + 1, 0, len - 1);
  auto q = u.build_queue.begin();
  std::rotate(q + at, q + len - 1, q + len);
  menus.bq_row = std::min(menus.bq_row + 1, len - 1);
  if (menus.bq_row > build_queue_page) {
    menus.bq_row = 1;
    menus.bq_first += build_queue_page;
  }
  menus.bq_sel = menus.bq_first + menus.bq_row;
}

// 16: the selected queue entry goes; the selection stays on the page. A
// constructor at work on it, or done with it and still on its site, stops
// first, which releases its site and scaffolding; the rest of its queue
// stays. A factory's finished unit goes with its entry: the next entry is
// not finished for it.
void remove_selected(int32_t id, typunits& u) {
  int32_t len = queue_size(u);
  const int32_t i = menus.bq_first + menus.bq_row;
  if (i < 0 || i >= len) return;
  if (i == 0 && TestProp(&u, code_mobile_at_work)) {
    const auto queue = u.build_queue;
    u.building = 1;  // a finished job is given up as one at work is
    StopUnit(id, true, false);
    u.build_queue = queue;
  }
  if (i == 0 && UnitIsStructure(u)) u.job_done = 0;
  auto q = u.build_queue.begin();
  std::move(q + i + 1, q + len, q + i);
  u.queue_length = --len;
  if (len <= i) {
    menus.bq_row = len - menus.bq_first - 1;
    if (menus.bq_row < 0 && menus.bq_first != 0) {
      menus.bq_first -= build_queue_page;
      menus.bq_row += build_queue_page;
    }
  }
  menus.bq_sel = menus.bq_first + menus.bq_row;
}

// 19: entry b planned anew at speed a; it keeps its place, site and
// scaffolding.
void replan_entry(int32_t id, typunits& u, int32_t speed, int32_t b) {
  const int32_t len = queue_size(u);
  if (b < 0 || b >= len || !valid_build_speed(speed)) return;
  const bldqtyp old = u.build_queue[b];
  if (!add_build_order(id, kv_view(old.type_name), old.reverse, speed, -2, b)) return;
  bldqtyp& e = u.build_queue[b];
  e = u.build_queue[len];
  e.site_x = old.site_x;
  e.site_y = old.site_y;
  e.site_flag = old.site_flag;
  e.plate_id = old.plate_id;
  e.rope_id = old.rope_id;
  e.cone_id = old.cone_id;
  u.queue_length = len;
}

// 20: choose queue entry a (clamped to the queue) and its type in the list.
void choose_entry(const typunits& u, int32_t a) {
  const int32_t len = queue_size(u);
  a = len == 0 ? 0 : std::clamp(a, 0, len - 1);
  select_queue_row(a);
  if (len == 0) return;  // no entry to take a speed from
  const bldqtyp& e = u.build_queue[a];
  menus.bm_speed = e.order_speed;
  menus.bm_reverse = e.reverse;
  for (int32_t i = 0; const bldmnutyp* item = item_at(i); ++i)
    if (item->unit_type_index == e.type_index) {
      command(cmd_build_choose, i);
      return;
    }
}

// 21: speed a, falling back to what the selected item offers; with apply
// the selected queue entry follows.
void choose_speed(typunits& u, int32_t a, bool apply) {
  const bldmnutyp* item = item_at(menus.bm_sel);
  if (!item || !valid_build_speed(a)) return;
  int32_t s = a;
  if (s == 4 && !has_speed(*item, 4)) s = 2;
  if (s == 2 && !has_speed(*item, 2)) s = has_speed(*item, 4) ? 4 : 1;
  const int32_t len = queue_size(u);
  if (apply && UnitIsStructure(u) && len > 0) {
    menus.bm_speed = s;
    if (menus.bq_sel < 0 || menus.bq_sel >= len) return;
    bldqtyp& e = u.build_queue[menus.bq_sel];
    if (e.current_speed == s) return;
    e.current_speed = s;
    command(cmd_queue_replan, s, menus.bq_sel);
  } else if (menus.bm_speed != s) {
    menus.bm_speed = s;
    if (apply) command(cmd_queue_replan, s, menus.bq_sel);
  }
}

// 22: choose item a; a speed it does not offer falls back.
void choose_item(int32_t a) {
  const bldmnutyp* item = item_at(a);
  if (!item) return;
  menus.bm_sel = a;
  menus.bm_first = a / build_item_page * build_item_page;
  menus.bm_row = a - menus.bm_first;
  if (!has_speed(*item, 4) && menus.bm_speed == 4) menus.bm_speed = 2;
  if (!has_speed(*item, 2) && menus.bm_speed == 2) menus.bm_speed = 1;
}

// 23: a mobile builder builds the selected type; a building queues it.
void confirm_item(int32_t id, const typunits& u) {
  const bldmnutyp* item = item_at(menus.bm_sel);
  if (!item) return;
  if (UnitIsStructure(u))
    command(cmd_queue_add);
  else
    command(cmd_build_here, id, item->unit_type_index, menus.bm_speed);
}

void start_queue(int32_t a) {
  if (!UnitOnMap(a)) return;
  SetBuild(a);
  SetScreen(dlg_none);
}

// Runs a step on the current player's selected builder; nothing when it is
// not on the map.
template <class F>
void on_builder(const char* proc, F&& step) {
  kv_guard_void(tag, proc, [&] {
    if (typunits* u = builder_on_map()) step(selected_on_map(), *u);
  });
}

}  // namespace

void do_evt_enter_build_menu() { kv_guard_void(tag, "do_evt_enter_build_menu", enter_menu); }

void do_evt_update_och_build_menu(int32_t job) {
  kv_guard_void(tag, "do_evt_update_och_build_menu", [&] { update_items(job); });
}

void build_menu_add() {
  on_builder("build_menu_add", [](int32_t id, typunits& u) { add_after_selection(id, u); });
}

void build_menu_remove() {
  on_builder("build_menu_remove", [](int32_t id, typunits& u) { remove_selected(id, u); });
}

void build_menu_start(int32_t unit) {
  kv_guard_void(tag, "build_menu_start", [&] { start_queue(unit); });
}

void build_menu_replan(int32_t speed, int32_t entry) {
  on_builder("build_menu_replan", [&](int32_t id, typunits& u) { replan_entry(id, u, speed, entry); });
}

void build_menu_choose_entry(int32_t entry) {
  on_builder("build_menu_choose_entry", [&](int32_t, typunits& u) { choose_entry(u, entry); });
}

void build_menu_choose_speed(int32_t speed, bool apply) {
  on_builder("build_menu_choose_speed", [&](int32_t, typunits& u) { choose_speed(u, speed, apply); });
}

void build_menu_choose_item(int32_t item) {
  kv_guard_void(tag, "build_menu_choose_item", [&] { choose_item(item); });
}

void build_menu_confirm() {
  on_builder("build_menu_confirm", [](int32_t id, typunits& u) { confirm_item(id, u); });
}
