#include "tools/scenario/random_game.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "core/commands/command_dispatch.h"
#include "core/commands/command_menu.h"
#include "core/commands/dialogs.h"
#include "core/commands/facade.h"
#include "core/model/command_codes.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/fire.h"
#include "core/rules/landing.h"
#include "core/rules/loading.h"
#include "foundation/text/random.h"
#include "tools/scenario/scenario_play.h"
#include "tools/scenario/scenario_start.h"

namespace {

constexpr int32_t commands_per_turn = 12;
constexpr int32_t landing_centre = 100;  // where the built-in player lands
const char* const player_names[] = {"red", "blue", "green", "amber", "violet", "grey"};

int32_t pick(int32_t n) { return n > 0 ? random_below(n) : 0; }

// A random unit of the player on the map; -1 when he has none.
int32_t random_own_unit(int32_t p) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitRecord(id)->owner == p) ids.push_back(id);
  return ids.empty() ? -1 : ids[pick(static_cast<int32_t>(ids.size()))];
}

int32_t random_type() { return pick(static_cast<int32_t>(sysrec.unit_type_table.size())); }
int32_t random_speed() { return std::array<int32_t, 3>{1, 2, 4}[pick(3)]; }

// A cell within three of the unit, on the map.
void click_near(const typunits& u) {
  const int32_t x = std::clamp(u.x + pick(7) - 3, 0, game.map_width - 1);
  const int32_t y = std::clamp(u.y + pick(7) - 3, 0, game.map_height - 1);
  click(x, y);
}

// One random command of the current player on one of his units.
void random_command() {
  const int32_t p = game.current_player;
  const int32_t u = random_own_unit(p);
  if (u < 0) return;
  const typunits& unit = *UnitRecord(u);
  const int32_t other = random_own_unit(p);
  do_command(cmd_select, u, 0, 0, 0);
  switch (pick(17)) {
    case 0: click_near(unit); break;  // a move, an attack or an action of the cell
    case 1: {  // towards another player's landing place, where the fights are
      const plrtyp& q = game.players[(p + 1 + pick(game.player_count - 1)) % game.player_count];
      click(std::clamp<int32_t>(q.landing_cell_x + pick(5) - 2, 0, game.map_width - 1),
            std::clamp<int32_t>(q.landing_cell_y + pick(5) - 2, 0, game.map_height - 1));
      break;
    }
    case 2:
    case 3: {  // a construction order here or along a line, of a type it builds
      do_command(cmd_screen, dlg_build, 0, 0, 0);
      const int32_t type =
          menus.bm_count > 0 ? menus.bm_items[pick(menus.bm_count)].unit_type_index : random_type();
      do_command(pick(2) ? cmd_build_here : cmd_line_build, u, type, random_speed(), 0);
      if (menus.mode_site || menus.mode_line) click_near(unit);
      break;
    }
    case 4:  // the build menu: an item, a speed, into the queue
      do_command(cmd_screen, dlg_build, 0, 0, 0);
      do_command(cmd_build_choose, pick(menus.bm_count), 0, 0, 0);
      do_command(cmd_build_speed, random_speed(), pick(2), 0, 0);
      do_command(pick(2) ? cmd_queue_add : cmd_build_confirm, 0, 0, 0, 0);
      if (menus.mode_site || menus.mode_line) click_near(unit);
      break;
    case 16: do_command(cmd_release_paused, u, 0, 0, 0); break;
    case 5:  // queue edits
      do_command(cmd_screen, dlg_build, 0, 0, 0);
      do_command(cmd_queue_choose, pick(unit.queue_length + 1), 0, 0, 0);
      do_command(std::array<int32_t, 3>{cmd_queue_remove, cmd_queue_replan, cmd_build_start}[pick(3)],
                 pick(2) ? random_speed() : u, menus.bq_sel, 0, 0);
      break;
    case 6:  // a transfer with a neighbour, some of each row
      menus.gm3_unit_a = u;
      menus.gm3_unit_b = other;
      do_command(cmd_screen, dlg_transfer, 0, 0, 0);
      for (int32_t r = 0; r < 4; ++r)
        menus.gm3_amount[r] = menus.gm3_low[r] + pick(menus.gm3_high[r] - menus.gm3_low[r] + 1);
      do_command(cmd_transfer_figures, 0, 0, 0, 0);
      do_command(cmd_transfer, 0, 0, 0, 0);
      break;
    case 7: do_command(cmd_research, pick(8), pick(2) ? 1 : -1, 0, 0); break;
    case 8:  // the upgrade shop: a raise, then commit or cancel
      do_command(cmd_screen, dlg_upgrades, 0, 0, 0);
      menus.zm3.row_kind[0] = pick(7);
      do_command(cmd_shop_step, 2, 0, 0, 0);
      do_command(pick(2) ? cmd_shop_commit : cmd_shop_cancel, 0, 0, 0, 0);
      break;
    case 9: do_command(cmd_upgrade, u, other, 0, 0); break;
    case 10: do_command(std::array<int32_t, 3>{cmd_reload, cmd_repair, cmd_refuel}[pick(3)], u, other, 0, 0); break;
    case 11: do_command(pick(2) ? cmd_stop : cmd_switch_off, u, pick(2), 0, 0); break;
    case 12:  // an item of the command menu
      do_command(cmd_unit_menu, u, 0, 0, 0);
      do_command(cmd_menu_entry, 1 + pick(std::max(menus.rmnu_count, 1)), 0, 0, 0);
      if (menus.mode_load || menus.mode_getin || menus.mode_transfer || menus.mode_refuel || menus.mode_attack ||
          menus.mode_repair || menus.mode_reload || menus.mode_move)
        click_near(unit);
      break;
    case 13: do_command(pick(2) ? cmd_unload_stored : cmd_unload_all, pick(2) ? u : other, 0, 0, 0); break;
    default: do_command(cmd_cursor_cell, unit.x, unit.y, pick(2), 0); break;
  }
  do_command(cmd_screen, dlg_none, 0, 0, 0);
}

// ---- situations the random commands seldom reach ---------------------------

bool mobile(int32_t id) { return UnitOnMap(id) && !UnitIsStructure(*UnitRecord(id)); }

int32_t distance2(const typunits& a, const typunits& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A mobile unit of the player not at work whose build menu offers a job; -1
// when he has none. The build page stays open on it.
int32_t idle_builder(int32_t p) {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    if (!mobile(id) || UnitRecord(id)->owner != p || UnitRecord(id)->building) continue;
    do_command(cmd_select, id, 0, 0, 0);
    do_command(cmd_screen, dlg_build, 0, 0, 0);
    if (menus.bm_count > 0) return id;
  }
  return -1;
}

// A constructor starts a job on a site by it; then the entry it works on is
// removed from its queue, it is started again, or it is stopped; then it is
// sent on.
void constructor_situation(int32_t p) {
  const int32_t b = idle_builder(p);
  if (b < 0) return;
  const typunits& u = *UnitRecord(b);
  do_command(cmd_build_here, b, menus.bm_items[pick(menus.bm_count)].unit_type_index, random_speed(), 0);
  if (menus.mode_site) click(u.x + pick(2), u.y + pick(2));
  play_frame();
  if (!u.building) return;
  switch (pick(3)) {
    case 0:
      do_command(cmd_screen, dlg_build, 0, 0, 0);
      do_command(cmd_queue_choose, 0, 0, 0, 0);
      do_command(cmd_queue_remove, 0, 0, 0, 0);
      break;
    case 1: do_command(cmd_build_start, b, 0, 0, 0); break;
    default: do_command(cmd_switch_off, b, 0, 0, 0); break;
  }
  do_command(cmd_screen, dlg_none, 0, 0, 0);
  play_frames();
  if (!UnitOnMap(b)) return;
  do_command(cmd_select, b, 0, 0, 0);
  click(std::clamp(u.x + 2, 0, game.map_width - 1), u.y);
}

// An armed unit of another player near the player's units is left with a
// few tenths of fuel, enough to count as ready to fire but short of a shot,
// as after a long drive; the player's nearest mobile unit drives up to it.
void fuel_short_guard_situation(int32_t p) {
  int32_t guard = -1, mover = -1, best = 12 * 12;
  for (int32_t w = 0; w < game.unit_slot_count; ++w) {
    if (!mobile(w) || UnitRecord(w)->owner == p || !TestProp(UnitRecord(w), code_able_to_fire)) continue;
    for (int32_t m = 0; m < game.unit_slot_count; ++m)
      if (mobile(m) && UnitRecord(m)->owner == p && distance2(*UnitRecord(w), *UnitRecord(m)) < best)
        guard = w, mover = m, best = distance2(*UnitRecord(w), *UnitRecord(m));
  }
  if (guard < 0) return;
  typunits& w = *UnitRecord(guard);
  if (w.maximum_values.fuel > 0) w.current_values.fuel = static_cast<int16_t>(1 + pick(fire_fuel_need - 1));
  do_command(cmd_select, mover, 0, 0, 0);
  click(std::clamp(w.x + pick(3) - 1, 0, game.map_width - 1), std::clamp(w.y + pick(3) - 1, 0, game.map_height - 1));
}

// The player sets or clears his alliance with another player, as the
// diplomacy dialog does; an alliance holds while both have it set.
void alliance_situation(int32_t p) {
  if (game.player_count < 2 || pick(3) != 0) return;
  const int32_t q = (p + 1 + pick(game.player_count - 1)) % game.player_count;
  game.players[p].alliances[q] ^= 1;
}

// The command menu's entry of that kind for the unit, opened on it; false
// when the menu offers none.
bool menu_entry(int32_t u, uint8_t item) {
  do_command(cmd_select, u, 0, 0, 0);
  do_command(cmd_unit_menu, u, 0, 0, 0);
  for (int32_t i = 0; i < menus.rmnu_count; ++i)
    if (menus.rmnu[i].id == item) {
      do_command(cmd_menu_entry, i + 1, 0, 0, 0);
      return true;
    }
  return false;
}

// The pair of a carrier and a unit it may take, one of them the player's and
// the other an ally's, that stand nearest; false when there is none.
bool allied_pair(int32_t p, int32_t& carrier, int32_t& cargo) {
  int32_t best = INT32_MAX;
  for (int32_t c = 0; c < game.unit_slot_count; ++c) {
    if (!UnitOnMap(c)) continue;
    for (int32_t u = 0; u < game.unit_slot_count; ++u) {
      if (!UnitOnMap(u) || UnitRecord(c)->owner == UnitRecord(u)->owner || !Storable(c, u)) continue;
      if (UnitRecord(c)->owner != p && UnitRecord(u)->owner != p) continue;
      if (const int32_t d = distance2(*UnitRecord(c), *UnitRecord(u)); d < best) best = d, carrier = c, cargo = u;
    }
  }
  return best < INT32_MAX;
}

// A unit of the player boards an ally's carrier, or his carrier takes an
// ally's unit in: the command menu's load or get-in, then a click on the
// other's cell.
void allied_carry_situation(int32_t p) {
  int32_t carrier = -1, cargo = -1;
  if (!allied_pair(p, carrier, cargo)) return;
  const bool boards = UnitRecord(cargo)->owner == p;
  const typunits& other = *UnitRecord(boards ? carrier : cargo);
  if (menu_entry(boards ? cargo : carrier, boards ? item_load : item_get_in)) click(other.x, other.y);
  do_command(cmd_screen, dlg_none, 0, 0, 0);
}

// The set-up of a human: a clan, a constructor, two tanks, an engineer, a
// personnel carrier, a soldier and a random type; the landing near the
// others.
void random_set_up(int32_t p) {
  do_command(cmd_clan, pick(static_cast<int32_t>(sysrec.clan_table.size())), 0, 0, 0);
  for (const char* type : {"pcan", "infantry", "constructor", "tank", "tank", "engineer"})
    do_command(cmd_buy, FindUnitType(type), 1, 0, 0);
  do_command(cmd_buy, random_type(), pick(2), 0, 0);
  KV_NextTurn("");
  int32_t x = 0, y = 0;
  const std::string name = kv_text(game.players[p].name);
  check(landing_cell_near(landing_centre, landing_centre, landing_min_distance + 2, x, y), name + " finds a landing place");
  click(x, y);
  check(game.players[p].landed != 0, name + " lands");
}

bool ally_aboard() {
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitExists(id) && UnitRecord(id)->stored && UnitExists(UnitRecord(id)->carrier) &&
        UnitRecord(UnitRecord(id)->carrier)->owner != UnitRecord(id)->owner)
      return true;
  return false;
}

void check_all(int32_t p) {
  const std::string step = "turn " + std::to_string(game.turn) + " of " + kv_text(game.players[p].name);
  check_state(step);
  check_nothing_frozen(step);
  if (ally_aboard()) ++allied_carry_checks;
}

void play_human_turn(int32_t p, bool check_every_command) {
  alliance_situation(p);
  for (int32_t k = 0; k < commands_per_turn; ++k) {
    if (k == 0)
      constructor_situation(p);
    else if (k == commands_per_turn / 2)
      fuel_short_guard_situation(p);
    else if (k == 1 || k == commands_per_turn - 1)
      allied_carry_situation(p);
    else
      random_command();
    play_frames();
    if (check_every_command) check_all(p);
  }
  do_command(cmd_end_turn, 0, 0, 0, 0);
  play_frames();
  do_command(cmd_end_turn, 0, 0, 0, 0);
}

}  // namespace

int32_t allied_carry_checks = 0;

bool start_random_game(int32_t player_count) {
  std::vector<scenario_player> players;
  for (int32_t p = 0; p < player_count; ++p) players.push_back({player_names[p], ""});
  if (!start_new_game("verdane", players, true)) return false;
  sysrec.autosave = 0;
  game.rules.fuel = game.rules.fuel_transfer = game.rules.firing_uses_fuel = 1;
  return true;
}

void play_random_turns(int32_t last_turn, bool check_every_command) {
  // Each player's turn takes a handful of steps at most.
  const int32_t step_limit = (last_turn - game.turn + 2) * game.player_count * 4;
  for (int32_t steps = 0; game.game_state != gs_none && game.turn <= last_turn && steps < step_limit; ++steps) {
    const int32_t p = game.current_player;
    const bool human_moves = game.players[p].kind == 1;
    if (game.game_state == gs_setup && human_moves)
      random_set_up(p);
    else if (game.game_state == gs_play && human_moves)
      play_human_turn(p, check_every_command);
    else
      KV_NextTurn("");
    // At every handover and at the start of every turn.
    if (!check_every_command) check_all(p);
    if (failures.size() > 20) return;
  }
  check(game.turn > last_turn, "every turn was played");
}

void check_nothing_frozen(const std::string& step) {
  bool shot_in_flight = false;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) shot_in_flight |= UnitOnMap(id) && UnitRecord(id)->aiming;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    if (!mobile(id)) continue;
    const typunits& u = *UnitRecord(id);
    if (u.fired_upon && !shot_in_flight)
      failures.push_back(step + ": unit " + std::to_string(id) + " stays marked as fired upon");
    if (u.building && u.queue_length == 0)
      failures.push_back(step + ": unit " + std::to_string(id) + " builds with an empty queue");
  }
}
