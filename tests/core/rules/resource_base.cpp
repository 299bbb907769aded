/*
 * Builds the world shared by the resource tests: a 16 by 16 map, two players and a set of unit
 * types whose ids are kept in the fixture's members. Tests then place units by type name and
 * change their live resource blocks directly. Domains are renumbered after each placement, so they
 * can be read at once.
 */
#include "resource_base.h"

#include <vector>

#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/resource_domains.h"
#include "support/core_fixture.h"

namespace {

// Adds a type and fills its resource block: cap, need and prod per resource.
int32_t add_type(const std::string& name, std::vector<int> flags, uint8_t size,
                 std::initializer_list<std::array<int16_t, 4>> slots, int16_t rate = 0) {
  fixture_type t;
  t.name = name;
  t.flags = std::move(flags);
  t.size = size;
  t.layer = 1;
  t.values.prod = rate;
  t.values.cost = 24;
  int32_t id = fixture_add_type(t);
  resblocktyp& b = sysrec.unit_type_table[id].resource_block;
  // Resources count from 1 but the arrays from 0: the factory's {1, 0, 5, 0} sets need[0] to 5.
  for (const auto& s : slots) {  // {resource, cap, need, prod}
    b.cap[s[0] - 1] = s[1];
    b.need[s[0] - 1] = s[2];
    b.prod[s[0] - 1] = s[3];
  }
  return id;
}

}  // namespace

void ResourceBase::SetUp() {
  fixture_map(std::vector<std::string>(16, std::string(16, '.')));
  fixture_players(2);
  fixture_record_hooks(record_power | record_commands);
  conn = add_type("conn", {flag_structure, flag_network}, 1, {});
  // Without flag_network a wall has room for 40 but does not join neighbouring buildings into a
  // domain.
  wall = add_type("wall", {flag_structure}, 1, {{1, 40, 0, 0}});
  store = add_type("store", {flag_structure, flag_network}, 1, {{1, 100, 0, 0}, {2, 50, 0, 0}});
  bigstore = add_type("bigstore", {flag_structure, flag_network}, 2, {{1, 200, 0, 0}});
  mine = add_type("mine", {flag_structure, flag_self_working, flag_mine, flag_network}, 2,
                  {{1, 20, 0, 0}, {2, 20, 0, 0}});
  plant = add_type("plant", {flag_structure, flag_network}, 1, {{2, 0, 2, 0}, {4, 0, 0, 10}});
  // The trailing 2 is the rate stored in values.prod, separate from the prod of the resource
  // slots.
  factory = add_type("factory", {flag_structure, flag_network}, 1, {{1, 0, 5, 0}, {4, 0, 4, 0}}, 2);
  tank = add_type("tank", {}, 1, {{1, 30, 0, 0}});
  lab = add_type("lab", {flag_structure, flag_network, flag_research}, 1, {{5, 0, 1, 0}});
  quarters = add_type("quarters", {flag_structure, flag_network}, 1, {{4, 0, 1, 0}, {5, 0, 0, 3}});
}

void ResourceBase::TearDown() { fixture_clear(); }

int32_t ResourceBase::place(const std::string& type, int32_t x, int32_t y, int32_t player) {
  int32_t id = fixture_unit(type, x, y, player);
  EXPECT_GE(id, 0) << type;
  // Renumbering can change the domain of units placed earlier, so read domain again after each
  // place.
  refresh_domains();
  return id;
}

typunits& ResourceBase::unit(int32_t id) { return *UnitRecord(id); }

int32_t ResourceBase::supplied_store(int32_t x, int32_t y) {
  int32_t id = place("store", x, y);
  slot(live(id).stock, 1) = 20;
  slot(live(id).stock, 2) = 10;
  return id;
}

void ResourceBase::clan_bonus(const std::string& type, int16_t parstyp::*stat, int16_t value) {
  // Further calls add to the same clan entry, so a test can combine several bonuses.
  if (sysrec.clan_table.empty()) sysrec.clan_table.emplace_back();
  typunupd bonus;
  kv_assign(bonus.type_name, type);
  bonus.values.*stat = value;
  sysrec.clan_table[0].bonuses.push_back(bonus);
  game.players[0].clan = 0;
}
