#include "core/rules/turns.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/cell_lists.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/guard.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/players.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/model/unit_table.h"
#include "core/rules/build_cost.h"
#include "foundation/text/save_names.h"
#include "core/rules/construction.h"
#include "core/rules/deployment.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/resource_map.h"
#include "core/rules/scan_fog.h"
#include "core/rules/state_check.h"
#include "core/rules/unit_deletion.h"
#include "core/rules/unit_power.h"
#include "foundation/codecs/md5.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/rounding.h"

namespace {

constexpr const char* tag = "Units";
constexpr int16_t landing_allocation = 16;
constexpr int16_t air_fuel_per_turn = 10;  // tenths
constexpr uint8_t detection_fade = 2;
constexpr int32_t ai_setup_due = 0;
constexpr int32_t ai_turn_begins = 1;

int32_t slot_count() { return static_cast<int32_t>(game.units.size()); }
int32_t players_in_game() { return std::clamp(game.player_count, 0, max_players); }

// The steps of the unit's path that may be read.
int32_t path_steps(const typunits& u) {
  return std::clamp(u.step_count, 0, static_cast<int32_t>(u.path.size()));
}

// ---- computer players ----------------------------------------------------

struct ai_request_entry {
  int32_t player = 0;
  int32_t request = 0;
};

std::vector<ai_request_entry> ai_queue;
int32_t ai_depth = 0;  // requests being answered right now

void call_ai(int32_t request) {
  ++ai_depth;
  try {
    hooks.AiRequestProc(request);
  } catch (...) {
    --ai_depth;
    throw;
  }
  --ai_depth;
}

// A turn request made while another is answered would nest without end in
// a game of computer players; it waits for the next frame instead. Set-up
// requests nest at most once per player (each set-up is done once), and the
// set-up screens run no tick, so they are made at once.
void request_ai(int32_t player, int32_t request) {
  if (ai_depth > 0 && request != ai_setup_due) {
    ai_queue.push_back({player, request});
    return;
  }
  call_ai(request);
}

bool ai_request_still_due(const ai_request_entry& e) {
  return game.game_state != gs_none && e.player == game.current_player && PlayerInGame(e.player) &&
         game.players[e.player].kind == 2;
}

void deliver_queued() {
  std::vector<ai_request_entry> due;
  due.swap(ai_queue);
  for (const ai_request_entry& e : due)
    if (ai_request_still_due(e)) call_ai(e.request);
}

// ---- ending a turn -------------------------------------------------------

// A paused unit that can still afford its next steps this turn walks on.
bool may_walk_on(const typunits& u) {
  int32_t count = path_steps(u);
  int32_t s = u.step_index;
  if (s < 0 || s + 1 >= count) return false;  // no next step: it has arrived
  float speed = u.current_values.speed;
  float fuel = u.current_values.fuel;
  bool fuel_rule = game.rules.fuel != 0;
  bool has_fuel = u.current_values.fuel > 0 || u.maximum_values.fuel == 0 || !fuel_rule;
  if (!(speed >= u.path[s + 1].base_cost) || !has_fuel) return false;
  int32_t k = (s <= count - 2) ? s + 1 : 0;
  if (s == 0) k = 2;
  if (k < count && u.path[k].cost == 0) ++k;
  if (k >= count || !(speed >= u.path[k].base_cost)) return false;
  return !(fuel_rule && fuel < u.path[k].base_cost && u.maximum_values.fuel > 0);
}

// Sets waiting for moves while a unit of the player still walks this turn.
void check_moving_units(int32_t player) {
  for (int32_t id = 0; id < slot_count(); ++id) {
    if (!UnitOnMap(id)) continue;
    typunits& u = *game.units[id];
    if (u.owner != player || !u.moving) continue;
    if (u.in_transit || !u.paused) {
      game.waiting_for_moves = 1;
    } else if (may_walk_on(u)) {
      u.paused = 0;
      game.waiting_for_moves = 1;
    }
  }
}

void end_turn_request() {
  game.waiting_for_moves = 0;
  ResetModes();
  // A line placement still waiting for its cell ends with the turn: the next
  // player's first click is not the line of this one's builder.
  menus.mode_line = 0;
  int32_t cur = game.current_player;
  if (!PlayerInGame(cur) || !game.players[cur].landed) return;
  check_moving_units(cur);
  bool ok = res_endturn_all(cur, true);
  if (!ok || game.waiting_for_moves) return;
  if (game.turn == 0 && cur == game.player_count - 1) finish_landing();
  if (!game.opening_over && game.turn != 0 && game.turn < game.opening_turns) {
    std::string none;
    next_turn(none, true);
  } else {
    game.game_state = gs_handover;
  }
}

void landing_end() {
  set_initial_resources();
  int32_t count = players_in_game();
  for (int32_t p = 0; p < count; ++p) DeployPlayer(p, false);
  for (int32_t p = 0; p < count; ++p) upsscan(-1, p);
  for (int32_t id = 0; id < slot_count(); ++id)
    if (UnitOnMap(id)) game.units[id]->res.alloc.fill(landing_allocation);
  for (int32_t p = 0; p < count; ++p) calc_mining(p, false);
}

// ---- a unit's turn -------------------------------------------------------

void finish_clearing_turn(int32_t id, typunits& u) {
  if (!u.clearing || !u.working) return;
  if (--u.clearing_turns > 0) return;
  if (typunits* rubble = UnitRecord(u.rubble_id)) {
    int16_t& stock = u.res.stock[res_materials - 1];
    int32_t cap = u.res.cap[res_materials - 1];
    stock = static_cast<int16_t>(std::min<int32_t>(stock + rubble->rubble_materials, cap));
    DeleteUnit(u.rubble_id, false, false, true, false);
  }
  stop_clearing(id);
}

void burn_air_fuel(int32_t id, typunits& u) {
  if (!game.rules.fuel || u.movement_class != move_air || u.maximum_values.fuel <= 0 ||
      u.altitude == 0)
    return;
  u.current_values.fuel = static_cast<int16_t>(u.current_values.fuel - air_fuel_per_turn);
  if (u.current_values.fuel >= 1) return;
  u.doomed = 1;
  AddUnitLogMsg(u.owner, msg_aircraft_crashed, id, -1, -1, -1);
}

// Movement left over carries into the new turn, reduced modulo the base cost
// of the next step: less than one step's worth. Step costs are already in
// tenths, as speed is; ten times the cost would carry a whole turn's speed
// of a waiting unit into every new turn and let it drive twice as far.
void refresh_speed(typunits& u) {
  int64_t full = int64_t{u.maximum_values.speed} * 10;
  int32_t next = u.step_index + 1;
  int64_t divisor = 0;
  if (u.moving && u.step_index >= 0 && next < path_steps(u) && u.path[next].base_cost != 0)
    divisor = round_even(u.path[next].base_cost);
  // A divisor that rounds to 0 carries nothing rather than dividing by zero.
  int64_t carry = divisor != 0 ? u.current_values.speed % divisor : 0;
  u.current_values.speed = static_cast<int16_t>(full + carry);
}

int32_t scan_counter(int32_t player, int kind, int32_t x, int32_t y) {
  const std::vector<int16_t>& c = game.players[player].scan_counters[kind];
  if (!OnMap(x, y)) return 0;
  size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * game.map_width;
  return i < c.size() ? c[i] : 0;
}

bool hidden_from(const typunits& u, int32_t player) {
  bool submerged = TestProp(&u, flag_submerged) && Terrain(u.x, u.y) == terrain_water &&
                   scan_counter(player, scan_underwater, u.x, u.y) < 1;
  bool stealthy = TestProp(&u, flag_stealthy) && scan_counter(player, scan_stealth, u.x, u.y) < 1;
  return submerged || stealthy;
}

// Detection fades for players who no longer detect the unit.
void fade_detection(typunits& u) {
  int32_t count = players_in_game();
  for (int32_t p = 0; p < count; ++p) {
    if (p == u.owner || u.detected[p] == 0) continue;
    if (hidden_from(u, p) && !UnitIsStructure(u))
      u.detected[p] = static_cast<uint8_t>(std::max(0, u.detected[p] - detection_fade));
  }
  if (u.owner >= 0 && u.owner < max_players) u.detected[u.owner] = 0;
}

// A disabled unit scans nothing; its scan comes back with its last turn.
void count_down_disabled(int32_t id, typunits& u) {
  if (u.disabled_turns <= 0 || --u.disabled_turns > 0) return;
  if (TestProp(&u, flag_self_working)) u.working = 1;
  Addscan(id, u.owner);
}

void settle_pause(int32_t id, typunits& u) {
  if (u.moving && u.queue_length == 0) u.paused = 1;
  if (u.paused && u.auto_survey) u.paused = 0;
  if (u.paused && u.moving && (u.pixel_offset_x != 0 || u.pixel_offset_y != 0))
    StopMoving(id, true);
}

void turn_start(int32_t id) {
  typunits* u = UnitRecord(id);
  if (!u) return;
  finish_clearing_turn(id, *u);
  if (u->maximum_values.speed > 0) {
    burn_air_fuel(id, *u);
    refresh_speed(*u);
  }
  u->current_values.shots = u->maximum_values.shots;
  fade_detection(*u);
  count_down_disabled(id, *u);
  settle_pause(id, *u);
}

void repair(int32_t id) {
  typunits* u = UnitRecord(id);
  if (!u || !UnitIsStructure(*u) || u->hit) return;
  const int32_t max_hits = u->maximum_values.hits;
  if (u->current_values.hits == max_hits) return;
  const int32_t max_cost = u->maximum_values.cost;
  // A structure that costs nothing repairs one hit per turn.
  int32_t amount = max_cost != 0 ? 4 * (max_hits / max_cost) : 0;
  if (amount == 0) amount = 1;
  if (get_rescount(id, res_materials, rc_available, false) <= 0) return;
  if (!takeres(id, res_materials, 1, false)) return;
  u->current_values.hits =
      static_cast<int16_t>(std::min(u->current_values.hits + amount, max_hits));
}

// ---- construction --------------------------------------------------------

void spend_build_turn(typunits& u, bldqtyp& e) {
  // Work never goes below 0, so a job whose last turn overshoots still ends.
  e.work_left = std::max(0, e.work_left - e.progress_per_turn);
  e.turns_left -= 1;
  e.materials_left -= e.materials_per_turn;
  if (e.work_left == 0) u.res.need_next[res_materials - 1] = 0;
  // A mobile builder pays from its cargo; a factory's domain pays at the
  // settlement.
  if (!UnitIsStructure(u) && u.working && !u.job_done)
    u.res.stock[res_materials - 1] =
        static_cast<int16_t>(u.res.stock[res_materials - 1] - e.materials_per_turn);
}

void report_built(const typunits& u, const bldqtyp& e) {
  const typunitsdb* t = TypeRecord(e.type_index);
  if (u.owner == game.current_player) {
    // The first letter of the key is a Latin c.
    std::string text = UnitName(u) + " (" + std::to_string(u.x) + ":" + std::to_string(u.y) + ") " +
                       Translate("cтроительство завершено:"_cp) + " ";
    if (t) text += kv_text(t->display_name);
    StatusMessage(text, 0, 1);
  }
  if (!t) return;
  std::array<int16_t, 12> v;
  v.fill(-1);
  v[0] = u.x, v[1] = u.y, v[2] = u.type_index, v[3] = u.owner;
  v[8] = static_cast<int16_t>(e.type_index), v[9] = u.owner;
  AddLogMsg(u.owner, msg_unit_built, v);
}

// The job is finished: one-cell buildings without a plate, and plated ones
// with more orders waiting, are set down at once.
bool finish_job(int32_t id, typunits& u) {
  const bldqtyp e = u.build_queue[0];
  u.job_done = 1;
  report_built(u, e);
  u.building = 0;
  bool result = UnitIsStructure(u);
  // A builder that is not a structure draws on its own stock only at work.
  if (!result) u.res.need[res_materials - 1] = 0;
  const typunitsdb* t = TypeRecord(e.type_index);
  if (!t) return result;
  bool structure = TestPropUnb(t, flag_structure), plated = TestPropUnb(t, flag_on_plate);
  if ((structure && !plated && t->size == 1) || (structure && plated && u.queue_length > 1)) {
    // The flag goes only once DoBuild has lifted the builder off its site,
    // so that the scan taken away is the site's 2x2 one that was added.
    if (!DoBuild(u.x, u.y, id)) u.job_done = 0;
  }
  return result;
}

bool build_step(int32_t id, int32_t pass) {
  typunits* u = UnitRecord(id);
  if (!u || !u->building || u->queue_length <= 0) return false;
  bldqtyp& e = u->build_queue[0];
  if (u->working && e.work_left > 0) {
    if (pass == 0) spend_build_turn(*u, e);
    if (pass == 1 && !plan_build_step(id)) hooks.StopUnitProc(id, true, false);
  }
  if (pass != 1 || !u->building || u->queue_length <= 0 || u->build_queue[0].work_left != 0)
    return false;
  return finish_job(id, *u);
}

// ---- passing the move ----------------------------------------------------

void wipe(std::string& text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

bool password_matches(const std::string& typed, int32_t player) {
  md5_digest d;
  md5_string(d, typed);
  return md5_hex(d) == kv_view(game.players[player].password_digest);
}

void repair_selection(plrtyp& pl) {
  if (pl.selection.empty()) pl.selection.push_back(-1);
  if (!UnitOnMap(pl.selection[0])) pl.selection[0] = -1;
  pl.selection_count = static_cast<int32_t>(pl.selection.size());
}

// The automatic save's path; its name follows the one rule of save names,
// whatever a loaded game held in its game name.
std::string autosave_path() {
  return kv_text(sysrec.save_folder) + "/" + sanitize_save_name("Autosave-" + kv_text(game.game_name)) + ".kvs";
}

// A failed automatic save is told at once: the player would play on
// believing the game kept.
void autosave() {
  const std::string path = autosave_path();
  if (!hooks.SaveGameProc(path)) hooks.ErrorBoxProc(Translate("err-autosave") + " " + path, Translate("err"));
}

template <class F>
void for_own_units(F&& step) {
  for (int32_t id = 0; id < slot_count(); ++id)
    if (UnitIsOwn(id)) step(id);
}

void start_of_turn_work() {
  for_own_units(unit_turn_start);
  RebuildCellLists();
  if (game.turn > 1) research_turn(game.current_player);
  for_own_units([](int32_t id) {
    typunits& u = *game.units[id];
    for (int32_t r = 1; r <= resource_count; ++r)
      if (r != res_materials || !u.building) u.res.need_next[r - 1] = u.res.need[r - 1];
    build_turn_step(id, 0);
  });
  if (game.turn > 1) res_endturn_all(game.current_player, false);
  for_own_units([](int32_t id) {
    if (build_turn_step(id, 1)) autolevel_res(id);
  });
  for_own_units(self_repair);
  for_own_units([](int32_t id) { game.units[id]->hit = 0; });
}

bool pass_move(std::string& password, bool skip) {
  const int32_t cur = game.current_player;
  menus.status_line.shown = 0;
  menus.status_line.text.clear();
  game.game_state = gs_play;
  if (!PlayerInGame(cur)) return false;
  if (game.players[cur].setup_pending) {
    game.players[cur].setup_pending = 0;
    game.players[cur].setup_done = 1;
    return true;
  }
  int32_t n = cur;
  bool wrapped = true;
  bool opening = !game.opening_over && game.turn != 0;
  bool opening_pass = opening && game.turn < game.opening_turns;
  if (!opening_pass) {
    n = NextPlayer();
    wrapped = n <= cur;
  }
  if (!opening_pass && !game.rules.no_password && !skip && !password_matches(password, n)) {
    game.game_state = gs_handover;
    return false;
  }
  if (opening && !opening_pass) {
    // Set only once the password is right, so a mistyped one changes nothing.
    if (n == 0) game.opening_over = 1;
    game.turn = 1;
  }
  plrtyp& incoming = game.players[n];
  repair_selection(incoming);
  game.current_player = n;
  if (wrapped && game.turn == 0) {
    for (int32_t p = 0; p < players_in_game(); ++p) DeployPlayer(p, true);
    if (sysrec.landings_too_close) {
      hooks.ClearPlanetProc();
      return false;
    }
  }
  if (wrapped) ++game.turn;
  start_of_turn_work();
  if (sysrec.autosave) autosave();
  if (incoming.setup_pending) game.game_state = gs_setup;
  game.waiting_for_moves = 0;
  AddPlayerLogMsg(msg_turn_begins, game.turn);
  if (incoming.kind == 2) request_ai(n, incoming.setup_pending ? ai_setup_due : ai_turn_begins);
  return true;
}

}  // namespace

void do_end_turn_request() { kv_guard_void(tag, "do_end_turn_request", end_turn_request); }

namespace {

// The debug build checks the whole state at every change of player and logs
// each fault it finds.
void log_state_faults() {
#ifndef NDEBUG
  for (const std::string& f : game_state_faults()) WriteLog(tag, "state: " + f);
#endif
}

}  // namespace

bool next_turn(std::string& password, bool skip) {
  bool passed = kv_guard(tag, "next_turn", false, [&] { return pass_move(password, skip); });
  wipe(password);
  if (passed) log_state_faults();
  return passed;
}

void finish_landing() { kv_guard_void(tag, "finish_landing", landing_end); }

void unit_turn_start(int32_t u) {
  kv_guard_void(tag, "unit_turn_start", [&] { turn_start(u); });
}

void self_repair(int32_t u) {
  kv_guard_void(tag, "self_repair", [&] { repair(u); });
}

bool build_turn_step(int32_t u, int32_t pass) {
  return kv_guard(tag, "build_turn_step", false, [&] { return build_step(u, pass); });
}

void deliver_ai_requests() { kv_guard_void(tag, "deliver_ai_requests", deliver_queued); }
