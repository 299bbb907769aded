// The end-of-turn settlement of all domains works over member lists made
// once; it must leave the very game that settling the domains one by one
// (each a scan of the unit table) leaves, on random bases of both players,
// live and trial, and when a stop in the middle renumbers the domains.
#include <cstring>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/unit_checks.h"
#include "core/rules/resource_domains.h"
#include "resource_base.h"
#include "support/core_fixture.h"

namespace {

struct Settlement : ResourceBase {
  uint32_t seed = 1;
  int32_t pick(int32_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(n));
  }

  // Buildings, mines on deposits and tanks at random cells; random stocks,
  // reservations, needs and working flags.
  void random_base(uint32_t s) {
    seed = s;
    const char* kinds[] = {"conn", "store", "plant", "factory", "tank", "wall", "lab", "mine"};
    for (int32_t k = 0; k < 60; ++k) {
      const int32_t x = pick(15), y = pick(15);
      if (!CellList(x, y)->empty()) continue;
      const char* kind = kinds[pick(8)];
      if (std::strcmp(kind, "mine") == 0) {
        if (!CellList(x + 1, y)->empty() || !CellList(x, y + 1)->empty() || !CellList(x + 1, y + 1)->empty())
          continue;
        game.resources[x + 16 * y] = resrec{static_cast<uint8_t>(1 + pick(3)), static_cast<uint8_t>(pick(9))};
      }
      const int32_t id = place(kind, x, y, pick(3) == 0 ? 1 : 0);
      resblocktyp& b = live(id);
      for (int32_t r = 0; r < 5; ++r) {
        if (b.cap[r] > 0) b.stock[r] = static_cast<int16_t>(pick(b.cap[r] + 30));
        b.resv[r] = static_cast<int16_t>(pick(4));
        b.need_next[r] = static_cast<int16_t>(pick(3) == 0 ? 0 : b.need[r]);
      }
      b.alloc = {static_cast<int16_t>(pick(6)), static_cast<int16_t>(pick(6)), static_cast<int16_t>(pick(6))};
      b.prod_credit = static_cast<int16_t>(pick(3));
      unit(id).working = static_cast<uint8_t>(pick(2));
      unit(id).res_trial = b;  // what an earlier trial left
      unit(id).res_trial.alloc[pick(3)] = static_cast<int16_t>(pick(9));
    }
    refresh_domains();
  }

  // Everything a settlement may touch, as text.
  std::string snapshot() const {
    std::string out;
    auto put = [&](const std::array<int16_t, 5>& a) {
      for (int16_t v : a) out += std::to_string(v) + ",";
    };
    for (int32_t id = 0; id < game.unit_slot_count; ++id) {
      const typunits* u = UnitRecord(id);
      if (u == nullptr) continue;
      out += "\n" + std::to_string(id) + " d" + std::to_string(u->domain) + " w" + std::to_string(u->working) + " ";
      for (const resblocktyp* b : {&u->res, &u->res_trial}) {
        put(b->stock), put(b->resv), put(b->need), put(b->prod), put(b->cap);
        for (int16_t v : b->alloc) out += std::to_string(v) + ",";
        out += "|";
      }
    }
    for (int32_t p = 0; p < 2; ++p)
      out += "\ncredits " + std::to_string(game.players[p].credits) + " messages " +
             std::to_string(game.players[p].message_log.size());
    for (const std::string& call : fixture_hook_calls) out += "\n" + call;
    return out + "\n" + menus.status_line.text;
  }
};

// What res_endturn_all promises: res_endturn_domain for every domain in
// order until one fails.
bool one_by_one(int32_t player, bool trial) {
  for (int32_t d = 0; d < game.domain_count; ++d)
    if (!res_endturn_domain(player, d, trial)) return false;
  return true;
}

TEST_F(Settlement, ListsSettleAsDomainByDomain) {
  for (uint32_t s = 1; s <= 40; ++s)
    for (int32_t player = 0; player < 2; ++player)
      for (bool trial : {false, true}) {
        std::string expected, got;
        bool ok_expected = false, ok_got = false;
        for (bool lists : {false, true}) {
          TearDown();
          SetUp();
          random_base(s);
          fixture_hook_calls.clear();
          bool ok = lists ? res_endturn_all(player, trial) : one_by_one(player, trial);
          (lists ? ok_got : ok_expected) = ok;
          (lists ? got : expected) = snapshot();
        }
        ASSERT_EQ(ok_got, ok_expected) << "seed " << s << " player " << player << " trial " << trial;
        ASSERT_EQ(got, expected) << "seed " << s << " player " << player << " trial " << trial;
      }
}

// A stop that takes the unit off the map and renumbers the domains, as a
// constructor's scaffold going does, while the settlement walks a domain.
// The first living unit goes too, so every later domain changes its number.
bool stop_and_renumber(int32_t id, bool, bool) {
  fixture_hook_calls.push_back("StopUnit " + std::to_string(id));
  for (int32_t gone : {id, 0})
    for (int32_t i = gone; i < game.unit_slot_count; ++i)
      if (typunits* u = UnitRecord(i)) {
        u->alive = 0;
        break;
      }
  refresh_domains();
  return true;
}

TEST_F(Settlement, RenumberingInTheMiddleSettlesAsAScanWould) {
  int32_t stops = 0;
  for (uint32_t s = 1; s <= 40; ++s) {
    std::string expected, got;
    for (bool lists : {false, true}) {
      TearDown();
      SetUp();
      random_base(s);
      hooks.StopUnitProc = stop_and_renumber;
      fixture_hook_calls.clear();
      lists ? res_endturn_all(0, false) : one_by_one(0, false);
      (lists ? got : expected) = snapshot();
    }
    stops += got.find("StopUnit") != std::string::npos;
    ASSERT_EQ(got, expected) << "seed " << s;
  }
  EXPECT_GT(stops, 10);  // the renumbering happened
}

}  // namespace
