#include "core/commands/upgrade_shop.h"

#include <algorithm>

#include "core/commands/clan_bonus.h"
#include "core/commands/purchase.h"
#include "core/commands/selection.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/guard.h"
#include "core/model/stat_records.h"
#include "core/model/unit_checks.h"
#include "core/rules/research.h"

namespace {

constexpr const char* tag = "Input";

// The open visit: whose, in which turn and game state. Outside a visit the
// player is -1.
struct shop_visit {
  int32_t player = -1;
  int32_t turn = 0;
  int32_t game_state = 0;
};
shop_visit visit;

bool visit_open() {
  return visit.player >= 0 && visit.player == game.current_player && visit.turn == game.turn &&
         visit.game_state == game.game_state;
}

using stat_field = int16_t parstyp::*;

stat_field field_of(int32_t kind) {
  switch (kind) {
    case 0: return &parstyp::attack;
    case 1: return &parstyp::shots;
    case 2: return &parstyp::range;
    case 3: return &parstyp::armor;
    case 4: return &parstyp::hits;
    case 5: return &parstyp::speed;
    case 6: return &parstyp::scan;
    case 8: return &parstyp::ammo;
    case 9: return &parstyp::fuel;
    default: return nullptr;
  }
}

// The selected type with the player's two entries for it.
struct shop_type {
  plrtyp& p;
  const typunitsdb& type;
  typunupd& bought;   // U: the upgrades he owns
  typunupd& choice;   // W: this visit's steps
};

// The selected type's index when the player's two lists cover it; -1
// otherwise.
int32_t selected_type(const plrtyp& p) {
  const zm3dat& z = menus.zm3;
  if (z.type_sel < 0 || z.type_sel >= static_cast<int32_t>(z.types.size())) return -1;
  const int32_t t = z.types[z.type_sel];
  const bool covered = TypeExists(t) && t < static_cast<int32_t>(p.upgrades.size()) &&
                       t < static_cast<int32_t>(p.shop_copy.size());
  return covered ? t : -1;
}

// One statistic of the selected type: what is added so far, its base with
// the clan bonus, the value, and its topic's research percent.
struct stat_view {
  int32_t added, base, value, research;
};

stat_view view_of(const shop_type& s, int32_t kind, stat_field f) {
  stat_view v{};
  v.added = s.bought.values.*f + s.choice.values.*f;
  v.base = clan_bonus_values(game.current_player, s.type).*f + s.type.base_values.*f;
  v.value = v.base + v.added;
  v.research = kind < research_topics ? s.p.research_levels[kind] * 10 : 0;
  return v;
}

void clear_choices(plrtyp& p) {
  for (typunupd& w : p.shop_copy) Clearpars(w.values);
}

void begin(plrtyp& p) {
  zm3dat& z = menus.zm3;
  z.cargo = purchase_start_cargo();
  z.type_sel = z.buy_sel = z.type_page = z.buy_page = 0;
  z.saved_credits = p.credits;
  p.shop_copy = p.upgrades;
  clear_choices(p);
  z.buy_mode = game.game_state != gs_play;
  z.upgrade_mode = !z.buy_mode;
  z.show_air = z.show_buildings = z.show_sea = z.show_land = 1;
  z.armed_only = 0;
  z.row_value.fill(0);
  z.row_kind.fill(-1);
  visit = {game.current_player, game.turn, game.game_state};
}

void prices(const shop_type& s) {
  zm3dat& z = menus.zm3;
  for (int32_t r = 0; r < shop_rows; ++r) {
    const int32_t k = z.row_kind[r];
    if (const stat_field f = field_of(k)) {
      const stat_view v = view_of(s, k, f);
      z.row_price[r] = upgrade_price(v.value, v.base, k, v.research);
    }
  }
}

// Raises (or, with lower, takes back) one step of the row's statistic;
// false when nothing changed.
bool change(const shop_type& s, int32_t row, bool lower) {
  if (row < 0 || row >= shop_rows) return false;
  const int32_t k = menus.zm3.row_kind[row];
  const stat_field f = field_of(k);
  if (!f) return false;
  const stat_view v = view_of(s, k, f);
  const int32_t step = upgrade_step(v.base);
  int16_t& chosen = s.choice.values.*f;
  if (lower) {
    if (v.added <= 0 || chosen < step) return false;  // only this visit's steps
    const int32_t refund = upgrade_price_range(v.base, v.value - step, v.value, v.research, k);
    if (refund == -1) return false;
    s.p.credits += refund;
    chosen = static_cast<int16_t>(chosen - step);
    return true;
  }
  const int32_t price = upgrade_price(v.value, v.base, k, v.research);
  if (price == -1 || price > s.p.credits) return false;
  s.p.credits -= price;
  chosen = static_cast<int16_t>(chosen + step);
  return true;
}

void commit(plrtyp& p) {
  const size_t n = std::min(p.upgrades.size(), p.shop_copy.size());
  for (size_t i = 0; i < n; ++i) {
    if (!Testpars(p.shop_copy[i].values)) continue;
    typunupd& u = p.upgrades[i];
    ++u.version;
    u.values = Addpars(u.values, p.shop_copy[i].values);
  }
}

void end_visit(plrtyp& p) {
  clear_choices(p);
  visit = {};
}

// Commit or cancel of the open visit.
void close_visit(plrtyp& p, int32_t step) {
  if (!visit_open()) return;
  if (step == shop_commit)
    commit(p);
  else
    p.credits = menus.zm3.saved_credits;
  end_visit(p);
}

void run_step(int32_t step, int32_t row) {
  plrtyp* p = current_player();
  if (!p) return;
  if (step == shop_begin) {
    begin(*p);
  } else if (step == shop_commit || step == shop_cancel) {
    close_visit(*p, step);
  } else if (const int32_t t = selected_type(*p); t >= 0) {
    const shop_type s{*p, *TypeRecord(t), p->upgrades[t], p->shop_copy[t]};
    if (step == shop_prices)
      prices(s);
    else if ((step == shop_lower || step == shop_raise) && visit_open() &&
             change(s, row, step == shop_lower))
      prices(s);
  }
}

}  // namespace

void shop_step(int32_t step, int32_t row) {
  kv_guard_void(tag, "shop_step", [&] { run_step(step, row); });
}
