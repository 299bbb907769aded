/*
 * Sets up the planet, types and hooks that construction tests share, and the helpers they act
 * through. SetUp builds the map first, then the players, the recording hooks and the type table;
 * place() then enters units by type name. The recorded screen ids are static and outlive a test,
 * so SetUp empties them. Tests can skip the turn sequence by writing a finished job straight into
 * the builder.
 */
#include "build_base.h"

#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/construction.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "support/core_fixture.h"

// Static because record_screen is a plain function and has no test object to write to.
std::vector<int32_t> BuildBase::screens;

namespace {

void record_screen(int32_t id) { BuildBase::screens.push_back(id); }

// r counts resources from 1, so resource 1 is stored at index 0 of the block's arrays.
struct res_slot {
  int32_t r;
  int16_t cap, need, prod;
};

// The type is added first, since its index is needed to reach its resource block. Resources
// without a slot are left as they were.
int32_t add_type(fixture_type t, std::initializer_list<res_slot> slots = {}) {
  int32_t id = fixture_add_type(t);
  resblocktyp& b = sysrec.unit_type_table[id].resource_block;
  for (const res_slot& s : slots) {
    b.cap[s.r - 1] = s.cap;
    b.need[s.r - 1] = s.need;
    b.prod[s.r - 1] = s.prod;
  }
  return id;
}

// Types built with this have 10 hits. For example values(40, 2, 10, 2) is cost 40, prod 2, speed
// 10 and scan 2.
parstyp values(int16_t cost, int16_t prod = 0, int16_t speed = 0, int16_t scan = 0) {
  parstyp v;
  v.cost = cost;
  v.prod = prod;
  v.speed = speed;
  v.scan = scan;
  v.hits = 10;
  return v;
}

}  // namespace

void BuildBase::SetUp() {
  // Eleven land cells put the coast at column 11 and water at columns 12 to 15, on a map of 16 by
  // 12 cells.
  std::string row = std::string(coast_x, '.') + ",~~~~";
  fixture_map(std::vector<std::string>(12, row));
  fixture_players(2);
  fixture_record_hooks(record_commands);
  screens.clear();
  // Set after fixture_record_hooks, so nothing that call installs can replace it.
  hooks.SetScreenProc = record_screen;
  add_type({.name = "constructor", .movement_class = 1, .values = values(40, 2, 10, 2)},
           {{1, 60, 0, 0}});
  add_type({.name = "dozer", .flags = {flag_bulldozer}, .values = values(30, 0, 10, 1)},
           {{1, 40, 0, 0}});
  add_type({.name = "tank", .values = values(8, 0, 10)});
  add_type({.name = "factory",
            .layer = 1,
            .flags = {flag_structure, flag_network},
            .values = values(30, 2)});
  add_type(
      {.name = "store", .layer = 1, .flags = {flag_structure, flag_network}, .values = values(10)},
      {{1, 100, 0, 0}});
  add_type(
      {.name = "house", .layer = 1, .flags = {flag_structure, flag_on_plate}, .values = values(7)});
  add_type({.name = "road", .layer = 0, .flags = {flag_structure, flag_road}, .values = values(2)});
  add_type({.name = "hall",
            .layer = 1,
            .size = 2,
            .flags = {flag_structure, flag_on_plate},
            .values = values(12)});
  add_type({.name = "dock",
            .movement_class = 3,
            .layer = 1,
            .flags = {flag_structure, flag_on_plate},
            .values = values(6)});
  add_type({.name = "radar",
            .layer = 1,
            .flags = {flag_structure, flag_quick_start},
            .values = values(6)});
  add_type({.name = "smlplate", .layer = 0, .flags = {flag_structure}});
  add_type({.name = "bigplate", .layer = 0, .size = 2, .flags = {flag_structure}});
  for (const char* name : {"smlrope", "smlcone"})
    add_type({.name = name, .layer = 6, .flags = {flag_structure, flag_blocks_nobody}});
  for (const char* name : {"bigrope", "bigcone"})
    add_type({.name = name, .layer = 6, .size = 2, .flags = {flag_structure, flag_blocks_nobody}});
  add_type({.name = "smlrubble", .layer = 0, .flags = {flag_structure, flag_no_build_list}});
  add_type(
      {.name = "bigrubble", .layer = 0, .size = 2, .flags = {flag_structure, flag_no_build_list}});
  add_type({.name = "landmine", .layer = 0, .flags = {flag_shielded, flag_explosive}});
  add_type({.name = "debris", .layer = 0, .flags = {flag_structure, flag_blocks_nobody}});
}

void BuildBase::TearDown() {
  fixture_clear();
}

int32_t BuildBase::place(const std::string& type, int32_t x, int32_t y, int32_t player) {
  int32_t id = fixture_unit(type, x, y, player);
  EXPECT_GE(id, 0) << type;
  Addscan(id, player);
  // Done after the unit is in the cells, so that the numbering takes it into account.
  refresh_domains();
  return id;
}

// The id must belong to a live unit, because the record is used without a null test.
typunits& BuildBase::unit(int32_t id) { return *UnitRecord(id); }

int32_t BuildBase::type_of(const std::string& name) { return FindUnitType(name); }

// Compares the unit's own x and y, so a building of size 2 is found only at the cell stored in its
// record, not at the others it covers.
std::vector<int32_t> BuildBase::units_at(const std::string& type, int32_t x, int32_t y) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (u && u->type_name == type && u->x == x && u->y == y) ids.push_back(id);
  }
  return ids;
}

// Changes only the first order and leaves it in the queue, so what follows a finished job is still
// for the tested code to do.
void BuildBase::finish_job(int32_t builder) {
  typunits& u = unit(builder);
  u.build_queue[0].work_left = 0;
  u.building = 0;
  u.job_done = 1;
}

// For id 7 this gives "do_command 111 7 0 1 0".
std::string BuildBase::selects(int32_t id) {
  return "do_command 111 " + std::to_string(id) + " 0 1 0";
}
