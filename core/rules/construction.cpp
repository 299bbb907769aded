#include "core/rules/construction.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/dialog_ids.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/build_cost.h"
#include "core/rules/passability.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "core/rules/unit_deletion.h"
#include "core/rules/unit_power.h"
#include "core/rules/unit_tasks.h"
#include "foundation/text/num_text.h"

namespace {

constexpr const char* tag = "Units";
// A structure plans its jobs as if its materials were unlimited.
constexpr int32_t structure_budget = 10000;
// Scaffolding on water (movement class 2 and up) is the rope alone; a
// building on a plate gets one on land (movement class below 3).
constexpr uint8_t scaffold_water_class = 2;
constexpr uint8_t plate_water_class = 3;

struct site_names {
  const char* plate;
  const char* rope;
  const char* cone;
};
constexpr site_names one_cell_site{"smlplate", "smlrope", "smlcone"};
constexpr site_names two_cell_site{"bigplate", "bigrope", "bigcone"};

const char* slot_name(const site_names& n, int32_t slot) {
  return slot == scaffold_plate ? n.plate : slot == scaffold_rope ? n.rope : n.cone;
}

// The id names a scaffolding unit of the slot's two types standing on the
// builder's cell. Ids read from a save may name any unit.
bool names_scaffold(int32_t id, int32_t slot, const typunits& builder) {
  const typunits* v = OnMapRecord(id);
  if (v == nullptr || v->x != builder.x || v->y != builder.y) return false;
  const std::string_view name = kv_view(v->type_name);
  return name == slot_name(one_cell_site, slot) || name == slot_name(two_cell_site, slot);
}

// The way out of a finished 2x2 site: the quarter the constructor starts
// from, its pixel shift in half cells, the path steps relative to the
// site's top-left cell, and the direction of the last step onto the exit.
struct exit_step {
  int8_t dx, dy;
  uint8_t direction;
};
struct site_exit {
  int8_t start_dx, start_dy;
  int8_t shift_x, shift_y;
  int32_t steps;  // path length, the exit cell included
  std::array<exit_step, 2> path;
  uint8_t last_direction;
};
constexpr std::array<site_exit, 12> site_exits{{
    {0, 0, 1, 1, 2, {{{0, 0, 7}}}, 7},
    {1, 1, -1, -1, 3, {{{1, 1, 7}, {0, 0, 0}}}, 0},
    {0, 1, 1, -1, 3, {{{0, 1, 1}, {1, 0, 0}}}, 0},
    {1, 0, -1, 1, 2, {{{1, 0, 1}}}, 1},
    {1, 1, -1, -1, 3, {{{1, 1, 7}, {0, 0, 6}}}, 6},
    {0, 1, 1, -1, 3, {{{0, 1, 1}, {1, 0, 2}}}, 2},
    {1, 0, -1, 1, 3, {{{1, 0, 5}, {0, 1, 6}}}, 6},
    {0, 0, 1, 1, 3, {{{0, 0, 3}, {1, 1, 2}}}, 2},
    {0, 1, 1, -1, 2, {{{0, 1, 5}}}, 5},
    {1, 0, -1, 1, 3, {{{1, 0, 5}, {0, 1, 4}}}, 4},
    {0, 0, 1, 1, 3, {{{0, 0, 3}, {1, 1, 4}}}, 4},
    {1, 1, -1, -1, 2, {{{1, 1, 3}}}, 3},
}};

// The exit of an exit cell at (dx, dy) from the site's top-left cell, for
// dx and dy in -1..2 (rows by dy); every other cell takes exit 0.
int32_t exit_index(int32_t dx, int32_t dy) {
  static constexpr int32_t by_cell[4][4] = {
      {0, 1, 2, 3}, {4, 0, 0, 5}, {6, 0, 0, 7}, {8, 9, 10, 11}};
  if (dx < -1 || dx > 2 || dy < -1 || dy > 2) return 0;
  return by_cell[dy + 1][dx + 1];
}

// The entries of the queue; a length outside 0..build_queue_max counts as
// none, so no entry beyond the array is ever read.
int32_t queue_size(const typunits& u) {
  return u.queue_length >= 0 && u.queue_length <= build_queue_max ? u.queue_length : 0;
}

// cost rounded up to a multiple of rate (rate >= 1).
int32_t round_up_to(int32_t cost, int32_t rate) {
  int64_t r = cost % rate == 0 ? cost : (int64_t{cost} / rate + (cost > 0 ? 1 : 0)) * rate;
  return static_cast<int32_t>(r);
}

// Takes a unit off the cells with its scan; set_down puts it back at (x, y).
void lift(int32_t id, const typunits& u) { MoveUnitTo(id, u.x, u.y, -2); }
void set_down(int32_t id, int32_t x, int32_t y) { MoveUnitTo(id, x, y, 2); }

// The plan of a new entry: the whole job, then what the current turn costs.
bool plan_entry(const typunits& u, bldqtyp& e, int32_t cost, int32_t have, int32_t rate,
                bool reverse, int32_t speed) {
  bool structure = UnitIsStructure(u);
  int32_t budget = structure ? structure_budget : have;
  speed_plan plan = speed_mix(speed, cost, budget, rate, reverse, false);
  if (plan.turns == 0 || (!structure && have < plan.cost)) return false;
  e.work_left = cost;
  e.materials_left = plan.cost;
  e.progress_per_turn = plan.progress;
  e.turns_left = plan.turns;
  int32_t turn_speed = structure ? plan.used_speed : speed;
  speed_plan one = speed_mix(turn_speed, 0, budget, rate, reverse, true);
  e.current_speed = structure ? plan.used_speed : one.used_speed;
  e.materials_per_turn = one.cost;
  return true;
}

bool add_body(int32_t builder, std::string_view name, bool reverse, int32_t speed, int32_t x,
              int32_t y) {
  typunits* u = OnMapRecord(builder);
  int32_t type = FindUnitType(name);
  if (u == nullptr || !TypeExists(type)) return false;
  if (u->queue_length < 0 || u->queue_length >= build_queue_max) return false;
  int32_t rate = u->maximum_values.prod;
  if (rate < 1) return false;
  if (x >= 0 && !TestPasUnb(x, y, type, builder)) return false;
  if (x == -2 && (y < 0 || y >= u->queue_length)) return false;
  build_cost_rec bc = build_cost(builder, type);
  if (!UnitIsStructure(*u)) {
    bc.have -= menus.bm_job;
    u->build_value = menus.bm_job;
  }
  if (x == -2) bc.cost = u->build_queue[y].work_left;
  bldqtyp e;
  if (!plan_entry(*u, e, round_up_to(bc.cost, rate), bc.have, rate, reverse, speed)) return false;
  kv_assign(e.type_name, name);
  e.type_index = type;
  e.reverse = reverse ? 1 : 0;
  e.site_x = x;
  e.site_y = y;
  e.size = sysrec.unit_type_table[type].size;
  e.site_flag = 0;
  e.plate_id = e.rope_id = e.cone_id = -1;
  e.order_speed = speed;
  u->build_queue[u->queue_length] = e;
  ++u->queue_length;
  return true;
}

bool can_start_body(int32_t builder, std::string_view name, bool reverse, int32_t speed,
                    int32_t x, int32_t y) {
  typunits* u = OnMapRecord(builder);
  int32_t type = FindUnitType(name);
  if (u == nullptr || !TypeExists(type)) return false;
  if (x != -1 && !TestPasUnb(x, y, type, builder)) return false;
  if (speed == -1) return true;
  build_cost_rec bc = build_cost(builder, type);
  int32_t rate = u->maximum_values.prod;
  if (UnitIsStructure(*u)) {
    speed_plan one = speed_mix(speed, bc.cost, bc.have, rate, reverse, true);
    return bc.have >= one.cost && one.turns != 0;
  }
  int32_t have = bc.have - menus.bm_job;
  speed_plan plan = speed_mix(speed, bc.cost, have, rate, reverse, false);
  return have >= plan.cost && plan.turns != 0 && plan.used_speed == speed;
}

void scaffold_body(int32_t builder, int32_t x, int32_t y, std::string_view name, int32_t slot,
                   bool scan) {
  typunits* u = UnitRecord(builder);
  if (u == nullptr || queue_size(*u) == 0) return;
  if (slot < scaffold_plate || slot > scaffold_cone) return;
  int32_t v = CreateUnit(name, x, y, u->owner, false);
  if (v < 0) return;
  if (scan) Addscan(v, u->owner);
  bldqtyp& e = u->build_queue[0];
  int32_t* ids[] = {&e.plate_id, &e.rope_id, &e.cone_id};
  *ids[slot] = v;
}

// The scaffolding of a constructor's site at its cell.
void raise_scaffold(int32_t id, const typunits& u, const typunitsdb& type) {
  const site_names& names = type.size == 2 ? two_cell_site : one_cell_site;
  if (type.movement_class >= scaffold_water_class) {
    place_scaffold(id, u.x, u.y, names.rope, scaffold_rope, false);
    return;
  }
  if (TestPropUnb(&type, flag_on_plate)) place_scaffold(id, u.x, u.y, names.plate, scaffold_plate, true);
  place_scaffold(id, u.x, u.y, names.rope, scaffold_rope, false);
  place_scaffold(id, u.x, u.y, names.cone, scaffold_cone, false);
}

bool start_constructor(int32_t id, typunits& u, const typunitsdb& type) {
  // A finished job waits on its site for the way out; it is not built twice.
  if (u.job_done) return false;
  bldqtyp& e = u.build_queue[0];
  // Started again on its site, it keeps the scaffolding it stands in.
  const bool restart = u.building != 0;
  bool two_cell = type.size == 2;
  if (!can_start_build(id, kv_view(e.type_name), e.reverse, e.current_speed, u.x, u.y)) {
    if (two_cell) {
      lift(id, u);
      set_down(id, u.work_cell_x, u.work_cell_y);
    }
    return false;
  }
  if (two_cell) lift(id, u);
  StopMoving(id, true);
  u.auto_survey = 0;
  u.body_direction = 0;
  u.building = 1;
  u.footprint_size = type.size;
  if (two_cell) {
    // It stands at the centre of the block.
    u.pixel_offset_x = sysrec.half_cell;
    u.pixel_offset_y = sysrec.half_cell;
    set_down(id, u.x, u.y);
  }
  if (!restart) {
    e.plate_id = -1;
    raise_scaffold(id, u, type);
  }
  ReselectUnit(id, id);
  return true;
}

bool start_factory(int32_t id, typunits& u) {
  const bldqtyp& e = u.build_queue[0];
  if (!can_start_build(id, kv_view(e.type_name), e.reverse, e.current_speed, -1, -1)) {
    StatusMessage("(" + int_to_str(u.x) + "," + int_to_str(u.y) +
                      ") cannot start for lack of materials",
                  0, 1);
    return false;
  }
  u.building = 1;
  u.res.need[res_materials - 1] = static_cast<int16_t>(e.materials_per_turn);
  if (!StartUnit(id, true)) {
    u.building = 0;
    return false;
  }
  ReselectUnit(id, id);
  hooks.SetScreenProc(dlg_none);
  return true;
}

bool set_build_body(int32_t id) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr || queue_size(*u) == 0) return false;
  const typunitsdb* type = TypeRecord(u->build_queue[0].type_index);
  if (type == nullptr) return false;
  return UnitIsStructure(*u) ? start_factory(id, *u) : start_constructor(id, *u, *type);
}

// Calls f(x, y) for the cells of a footprint of the size at (x, y).
template <class F>
void for_footprint(int32_t x, int32_t y, int32_t size, F&& f) {
  for (int32_t dy = 0; dy < size; ++dy)
    for (int32_t dx = 0; dx < size; ++dx) f(x + dx, y + dy);
}

// Units lying under a new building that it shields from fire and that no
// longer block.
void shield_units_at(int32_t x, int32_t y) {
  for (int32_t v = 0; v < game.unit_slot_count; ++v) {
    typunits* w = OnMapRecord(v);
    if (w != nullptr && w->x == x && w->y == y && TestProp(w, code_shielded)) w->flag4_copy = 1;
  }
}

int32_t finish_body(int32_t type, int32_t builder) {
  const typunits* b = OnMapRecord(builder);
  const typunitsdb* t = TypeRecord(type);
  if (b == nullptr || t == nullptr) return -1;
  int32_t x = b->x, y = b->y, owner = b->owner, size = t->size == 2 ? 2 : 1;
  bool lies_over = TestPropUnb(t, flag_blocks_nobody) || TestPropUnb(t, flag_platform) ||
                   TestPropUnb(t, flag_bridge) || TestPropUnb(t, flag_road);
  if (!lies_over) for_footprint(x, y, size, DeleteFlag9Units);
  if (TestPropUnb(t, flag_on_plate) && t->movement_class < plate_water_class) {
    int32_t plate = CreateUnit(size == 2 ? two_cell_site.plate : one_cell_site.plate, x, y, owner,
                               true);
    if (typunits* p = UnitRecord(plate)) {
      p->working = 1;
      p->flag4_copy = 1;
      Addscan(plate, owner);
    }
  }
  for_footprint(x, y, size, shield_units_at);
  int32_t v = CreateUnit(kv_view(t->name), x, y, owner, true);
  if (v < 0) return -1;
  AddToCells(v);
  refresh_domains();
  Addscan(v, owner);
  if (TestProp(UnitRecord(v), code_starts_at_once)) StartUnit(v, true);
  return v;
}

// The cost of a step towards (x, y) from (x0, y0): diagonal when both differ.
float step_cost(int32_t x, int32_t y, int32_t x0, int32_t y0) {
  int32_t d = x != x0 && y != y0 ? 1 : 0;
  return static_cast<float>((1 + 0.42 * d) * 2.0);
}

prec path_step(int32_t x, int32_t y, float cost, uint8_t direction) {
  prec s;
  s.x = static_cast<int16_t>(x);
  s.y = static_cast<int16_t>(y);
  s.cost = cost;
  s.base_cost = cost;
  s.direction = direction;
  return s;
}

// The constructor steps off its finished one-cell building onto (x, y).
void step_off(typunits& u, int32_t x, int32_t y) {
  float cost = step_cost(x, y, u.x, u.y);
  uint8_t dir = Direction(x, u.x, y, u.y);
  u.moving = 1;
  u.forced_exit = 1;
  u.path = {path_step(u.x, u.y, cost, dir), path_step(x, y, cost, dir)};
  u.step_index = 0;
  u.step_count = 2;
}

// A line of buildings: on to the next site, or the line ends when it is
// blocked (the queue is cut to the entry being set down).
void go_to_next_site(int32_t id, typunits& u) {
  const bldqtyp& next = u.build_queue[1];
  if (!TestPas(next.site_x, next.site_y, id, false, pas_all_units)) {
    u.building = 1;
    stop_construction_unit(id);
    u.queue_length = 1;
    return;
  }
  start_walk(u, next.site_x, next.site_y);
}

// The constructor leaves a finished 2x2 site towards the exit cell (x, y).
void leave_site(typunits& u, int32_t x, int32_t y) {
  int32_t x0 = u.x, y0 = u.y;
  const site_exit& k = site_exits[exit_index(x - x0, y - y0)];
  float cost = step_cost(x, y, x0, y0);
  u.footprint_size = u.size;
  u.moving = 1;
  u.braking = 0;
  u.pixel_speed = 0;
  u.forced_exit = 1;
  u.x = static_cast<int16_t>(x0 + k.start_dx);
  u.y = static_cast<int16_t>(y0 + k.start_dy);
  u.pixel_offset_x = k.shift_x * sysrec.half_cell;
  u.pixel_offset_y = k.shift_y * sysrec.half_cell;
  u.path.clear();
  for (int32_t i = 0; i + 1 < k.steps; ++i) {
    const exit_step& s = k.path[i];
    u.path.push_back(path_step(x0 + s.dx, y0 + s.dy, cost, s.direction));
  }
  u.path.push_back(path_step(x, y, cost, k.last_direction));
  u.step_count = k.steps;
  u.step_index = 0;
}

bool finish_constructor(int32_t x, int32_t y, int32_t id, typunits& u) {
  bldqtyp& e = u.build_queue[0];
  const typunitsdb* type = TypeRecord(e.type_index);
  if (type == nullptr) return false;
  bool two_cell = type->size == 2;
  // Off the site before its job-done flag goes, so that the scan removed is
  // the site's 2x2 scan that was added.
  if (two_cell) lift(id, u);
  drop_site_scaffold(u);
  u.job_done = 0;
  int32_t v = finish_site(e.type_index, id);
  if (two_cell) {
    leave_site(u, x, y);
    set_down(id, u.x, u.y);
  } else if (queue_size(u) < 2) {
    if (TestProp(UnitRecord(v), flag_on_plate)) step_off(u, x, y);
  } else {
    go_to_next_site(id, u);
  }
  return true;
}

bool deliver_product(int32_t x, int32_t y, int32_t id, typunits& u) {
  const bldqtyp& e = u.build_queue[0];
  if (!TestPasUnb(x, y, e.type_index, -1)) return false;
  int32_t v = CreateUnit(kv_view(e.type_name), x, y, u.owner, true);
  if (v < 0) return false;
  MoveUnitTo(v, x, y, 1);
  u.job_done = 0;
  u.res.need[res_materials - 1] = 0;
  ReselectUnit(id, v);
  return true;
}

void remove_first_order(typunits& u) {
  int32_t n = queue_size(u);
  for (int32_t i = 1; i < n; ++i) u.build_queue[i - 1] = u.build_queue[i];
  if (n > 0) u.build_queue[n - 1] = bldqtyp{};
  u.queue_length = n > 0 ? n - 1 : 0;
}

bool do_build_body(int32_t x, int32_t y, int32_t id) {
  typunits* u = OnMapRecord(id);
  if (u == nullptr || queue_size(*u) == 0) return false;
  bool structure = UnitIsStructure(*u);
  bool done = structure ? deliver_product(x, y, id, *u) : finish_constructor(x, y, id, *u);
  if (!done) return false;
  remove_first_order(*u);
  if (structure && u->queue_length > 0) SetBuild(id);
  return true;
}

}  // namespace

bool add_build_order(int32_t builder, std::string_view type_name, bool reverse, int32_t speed,
                     int32_t x, int32_t y) {
  return kv_guard(tag, "add_build_order", false,
                  [&] { return add_body(builder, type_name, reverse, speed, x, y); });
}

bool can_start_build(int32_t builder, std::string_view type_name, bool reverse, int32_t speed,
                     int32_t x, int32_t y) {
  return kv_guard(tag, "can_start_build", false,
                  [&] { return can_start_body(builder, type_name, reverse, speed, x, y); });
}

void place_scaffold(int32_t builder, int32_t x, int32_t y, std::string_view type_name,
                    int32_t slot, bool scan) {
  kv_guard_void(tag, "place_scaffold",
                [&] { scaffold_body(builder, x, y, type_name, slot, scan); });
}

bool SetBuild(int32_t builder) {
  return kv_guard(tag, "SetBuild", false, [&] { return set_build_body(builder); });
}

int32_t finish_site(int32_t type, int32_t builder) {
  return kv_guard(tag, "finish_site", -1, [&] { return finish_body(type, builder); });
}

bool DoBuild(int32_t x, int32_t y, int32_t builder) {
  return kv_guard(tag, "DoBuild", false, [&] { return do_build_body(x, y, builder); });
}

const bldqtyp* first_build_order(const typunits& u) {
  return u.queue_length >= 1 && u.queue_length <= build_queue_max ? &u.build_queue[0] : nullptr;
}

void drop_site_scaffold(typunits& builder) {
  kv_guard_void(tag, "drop_site_scaffold", [&] {
    if (queue_size(builder) == 0) return;
    bldqtyp& e = builder.build_queue[0];
    int32_t* ids[] = {&e.plate_id, &e.rope_id, &e.cone_id};
    for (int32_t slot = scaffold_plate; slot <= scaffold_cone; ++slot) {
      if (names_scaffold(*ids[slot], slot, builder)) DeleteUnit(*ids[slot], false, false, true, false);
      *ids[slot] = -1;
    }
  });
}
