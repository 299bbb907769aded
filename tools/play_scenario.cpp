// Plays a short game of two players without a screen, entirely through the
// core facade and do_command, on a planet built in memory:
//   play_scenario [-v]
//   play_scenario --random TURNS SEED
// The second form plays TURNS turns of three players (two humans driven by
// random legal commands of every kind the dispatcher offers, and the
// computer player) from SEED, checks the whole state after every command
// and, at the end, that no unit of the player to move is frozen.
// Player 1 ("red") is a human at this device whose clicks and commands the
// script makes; player 2 is a computer player served by the built-in player.
// The game runs through the set-up and the landing, moves tanks along
// searched paths round a ridge, fights the computer's units, builds a depot
// with a constructor and plays several turns. Exit code 0 when every check
// held; 1 with the failed checks listed otherwise. With -v every turn is
// described. The core log "kvr.log" goes beside the program.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/commands/command_dispatch.h"
#include "core/commands/dialogs.h"
#include "core/commands/facade.h"
#include "core/commands/map_mouse.h"
#include "core/commands/tick.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/persist/core_hooks.h"
#include "core/rules/construction.h"
#include "core/rules/orders.h"
#include "core/rules/research.h"
#include "core/rules/resource_domains.h"
#include "core/rules/resource_map.h"
#include "core/rules/scan_fog.h"
#include "core/rules/state_check.h"
#include "foundation/codecs/md5.h"
#include "foundation/text/random.h"
#include "platform/platform.h"

namespace {

// The planet: '.' land, '~' water, '#' a ridge with one pass.
const char* const planet[] = {
    "................................", "................................",
    "................................", "..........~~~~..................",
    ".........~~~~~~.........#.......", "..........~~~~..........#.......",
    "........................#.......", "........................#.......",
    "........................#.......", "................................",
    "........................#.......", "........................#.......",
    "........................#.......", "........................#.......",
    "................................", "................................",
    "................................", "................................",
};
constexpr int32_t human = 0;
constexpr int32_t computer = 1;
constexpr int32_t human_landing_x = 5;
constexpr int32_t human_landing_y = 9;
constexpr double frame_time = 0.05;  // seconds
constexpr int32_t frames_per_turn_max = 4000;
constexpr int32_t turns_to_play = 8;
constexpr int32_t build_speed = 1;

bool verbose = false;
std::vector<std::string> failures;

void check(bool ok, const std::string& what) {
  if (!ok) failures.push_back(what);
}

// Every fault of the whole game state after a step becomes a failed check.
void check_state(const std::string& step) {
  for (const std::string& f : game_state_faults()) failures.push_back(step + ": " + f);
}

void say(const std::string& text) {
  if (verbose) std::printf("%s\n", text.c_str());
}

// ---- the stand-ins of the start-up and the lifecycle ----------------------

// What the start-up's SetCellSize does with the front end's tile size.
void set_cell_size(int32_t size) {
  sysrec.cell_size = size;
  sysrec.half_cell = size / 2;
  sysrec.acceleration = 8.0 * size;
  sysrec.maximum_pixel_speed = 8 * size;
  sysrec.minimum_pixel_speed = size;
}

void halt_game() { game.game_state = 0; }
void no_save(const std::string&) {}
bool no_load(const std::string&, int32_t) { return true; }
void no_planet_clearing() {
  std::string at;
  for (int32_t p = 0; p < game.player_count; ++p)
    at += " " + std::to_string(game.players[p].landing_cell_x) + "," +
          std::to_string(game.players[p].landing_cell_y);
  failures.push_back("the landing had to be repeated:" + at);
}

// The core's hooks, with the stand-ins above for the modules not built yet.
void install_modules() {
  install_core_hooks();
  hooks.HaltGameProc = halt_game;
  hooks.SetCellSizeProc = set_cell_size;
  hooks.SaveGameProc = no_save;
  hooks.LoadGameProc = no_load;
  hooks.ClearPlanetProc = no_planet_clearing;
}

// ---- the unit set ----------------------------------------------------------

struct type_entry {
  const char* name;
  uint8_t movement_class;
  uint8_t layer;
  uint8_t size;
  std::initializer_list<int> flags;
  parstyp values;
  std::initializer_list<std::array<int16_t, 4>> slots;  // resource, cap, need, prod
  uint8_t weapon;
};

parstyp stats(int16_t speed, int16_t hits, int16_t cost, int16_t prod = 0) {
  parstyp v;
  v.speed = speed, v.hits = hits, v.cost = cost, v.prod = prod, v.armor = 1, v.scan = 3;
  return v;
}

// Plates, scaffolding and rubble: scenery that sees nothing.
parstyp scenery(int16_t hits, int16_t cost = 0) {
  parstyp v = stats(0, hits, cost);
  v.scan = 0;
  return v;
}

parstyp gun(int16_t speed, int16_t hits, int16_t cost) {
  parstyp v = stats(speed, hits, cost);
  v.armor = 2, v.attack = 8, v.shots = 2, v.range = 3, v.scan = 5, v.ammo = 8;
  return v;
}

const type_entry unit_set[] = {
    {"tank", 0, 3, 1, {flag_purchasable}, gun(10, 12, 24), {}, 1},
    {"constructor", 1, 3, 1, {}, stats(10, 12, 20, 2), {{1, 50, 0, 0}}, 0},
    {"engineer", 0, 3, 1, {}, stats(8, 10, 16), {{1, 30, 0, 0}}, 0},
    {"surveyor", 0, 3, 1, {flag_surveyor}, stats(10, 8, 12), {}, 0},
    {"mining",
     0,
     1,
     2,
     {flag_structure, flag_mine, flag_network},
     stats(0, 30, 40),
     {{1, 50, 0, 0}, {2, 50, 0, 0}, {3, 20, 0, 0}, {4, 0, 1, 0}},
     0},
    {"powergen",
     0,
     1,
     1,
     {flag_structure, flag_network},
     stats(0, 20, 20),
     {{2, 0, 2, 0}, {4, 0, 0, 2}},
     0},
    {"depot",
     0,
     1,
     2,
     {flag_structure, flag_on_plate, flag_network},
     stats(0, 20, 8),
     {{1, 100, 0, 0}},
     0},
    {"radar", 0, 1, 1, {flag_structure, flag_quick_start}, stats(0, 10, 6), {}, 0},
    {"plat", 0, 0, 1, {flag_structure, flag_platform}, stats(0, 10, 2), {}, 0},
    {"smlplate", 0, 0, 1, {flag_structure, flag_blocks_nobody}, scenery(10, 2), {}, 0},
    {"bigplate", 0, 0, 2, {flag_structure, flag_blocks_nobody}, scenery(10, 4), {}, 0},
    {"smlrope", 0, 6, 1, {flag_structure, flag_blocks_nobody}, scenery(1), {}, 0},
    {"smlcone", 0, 6, 1, {flag_structure, flag_blocks_nobody}, scenery(1), {}, 0},
    {"bigrope", 0, 6, 2, {flag_structure, flag_blocks_nobody}, scenery(1), {}, 0},
    {"bigcone", 0, 6, 2, {flag_structure, flag_blocks_nobody}, scenery(1), {}, 0},
    {"smlrubble", 0, 0, 1, {flag_blocks_nobody}, scenery(1), {}, 0},
    {"bigrubble", 0, 0, 2, {flag_blocks_nobody}, scenery(1), {}, 0},
};

uint32_t flag_word(std::initializer_list<int> flags) {
  uint32_t word = 0;
  for (int f : flags) word |= 1u << f;
  return word;
}

resblocktyp resource_slots(std::initializer_list<std::array<int16_t, 4>> slots) {
  resblocktyp b;
  for (const auto& [r, cap, need, prod] : slots) {
    b.cap[r - 1] = cap;
    b.need[r - 1] = need;
    b.prod[r - 1] = prod;
  }
  return b;
}

void load_unit_set() {
  for (const type_entry& s : unit_set) {
    typunitsdb t;
    t.valid = 1;
    t.name = t.display_name = kv_str(s.name);
    t.built = t.lost = std::vector<int32_t>(max_players);
    t.movement_class = s.movement_class, t.layer = s.layer, t.size = s.size;
    t.flags = flag_word(s.flags);
    t.base_values = s.values;
    t.resource_block = resource_slots(s.slots);
    t.weapon_kind = s.weapon;
    sysrec.unit_type_table.push_back(std::move(t));
  }
  game.unit_type_count = static_cast<int32_t>(sysrec.unit_type_table.size());
  sysrec.clan_table.resize(1);
  kv_assign(sysrec.clan_table[0].name, "settlers");
}

// ---- the planet and the players ---------------------------------------------

// The planet, with land_rows rows of plain land added below it.
void make_planet(int32_t land_rows) {
  const int32_t rows = static_cast<int32_t>(std::size(planet));
  const int32_t h = rows + land_rows;
  const int32_t w = static_cast<int32_t>(std::strlen(planet[0]));
  game.map_width = w;
  game.map_height = h;
  kv_assign(game.map_name, "ridge");
  game.terrain = {0, 1, 2, 3};
  game.tiles.resize(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (y < rows) game.tiles[x + y * w] = planet[y][x] == '~' ? 1 : planet[y][x] == '#' ? 3 : 0;
  game.cell_unit_lists.assign(w, std::vector<aunu>(h));
  clear_resources();
}

void set_password(plrtyp& p, const std::string& password) {
  md5_digest d;
  md5_string(d, password);
  kv_assign(p.password_digest, md5_hex(d));
}

void seat_player(int32_t i, const char* name, int16_t kind, const char* password) {
  plrtyp& p = game.players[i];
  const size_t cells = static_cast<size_t>(game.map_width) * game.map_height;
  p.present = 1;
  p.kind = kind;
  p.setup_pending = 1;
  kv_assign(p.name, name);
  set_password(p, password);
  p.start_credits = p.credits = 250;
  p.landing_cell_x = p.landing_cell_y = -100;
  p.selection = {-1};
  p.selection_count = 1;
  for (auto& counters : p.scan_counters) counters.assign(cells, 0);
  p.survey_map.assign(cells, 0);
  AllocRazveds(p.reconnaissance, game.map_width, game.map_height);
  for (const typunitsdb& t : sysrec.unit_type_table) {
    typunupd& u = p.upgrades.emplace_back();
    kv_assign(u.type_name, kv_view(t.name));
  }
}

void new_game(int32_t players) {
  clear_game();
  clear_menus();
  clear_sysrec();
  CreateLog(plat_exe_dir() + "kvr.log");
  random_seed(1);
  install_modules();
  KV_SetCellSize(64);
  load_unit_set();
  // Three landings 20 cells apart need more room than the ridge.
  make_planet(players == 3 ? 16 : 0);
  game.player_count = players;
  seat_player(human, "red", 1, players == 2 ? "red" : "");
  seat_player(computer, "blue", 2, "");
  if (players == 3) seat_player(2, "green", 1, "");
  kv_assign(game.game_name, "scenario");
  game.opening_over = 1;
  game.game_state = 3;
  sysrec.autosave = 0;
}

// ---- what the script looks at -----------------------------------------------

std::vector<int32_t> units_of(const char* type, int32_t owner) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitRecord(id)->owner == owner && UnitRecord(id)->type_name == type)
      ids.push_back(id);
  return ids;
}

int32_t count_of(const char* type, int32_t owner) {
  int32_t n = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitExists(id) && UnitRecord(id)->owner == owner && UnitRecord(id)->type_name == type) ++n;
  return n;
}

bool anything_busy() {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    if (u && (u->doomed || u->aiming || (u->moving && !u->paused && u->owner == game.current_player)))
      return true;
  }
  return false;
}

// Frames until no unit moves, aims or blasts (or the limit).
void play_frames() {
  for (int32_t i = 0; i < frames_per_turn_max && (i < 2 || anything_busy()); ++i)
    KV_Tick(sysrec.clock + frame_time, frame_time);
}

void click(int32_t x, int32_t y) { KV_MouseEvent(x, y, x, y, mouse_left); }

void select(int32_t id) {
  const typunits& u = *UnitRecord(id);
  if (game.players[human].selection[0] != id) click(u.x, u.y);
}

std::string cell_text(int32_t x, int32_t y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ")";
  return text;
}

// ---- the game ----------------------------------------------------------------

void set_up_and_land() {
  do_command(101, 0, 0, 0, 0);
  const int32_t tank = FindUnitType("tank");
  do_command(11, tank, 0, 0, 0);
  do_command(11, tank, 0, 0, 0);
  check(game.players[human].purchase_count >= 2, "two tanks bought");
  check(KV_NextTurn(""), "the set-up of red ends");
  click(human_landing_x, human_landing_y);
  check(game.players[human].landed != 0, "red lands");
  // Blue's set-up and landing are the built-in player's; then red's turn 1.
  KV_NextTurn("");
  check(game.players[computer].landed != 0, "the computer player lands");
  check(KV_TestPas(game.players[computer].landing_cell_x, game.players[computer].landing_cell_y,
                   0, 0, 2),
        "the computer player's landing block fits the map");
  check(KV_NextTurn("red"), "red's first turn begins");
  check(game.turn == 1 && game.current_player == human && game.game_state == 1,
        "turn 1 is red's, in play");
  say("landed: red at " + cell_text(human_landing_x, human_landing_y) + ", blue at " +
      cell_text(game.players[computer].landing_cell_x, game.players[computer].landing_cell_y));
}

// The nearest computer unit on the map that red sees, or -1.
int32_t nearest_enemy(const typunits& from) {
  int32_t best = -1;
  int32_t best_d = 1 << 30;
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* v = UnitOnMap(id) ? UnitRecord(id) : nullptr;
    if (!v || v->owner != computer || v->flag4_copy || v->doomed) continue;
    if (!KV_IsVisible(v->x, v->y, human, id)) continue;
    const int32_t d = (v->x - from.x) * (v->x - from.x) + (v->y - from.y) * (v->y - from.y);
    if (d < best_d) best = id, best_d = d;
  }
  return best;
}

// Each tank attacks the nearest enemy it sees, or drives towards blue's base.
void tanks_advance() {
  const plrtyp& blue = game.players[computer];
  for (int32_t t : units_of("tank", human)) {
    select(t);
    const int32_t target = nearest_enemy(*UnitRecord(t));
    if (target >= 0) {
      click(UnitRecord(target)->x, UnitRecord(target)->y);
      say("  tank " + std::to_string(t) + " attacks " + kv_text(UnitRecord(target)->type_name));
    } else {
      click(blue.landing_cell_x - 3, blue.landing_cell_y);
      say("  tank " + std::to_string(t) + " drives towards " +
          cell_text(blue.landing_cell_x - 3, blue.landing_cell_y));
    }
    play_frames();
  }
}

struct build_plan {
  int32_t builder = -1;
  bool ordered = false;
  bool set_down = false;
  int32_t site_x = 0;
  int32_t site_y = 0;
};

// Turn 1: the constructor drives to open land; turn 2: it starts a 2x2
// depot there; when the job is done it leaves the site, which sets the depot
// down.
void build_depot(build_plan& plan) {
  if (plan.builder < 0 || !UnitOnMap(plan.builder) || plan.set_down) return;
  typunits& b = *UnitRecord(plan.builder);
  select(plan.builder);
  if (game.turn == 1) {
    click(plan.site_x, plan.site_y);
    play_frames();
    say("  constructor drives to " + cell_text(plan.site_x, plan.site_y));
    return;
  }
  if (!plan.ordered) {
    do_command(13, plan.builder, FindUnitType("depot"), build_speed, 0);
    check(menus.mode_site == 1, "a 2x2 building waits for its site");
    click(b.x + 1, b.y + 1);
    plan.ordered = b.building != 0;
    check(plan.ordered, "the constructor starts the depot");
    say("  constructor starts a depot at " + cell_text(b.x, b.y));
    return;
  }
  KV_Tick(sysrec.clock + frame_time, frame_time);  // the tick notes the finished job
  if (!menus.mode_exit) return;
  click(b.x - 1, b.y);
  play_frames();
  plan.set_down = count_of("depot", human) > 0;
  say("  the depot is set down");
}

// Red ends his turn; blue's turn begins behind the handover and the built-in
// player passes at once; red gives his password.
void end_turn() {
  do_command(9, 0, 0, 0, 0);
  check(game.game_state == 2, "red's turn ends");
  KV_NextTurn("");
  check(game.game_state == 2, "blue passes back to red");
  check(KV_NextTurn("red"), "red's password hands the move back");
}

void play() {
  set_up_and_land();
  check_state("landing");
  build_plan plan;
  const std::vector<int32_t> builders = units_of("constructor", human);
  check(!builders.empty(), "red's constructor is deployed");
  if (!builders.empty()) {
    plan.builder = builders[0];
    plan.site_x = human_landing_x + 4;
    plan.site_y = human_landing_y + 4;
  }
  int32_t longest_path = 0;
  for (int32_t turn = 1; turn <= turns_to_play && game.game_state != 0; ++turn) {
    say("turn " + std::to_string(game.turn));
    for (int32_t t : units_of("tank", human))
      longest_path = std::max(longest_path, static_cast<int32_t>(UnitRecord(t)->path.size()));
    tanks_advance();
    check_state("turn " + std::to_string(game.turn) + ", tanks");
    for (int32_t t : units_of("tank", human))
      longest_path = std::max(longest_path, static_cast<int32_t>(UnitRecord(t)->path.size()));
    build_depot(plan);
    check_state("turn " + std::to_string(game.turn) + ", construction");
    end_turn();
    check_state("turn " + std::to_string(game.turn) + ", handover");
  }
  check(game.turn > turns_to_play, "every turn was played");
  check(longest_path > 2, "tanks move along searched paths");
  int32_t destroyed = 0;
  for (const typunitsdb& t : sysrec.unit_type_table) destroyed += t.lost[computer];
  check(destroyed > 0, "red's tanks destroy a unit of blue");
  check(plan.set_down, "the depot is built and set down");
  std::printf("%d turns, %d units of blue destroyed, depot %s\n", game.turn - 1, destroyed,
              plan.set_down ? "built" : "not built");
}

// ---- the random game ------------------------------------------------------------

constexpr int32_t commands_per_turn = 12;
constexpr int32_t green = 2;
constexpr int32_t green_landing_x = 28;
constexpr int32_t green_landing_y = 2;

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
  do_command(111, u, 0, 0, 0);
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
      do_command(102, dlg_build, 0, 0, 0);
      const int32_t type =
          menus.bm_count > 0 ? menus.bm_items[pick(menus.bm_count)].unit_type_index : random_type();
      do_command(pick(2) ? 13 : 14, u, type, random_speed(), 0);
      if (menus.mode_site || menus.mode_line) click_near(unit);
      break;
    }
    case 4:  // the build menu: an item, a speed, into the queue
      do_command(102, dlg_build, 0, 0, 0);
      do_command(22, pick(menus.bm_count), 0, 0, 0);
      do_command(21, random_speed(), pick(2), 0, 0);
      do_command(pick(2) ? 15 : 23, 0, 0, 0, 0);
      if (menus.mode_site || menus.mode_line) click_near(unit);
      break;
    case 16: do_command(112, u, 0, 0, 0); break;
    case 5:  // queue edits
      do_command(102, dlg_build, 0, 0, 0);
      do_command(20, pick(unit.queue_length + 1), 0, 0, 0);
      do_command(std::array<int32_t, 3>{16, 19, 17}[pick(3)], pick(2) ? random_speed() : u,
                 menus.bq_sel, 0, 0);
      break;
    case 6:  // a transfer with a neighbour, some of each row
      menus.gm3_unit_a = u;
      menus.gm3_unit_b = other;
      do_command(102, dlg_transfer, 0, 0, 0);
      for (int32_t r = 0; r < 4; ++r)
        menus.gm3_amount[r] = menus.gm3_low[r] + pick(menus.gm3_high[r] - menus.gm3_low[r] + 1);
      do_command(3, 0, 0, 0, 0);
      do_command(8, 0, 0, 0, 0);
      break;
    case 7: do_command(117, pick(8), pick(2) ? 1 : -1, 0, 0); break;
    case 8:  // the upgrade shop: a raise, then commit or cancel
      do_command(102, dlg_upgrades, 0, 0, 0);
      menus.zm3.row_kind[0] = pick(7);
      do_command(18, 2, 0, 0, 0);
      do_command(pick(2) ? 109 : 110, 0, 0, 0, 0);
      break;
    case 9: do_command(113, u, other, 0, 0); break;
    case 10: do_command(114 + pick(3), u, other, 0, 0); break;
    case 11: do_command(pick(2) ? 103 : 104, u, pick(2), 0, 0); break;
    case 12:  // an item of the command menu
      do_command(5, u, 0, 0, 0);
      do_command(6, 1 + pick(std::max(menus.rmnu_count, 1)), 0, 0, 0);
      if (menus.mode_load || menus.mode_getin || menus.mode_transfer || menus.mode_refuel ||
          menus.mode_attack || menus.mode_repair || menus.mode_reload || menus.mode_move)
        click_near(unit);
      break;
    case 13: do_command(pick(2) ? 7 : 125, pick(2) ? u : other, 0, 0, 0); break;
    default: do_command(108, unit.x, unit.y, pick(2), 0); break;
  }
  do_command(102, dlg_none, 0, 0, 0);
}

// A living mobile unit of the player to move that cannot take an order
// although nothing it does explains it.
void check_nothing_frozen() {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    if (!UnitOnMap(id)) continue;
    const typunits& u = *UnitRecord(id);
    if (u.owner != game.current_player || UnitIsStructure(u)) continue;
    if (u.fired_upon && !u.aiming)
      failures.push_back("unit " + std::to_string(id) + " stays marked as fired upon");
    if (u.building && u.queue_length == 0)
      failures.push_back("unit " + std::to_string(id) + " builds with an empty queue");
  }
}

// Every fuel rule on, and fuel for the mobile types: a few moves' worth.
void fuel_rules() {
  game.rules.fuel = game.rules.fuel_transfer = game.rules.firing_uses_fuel = 1;
  for (typunitsdb& t : sysrec.unit_type_table)
    if (!TestPropUnb(&t, flag_structure)) t.base_values.fuel = 4;
}

void random_set_up(int32_t p, int32_t x, int32_t y) {
  do_command(101, pick(static_cast<int32_t>(sysrec.clan_table.size())), 0, 0, 0);
  for (const char* type : {"constructor", "tank", "tank", "engineer"})
    do_command(11, FindUnitType(type), 1, 0, 0);
  do_command(11, random_type(), pick(2), 0, 0);
  KV_NextTurn("");
  click(x, y);
  check(game.players[p].landed != 0, kv_text(game.players[p].name) + std::string(" lands"));
}

void play_random(int32_t turns) {
  for (int32_t steps = 0; game.game_state != 0 && game.turn <= turns && steps < turns * 20;
       ++steps) {
    const int32_t p = game.current_player;
    const bool human_moves = game.players[p].kind == 1;
    if (game.game_state == 3 && human_moves) {
      random_set_up(p, p == human ? human_landing_x : green_landing_x,
                    p == human ? human_landing_y : green_landing_y);
    } else if (game.game_state == 1 && human_moves) {
      for (int32_t k = 0; k < commands_per_turn; ++k) {
        random_command();
        play_frames();
        check_state("turn " + std::to_string(game.turn) + " of " + kv_text(game.players[p].name));
      }
      do_command(9, 0, 0, 0, 0);
      play_frames();
      do_command(9, 0, 0, 0, 0);
    } else {
      KV_NextTurn("");
    }
    if (failures.size() > 20) return;
  }
  check(game.turn > turns, "every turn was played");
  check_nothing_frozen();
  std::printf("%d turns of %d players, %d units\n", game.turn - 1, game.player_count,
              game.unit_slot_count);
}

}  // namespace

int main(int argc, char** argv) {
  const bool random_game = argc > 3 && std::strcmp(argv[1], "--random") == 0;
  verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
  new_game(random_game ? 3 : 2);
  if (random_game) {
    random_seed(static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    fuel_rules();
    play_random(std::atoi(argv[2]));
  } else {
    play();
  }
  for (const std::string& f : failures) std::printf("failed: %s\n", f.c_str());
  clear_game();
  clear_menus();
  clear_sysrec();
  return failures.empty() ? 0 : 1;
}
