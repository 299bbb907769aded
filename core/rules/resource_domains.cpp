#include "core/rules/resource_domains.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/resource_map.h"

namespace {

constexpr const char* tag = "Resman";


struct cell_offset {
  int32_t dx, dy;
};
// Edge neighbours first (4 for size 1, 8 for size 2), then the corners.
constexpr std::array<cell_offset, 8> around_1 = {
    {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
constexpr std::array<cell_offset, 12> around_2 = {{{0, -1},
                                                   {-1, 0},
                                                   {0, 2},
                                                   {2, 0},
                                                   {1, -1},
                                                   {-1, 1},
                                                   {1, 2},
                                                   {2, 1},
                                                   {-1, -1},
                                                   {2, -1},
                                                   {-1, 2},
                                                   {2, 2}}};

// The edge neighbours of a footprint of size 1 or 2; empty for other sizes.
std::span<const cell_offset> edge_neighbours(int32_t size) {
  if (size == 1) return std::span<const cell_offset>(around_1).first(4);
  if (size == 2) return std::span<const cell_offset>(around_2).first(8);
  return {};
}

bool res_ok(int32_t res) { return res >= 1 && res <= resource_count; }

resblocktyp& block_of(typunits& u, bool trial) { return trial ? u.res_trial : u.res; }

int32_t worked(const typunits& u) { return u.working ? 1 : 0; }

bool has_flag(const typunits& u, int flag) { return TestProp(&u, flag); }

int16_t i16(int64_t v) { return static_cast<int16_t>(v); }

// While a settlement runs, the members of every domain are listed once, in
// slot order, instead of each query scanning the whole unit table. A list
// holds the living units of the domain when it was made; numbers change only
// in refresh_domains (which marks the lists stale), and a unit leaving the
// map or its domain is checked for as the list is walked.
struct domain_lists {
  int32_t users = 0;            // settlements running (the lists are kept)
  bool stale = true;            // rebuilt before the next use
  uint32_t generation = 0;      // counts refreshes, so a walk sees one under it
  std::vector<int32_t> start;   // per domain, its first entry in ids; one more at the end
  std::vector<int32_t> ids;
};
domain_lists lists;

void build_lists() {
  int32_t slots = std::min<int32_t>(game.unit_slot_count, static_cast<int32_t>(game.units.size()));
  std::vector<int32_t> count;
  for (int32_t i = 0; i < slots; ++i) {
    const typunits* u = UnitRecord(i);
    if (u == nullptr || u->domain < 0) continue;
    if (static_cast<size_t>(u->domain) >= count.size()) count.resize(static_cast<size_t>(u->domain) + 1, 0);
    ++count[u->domain];
  }
  lists.start.assign(count.size() + 1, 0);
  for (size_t d = 0; d < count.size(); ++d) lists.start[d + 1] = lists.start[d] + count[d];
  lists.ids.resize(static_cast<size_t>(lists.start.back()));
  std::vector<int32_t> next(lists.start.begin(), lists.start.end() - 1);
  for (int32_t i = 0; i < slots; ++i) {
    const typunits* u = UnitRecord(i);
    if (u != nullptr && u->domain >= 0) lists.ids[next[u->domain]++] = i;
  }
  lists.stale = false;
}

// The listed members of a domain; false when no lists are kept or the
// domain is -1 (units made since the last refresh).
bool listed_members(int32_t domain, std::span<const int32_t>& out) {
  if (lists.users == 0 || domain < 0) return false;
  if (lists.stale) build_lists();
  out = {};
  if (static_cast<size_t>(domain) + 1 < lists.start.size())
    out = std::span<const int32_t>(lists.ids).subspan(
        static_cast<size_t>(lists.start[domain]),
        static_cast<size_t>(lists.start[domain + 1] - lists.start[domain]));
  return true;
}

// Keeps the member lists for as long as it lives.
struct kept_lists {
  kept_lists() {
    if (lists.users++ == 0) lists.stale = true;
  }
  ~kept_lists() {
    if (--lists.users == 0) {
      lists.start.clear();
      lists.ids.clear();
    }
  }
  kept_lists(const kept_lists&) = delete;
  kept_lists& operator=(const kept_lists&) = delete;
};

// Calls f(id, unit) for every unit on the map in the given domain, in slot
// order, until f returns true. When f renumbers the domains, the walk goes on
// over the unit table from the next slot, as a plain scan would.
template <class F>
void each_in_domain(int32_t domain, F&& f) {
  int32_t from = 0;
  std::span<const int32_t> members;
  if (listed_members(domain, members)) {
    const uint32_t generation = lists.generation;
    for (int32_t i : members) {
      if (!UnitOnMap(i)) continue;
      typunits& u = *UnitRecord(i);
      if (u.domain != domain) continue;
      if (f(i, u)) return;
      if (lists.generation != generation) {
        from = i + 1;
        break;
      }
    }
    if (from == 0) return;
  }
  for (int32_t i = from; i < game.unit_slot_count; ++i) {
    if (!UnitOnMap(i)) continue;
    typunits& u = *UnitRecord(i);
    if (u.domain == domain && f(i, u)) return;
  }
}

// The record of a unit on the map, or null.
int32_t recurse_next(int32_t unit, const std::vector<uint8_t>& visited) {
  typunits* u = OnMapRecord(unit);
  if (u == nullptr) return -1;
  for (const cell_offset& o : edge_neighbours(u->size)) {
    aunu* list = CellList(u->x + o.dx, u->y + o.dy);
    if (list == nullptr) continue;
    for (const unutyp& e : *list) {
      typunits* v = OnMapRecord(e.unit_id);
      if (v == nullptr || v->owner != u->owner || !has_flag(*v, flag_network)) continue;
      if (static_cast<size_t>(e.unit_id) < visited.size() && visited[e.unit_id]) continue;
      return e.unit_id;
    }
  }
  return -1;
}

// Gives slot `start` and every network member reached from it the number d.
// An explicit stack keeps deep chains off the call stack; it visits in the
// same order as the recursive walk.
void mark_domain(int32_t start, int32_t d, std::vector<uint8_t>& visited) {
  std::vector<int32_t> stack;
  auto enter = [&](int32_t i) {
    visited[i] = 1;
    typunits* u = UnitRecord(i);
    if (u == nullptr) return;
    u->domain = d;
    if (has_flag(*u, flag_network)) stack.push_back(i);
  };
  enter(start);
  while (!stack.empty()) {
    int32_t v = recurse_next(stack.back(), visited);
    if (v < 0)
      stack.pop_back();
    else
      enter(v);
  }
}

void refresh_body() {
  int32_t slots = std::max<int32_t>(0, std::min<int32_t>(game.unit_slot_count,
                                                         static_cast<int32_t>(game.units.size())));
  std::vector<uint8_t> visited(static_cast<size_t>(slots), 0);
  for (int32_t i = 0; i < slots; ++i)
    if (game.units[i]) game.units[i]->domain = -1;
  int32_t d = -1;
  for (int32_t i = 0; i < slots; ++i) {
    if (visited[i]) continue;
    ++d;
    mark_domain(i, d, visited);
  }
  game.domain_count = d + 1;
  lists.stale = true;
  ++lists.generation;
}

bool linked(int32_t a, int32_t b, bool shallow) {
  typunits* ua = OnMapRecord(a);
  typunits* ub = OnMapRecord(b);
  if (ua == nullptr || ub == nullptr || UnitsEnemy(a, b)) return false;
  bool sa = has_flag(*ua, flag_structure), sb = has_flag(*ub, flag_structure);
  if (sa && sb) return a == b || (ua->domain == ub->domain && ua->domain != -1);
  if (a == b || NextToUnit(ua->x, ua->y, b, false) || NextToUnit(ub->x, ub->y, a, false))
    return true;
  if ((!sa && !sb) || shallow) return false;
  int32_t s = sa ? a : b, t = sa ? b : a;
  bool found = false;
  each_in_domain(UnitRecord(s)->domain, [&](int32_t id, typunits&) {
    found = linked(id, t, true);
    return found;
  });
  return found;
}

int32_t rescount(int32_t unit, int32_t res, int32_t op, bool trial) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr || !res_ok(res)) return 0;
  int r = res - 1;
  int64_t sum = 0;
  each_in_domain(home->domain, [&](int32_t, typunits& u) {
    const resblocktyp& b = block_of(u, trial);
    int64_t w = worked(u);
    switch (op) {
      case rc_stock: if (b.cap[r] > 0) sum += b.stock[r]; break;
      case rc_capacity: if (b.cap[r] > 0) sum += b.cap[r]; break;
      case rc_need_working: if (w) sum += b.need[r]; break;
      case rc_need_all: sum += b.need[r]; break;
      case rc_cap_prod: if (b.cap[r] > 0 || b.prod[r] > 0) sum += b.cap[r] + b.prod[r]; break;
      case rc_available:
      case rc_available_raw:
        if (b.cap[r] + w * b.prod[r] > 0) sum += b.stock[r] - b.resv[r] + w * b.prod[r];
        break;
      case rc_production: if (w) sum += b.prod[r]; break;
      case rc_reserved: sum += b.resv[r]; break;
      case rc_lacking: sum += w * b.need[r] - b.resv[r]; break;
      case rc_mine_alloc:
        if (r < 3 && has_flag(u, flag_mine)) sum += b.alloc[r];
        break;
      default: break;
    }
    return false;
  });
  if ((op == rc_available || op == rc_reserved) && sum < 0) sum = 0;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t put_now(int32_t unit, int32_t res, int32_t amount, bool trial) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr || !res_ok(res) || amount == 0) return 0;
  int r = res - 1;
  each_in_domain(home->domain, [&](int32_t, typunits& u) {
    resblocktyp& b = block_of(u, trial);
    if (b.cap[r] == 0 || b.stock[r] >= b.cap[r]) return false;
    int32_t free = b.cap[r] - b.stock[r];
    if (amount <= free) {
      b.stock[r] = i16(b.stock[r] + amount);
      amount = 0;
      return true;
    }
    amount -= free;
    b.stock[r] = b.cap[r];
    return false;
  });
  return amount;
}

void debt(int32_t unit, int32_t res, int32_t amount) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr || !res_ok(res) || amount == 0) return;
  int r = res - 1;
  each_in_domain(home->domain, [&](int32_t, typunits& u) {
    int16_t& resv = u.res.resv[r];
    if (resv <= 0) return false;
    if (amount <= resv) {
      resv = i16(resv - amount);
      return true;
    }
    amount -= resv;
    resv = 0;
    return false;
  });
}

bool take_now(int32_t unit, int32_t res, int32_t amount, bool trial) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr || !res_ok(res)) return false;
  if (amount == 0 || rescount(unit, res, rc_stock, trial) < amount) return false;
  int r = res - 1;
  each_in_domain(home->domain, [&](int32_t, typunits& u) {
    resblocktyp& b = block_of(u, trial);
    if (b.cap[r] == 0 || b.stock[r] <= 0) return false;
    if (amount <= b.stock[r]) {
      b.stock[r] = i16(b.stock[r] - amount);
      b.resv[r] = i16(std::max(0, b.resv[r] - amount));
      return true;
    }
    amount -= b.stock[r];
    b.stock[r] = 0;
    b.resv[r] = 0;
    return false;
  });
  res_balance_domain(unit, -1);
  return true;
}

int32_t reserve(int32_t unit, int32_t res, int32_t amount, bool start_idle, int32_t except_unit,
                bool trial) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr || !res_ok(res) || amount == 0) return 0;
  int r = res - 1;
  int32_t domain = home->domain;
  for (int pass = 1; pass <= 2 && amount != 0; ++pass) {
    each_in_domain(domain, [&](int32_t id, typunits& u) {
      resblocktyp& b = block_of(u, trial);
      if (pass == 2 && start_idle && b.prod[r] > 0 && id != except_unit && !u.working)
        hooks.StartUnitProc(id, false);
      int32_t supply = b.stock[r] + worked(u) * b.prod[r];
      if (supply == 0 || b.resv[r] >= supply) return false;
      if (amount <= supply - b.resv[r]) {
        b.resv[r] = i16(b.resv[r] + amount);
        amount = 0;
        return true;
      }
      amount -= supply - b.resv[r];
      b.resv[r] = i16(supply);
      return false;
    });
  }
  return amount;
}

bool stop_lacking(int32_t unit, int32_t res, int32_t amount) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr || !res_ok(res) || amount == 0) return false;
  int r = res - 1;
  bool stopped = false;
  each_in_domain(home->domain, [&](int32_t id, typunits& u) {
    int32_t need = u.res.need[r];
    if (need == 0 || !u.working) return false;
    hooks.StopUnitProc(id, true, true);
    StatusMessage("( " + std::to_string(u.x) + "," + std::to_string(u.y) +
                      ") stopped for lack of " + resource_word(res),
                  0, 1);
    AddUnitLogMsg(u.owner, msg_lacks_resource, id, -1, res, -1);
    stopped = true;
    if (amount <= need) return true;
    amount -= need;
    return false;
  });
  return stopped;
}

void balance_domain(int32_t unit, int32_t except_unit) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr || !has_flag(*home, flag_structure)) return;
  for (int32_t r = 1; r <= resource_count; ++r) {
    int32_t lack = get_rescount(unit, r, rc_lacking, false);
    if (lack >= 0) {
      int32_t left = takeres_reserve(unit, r, lack, true, except_unit, false);
      res_stop_lacking(unit, r, left);
    } else {
      return_debt(unit, r, -lack);
    }
  }
}

void balance_around(int32_t x, int32_t y, int32_t size, int32_t except_unit) {
  if (!OnMap(x, y) || size < 1) return;
  for (const cell_offset& o : edge_neighbours(size)) {
    aunu* list = CellList(x + o.dx, y + o.dy);
    if (list == nullptr || list->empty()) continue;
    SortCell(x + o.dx, y + o.dy);
    if (!list->empty()) res_balance_domain(list->front().unit_id, except_unit);
  }
}

void autolevel(int32_t unit) {
  typunits* home = OnMapRecord(unit);
  if (home == nullptr) return;
  each_in_domain(home->domain, [&](int32_t id, typunits& v) {
    if (id == unit || !v.working || v.building || has_flag(v, flag_self_working) ||
        has_flag(v, flag_mine))
      return false;
    int32_t made = 0;  // the first resource it makes
    bool reserved = false;
    for (int r = resource_count - 1; r >= 0; --r) {
      if (v.res.prod[r] != 0) made = r + 1;
      reserved = reserved || v.res.resv[r] != 0;
    }
    if (made == 0 || reserved) return false;
    hooks.StopUnitProc(id, false, true);
    // Its owner learns why it went off, or he finds it off unawares.
    if (!v.working) AddUnitLogMsg(v.owner, msg_output_unused, id, -1, made, -1);
    return false;
  });
}

// What a mine digs from the cells under it.
void mine(typunits& u, bool trial) {
  std::array<int32_t, 4> sum{};
  for (int32_t dx = 0; dx < u.size; ++dx)
    for (int32_t dy = 0; dy < u.size; ++dy) {
      int32_t cx = u.x + dx, cy = u.y + dy;
      if (!OnMap(cx, cy)) continue;
      const resrec& c = game.resources.at(static_cast<size_t>(cx) +
                                          static_cast<size_t>(cy) * game.map_width);
      if (c.resource_type >= 1 && c.resource_type <= 3) sum[c.resource_type] += c.amount_minus_one + 1;
    }
  resblocktyp& b = block_of(u, trial);
  for (int r = 1; r <= 3; ++r) {
    if (sum[r] < b.alloc[r - 1]) b.alloc[r - 1] = i16(sum[r]);
    b.prod[r - 1] = i16(std::min<int32_t>(sum[r], b.alloc[r - 1]));
  }
}

bool mines_for(const typunits& u, int32_t player) { return u.owner == player && has_flag(u, flag_mine); }

void mining(int32_t player, bool trial) {
  for (int32_t i = 0; i < game.unit_slot_count; ++i) {
    typunits* u = OnMapRecord(i);
    if (u != nullptr && mines_for(*u, player)) mine(*u, trial);
  }
}

bool player_counted(int32_t p) { return p >= 0 && p < game.player_count && p < max_players; }

// The trial copy of one domain inside a settlement. Digging is idempotent
// (it only lowers an allocation to what the cells hold), and nothing in a
// settlement changes the trial allocations, so after every mine has dug
// once (trial_settlement) only the domain's own fresh copies need to dig.
void copy_trial_members(int32_t domain) {
  each_in_domain(domain, [](int32_t, typunits& u) {
    u.res_trial = u.res;
    if (player_counted(u.owner) && has_flag(u, flag_mine))
      kv_guard_void(tag, "calc_mining", [&] { mine(u, true); });
    return false;
  });
}

void copy_trial(int32_t domain) {
  each_in_domain(domain, [](int32_t, typunits& u) {
    u.res_trial = u.res;
    return false;
  });
  for (int32_t p = 0; p < game.player_count && p < max_players; ++p) calc_mining(p, true);
}

// Calls f(id, unit) for the player's structures of a domain, in slot order.
template <class F>
int32_t each_settled(int32_t player, int32_t domain, F&& f) {
  int32_t last = -1;
  each_in_domain(domain, [&](int32_t id, typunits& u) {
    if (u.owner != player || !has_flag(u, flag_structure)) return false;
    last = id;
    f(id, u);
    return false;
  });
  return last;
}

// Settles a domain whose trial blocks, with trial, are already copied.
bool settle_domain(int32_t player, int32_t domain, bool trial) {
  bool ok = true;
  // Production arrives first.
  int32_t last = each_settled(player, domain, [&](int32_t, typunits& u) {
    resblocktyp& b = block_of(u, trial);
    for (int r = 0; r < resource_count; ++r) b.stock[r] = i16(b.stock[r] + worked(u) * b.prod[r]);
    if (!trial && PlayerInGame(u.owner) && worked(u) * b.prod_credit > 0)
      game.players[u.owner].credits += b.prod_credit;
  });
  // Consumers are paid from what was reserved for them.
  each_settled(player, domain, [&](int32_t id, typunits& u) {
    resblocktyp& b = block_of(u, trial);
    for (int r = 0; r < resource_count; ++r) {
      b.stock[r] = i16(b.stock[r] - b.resv[r]);
      b.resv[r] = 0;
      if (b.stock[r] >= 0) continue;
      ok = false;
      StatusMessage("Something went wrong. Check resources.", 0, 1);
      AddUnitLogMsg(u.owner, msg_lacks_resource, id, -1, res_materials, -1);
      res_balance_domain(id, -1);
    }
  });
  // Stock beyond the stores' room is offered to the domain, then lost.
  each_settled(player, domain, [&](int32_t id, typunits& u) {
    resblocktyp& b = block_of(u, trial);
    for (int r = 0; r < resource_count; ++r) {
      if (b.stock[r] > b.cap[r]) {
        int32_t excess = b.stock[r] - b.cap[r];
        b.stock[r] = b.cap[r];
        put_res_now(id, r + 1, excess, trial);
      }
      if (!trial && b.need[r] != 0 && b.need_next[r] == 0) u.working = 0;
      b.need[r] = b.need_next[r];
    }
  });
  if (last != -1) res_balance_domain(last, -1);
  return ok;
}

bool endturn_domain(int32_t player, int32_t domain, bool trial) {
  if (trial) copy_trial_blocks(domain);
  return settle_domain(player, domain, trial);
}

// Every domain in order, as res_endturn_domain one by one would settle them,
// over member lists: a domain without members has nothing to settle, and
// every mine digs once at the first trial copy rather than at each one.
bool endturn_all(int32_t player, bool trial) {
  kept_lists kept;
  if (trial && game.domain_count > 0)
    for (int32_t p = 0; p < game.player_count && p < max_players; ++p) calc_mining(p, true);
  std::span<const int32_t> members;
  for (int32_t d = 0; d < game.domain_count; ++d) {
    if (listed_members(d, members) && members.empty()) continue;
    bool ok = kv_guard(tag, "res_endturn_domain", false, [&] {
      if (trial) kv_guard_void(tag, "copy_trial_blocks", [&] { copy_trial_members(d); });
      return settle_domain(player, d, trial);
    });
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void refresh_domains() { kv_guard_void(tag, "refresh_domains", refresh_body); }

int32_t next_recurse_unit(int32_t unit, const std::vector<uint8_t>& visited) {
  return kv_guard(tag, "next_recurse_unit", -1, [&] { return recurse_next(unit, visited); });
}

bool are_linked(int32_t a, int32_t b, bool shallow) {
  return kv_guard(tag, "are_linked", false, [&] { return linked(a, b, shallow); });
}

int32_t get_rescount(int32_t unit, int32_t res, int32_t op, bool trial) {
  // The guard's line names the op; the name is made without allocating.
  char name[40];
  std::snprintf(name, sizeof name, "get_rescount(op=%d)", static_cast<int>(op));
  return kv_guard(tag, name, 0, [&] { return rescount(unit, res, op, trial); });
}

int32_t put_res_now(int32_t unit, int32_t res, int32_t amount, bool trial) {
  return kv_guard(tag, "put_res_now", 0, [&] { return put_now(unit, res, amount, trial); });
}

void return_debt(int32_t unit, int32_t res, int32_t amount) {
  kv_guard_void(tag, "return_debt", [&] { debt(unit, res, amount); });
}

bool takeres(int32_t unit, int32_t res, int32_t amount, bool trial) {
  return kv_guard(tag, "takeres", false, [&] { return take_now(unit, res, amount, trial); });
}

int32_t takeres_reserve(int32_t unit, int32_t res, int32_t amount, bool start_idle,
                        int32_t except_unit, bool trial) {
  return kv_guard(tag, "takeres", 0, [&] {
    return reserve(unit, res, amount, start_idle, except_unit, trial);
  });
}

bool res_stop_lacking(int32_t unit, int32_t res, int32_t amount) {
  return kv_guard(tag, "res_stop_lacking", false, [&] { return stop_lacking(unit, res, amount); });
}

void res_balance_domain(int32_t unit, int32_t except_unit) {
  kv_guard_void(tag, "res_balance_domain", [&] { balance_domain(unit, except_unit); });
}

void res_balance_around(int32_t x, int32_t y, int32_t size, int32_t except_unit) {
  kv_guard_void(tag, "res_balance_around", [&] { balance_around(x, y, size, except_unit); });
}

void autolevel_res(int32_t unit) {
  kv_guard_void(tag, "autolevel_res", [&] { autolevel(unit); });
}

void calc_mining(int32_t player, bool trial) {
  kv_guard_void(tag, "calc_mining", [&] { mining(player, trial); });
}

void copy_trial_blocks(int32_t domain) {
  kv_guard_void(tag, "copy_trial_blocks", [&] { copy_trial(domain); });
}

bool res_endturn_domain(int32_t player, int32_t domain, bool trial) {
  return kv_guard(tag, "res_endturn_domain", false,
                  [&] { return endturn_domain(player, domain, trial); });
}

bool res_endturn_all(int32_t player, bool trial) {
  return kv_guard(tag, "res_endturn_all", false, [&] { return endturn_all(player, trial); });
}

std::string resource_word(int32_t res) {
  return kv_guard(tag, "resource_word", std::string(), [&] {
    static const char* const words[] = {"", "materials", "fuels", "golds", "powers", "mans"};
    return res_ok(res) ? Translate(words[res]) : std::string();
  });
}
